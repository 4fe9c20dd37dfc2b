#pragma once


#include <QString>

#include <vector>

namespace dao {

// One lexical piece of SQLite SQL: names come unquoted in text.
struct SqlToken {
    enum Kind { Word, QuotedName, String, Number, Symbol } kind;
    QString text;
    int start;
    int end;
    int depth;  // parentheses around it
};

std::vector<SqlToken> TokenizeSql(const QString& sql);

// Where the clauses of a SELECT begin, found at the outer level only, so a
// record set can add its key column and its own conditions to the caller's query.
struct SelectShape {
    bool select = false;
    bool distinct = false;
    bool grouped = false;     // GROUP BY, HAVING or an aggregate in the select list
    bool compound = false;    // UNION, INTERSECT, EXCEPT
    bool limited = false;     // LIMIT
    int listStart = -1;       // first character of the select list
    int fromStart = -1;       // the FROM keyword
    int whereStart = -1;      // the WHERE keyword
    int whereEnd = -1;        // end of the FROM and WHERE part
    int orderStart = -1;      // ORDER BY, or the end
    int end = -1;             // end of the statement, trailing ";" left out
};

SelectShape ShapeOfSelect(const QString& sql, const std::vector<SqlToken>& tokens);

// The name by which table is reached in the FROM clause (its alias, or the
// table itself), quoted for SQLite; empty when the table is not there.
QString QualifierOf(const QString& table, const SelectShape& shape, const std::vector<SqlToken>& tokens);

}  // namespace dao
