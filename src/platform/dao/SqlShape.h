#pragma once

#include "platform/dao/Variant.h"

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

QString QuotedName(const QString& name);

// Gives every bare "?" its number ("?1", "?2", ...), so that statements built
// from pieces of the text keep binding the same values.
QString NumberParameters(const QString& sql);

// Moves the literals of an expression into parameters numbered from
// firstIndex, so that the same condition with other values reuses one
// prepared statement.
struct Parameterized {
    QString sql;
    std::vector<Variant> values;
};
Parameterized ParameterizeLiterals(const QString& expression, int firstIndex);

// The literals of sql between from and to (character offsets) moved into
// parameters numbered after every parameter the text has, leaving those that a
// parameter would change: positions in ORDER BY and GROUP BY, and anything
// written against a word (X'00'). firstIndex is the number of the first.
struct Lifted : Parameterized {
    int firstIndex = 1;
};
Lifted LiftLiterals(const QString& sql, const std::vector<SqlToken>& tokens, int from, int to);

}  // namespace dao
