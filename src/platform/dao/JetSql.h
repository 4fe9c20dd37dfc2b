#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <vector>

// Translation of the Jet SQL dialect the program writes into SQLite SQL that
// runs on a connection prepared by RegisterSqlFunctions.
namespace dao {

enum class StatementKind { Select, Insert, Update, Delete, Other };

// What the translator asks of the database: the declared type of a column
// ("CURRENCY", "TEXT(50)", ...; empty when it has none), nothing when the
// table has no such column.
// Jet's answer for some constructs depends on it: a sum of money is exact,
// DISTINCTROW keeps one row per record of the tables whose fields it shows.
class JetSchema {
public:
    virtual ~JetSchema() = default;
    virtual std::optional<QString> ColumnType(const QString& table, const QString& column) const = 0;
};

// Where the clauses of a SELECT stand in the SQLite text the translator wrote
// (offsets in QChars), so that a record set can add its key column and its own
// conditions to the caller's query without reading the text again. Of a
// UNION, the clauses are those of its first SELECT and the end is the whole's.
struct SelectShape {
    bool distinct = false;  // SELECT DISTINCT
    bool grouped = false;   // GROUP BY, HAVING or an aggregate in the select list
    bool compound = false;  // UNION
    bool limited = false;   // LIMIT
    int listStart = -1;     // first character of the select list
    int fromStart = -1;     // the FROM keyword, -1 without one
    int whereStart = -1;    // the WHERE keyword, -1 without one
    int whereEnd = -1;      // end of the FROM and WHERE part
    int orderStart = -1;    // ORDER BY, or the end
    int end = -1;           // end of the statement
    // The tables of the FROM clause, each with the name it is reached by (its
    // alias, or the table itself); a subquery has no table name.
    struct Table {
        QString name;
        QString qualifier;
    };
    std::vector<Table> tables;
    // Per item of the select list: whether it is a whole sum of money, which
    // reads back as an exact Currency.
    std::vector<bool> moneySums;

    // The name table is reached by, quoted for SQLite; empty when the FROM
    // clause does not name it.
    QString QualifierOf(const QString& table) const;
};

// SQLite text, with where the clauses of a SELECT stand (nothing for the
// other statements).
struct TranslatedSql {
    QString sql;
    std::shared_ptr<const SelectShape> shape;
};

// Translates one Jet statement (SELECT, INSERT, UPDATE or DELETE, with or
// without the trailing ";"). Throws DaoError with the engine's number on
// anything it cannot translate: 3075 syntax, 3085 unknown function, 3129 not
// a statement, 3131 FROM clause, 3142 text after the end, 3251 a construct
// whose rows would not be Jet's, 3360 too complex. Without a schema, sums are
// sums of numbers and DISTINCTROW over several tables is refused when a
// field it shows is not named with its table.
QString TranslateJetSql(const QString& jetSql, const JetSchema* schema = nullptr);
TranslatedSql TranslateJetStatement(const QString& jetSql, const JetSchema* schema = nullptr);

// Translates a WHERE condition alone, as Filter and FindFirst take it.
QString TranslateJetCriteria(const QString& jetCriterion);

// What kind of statement the text is, by its first word; never throws.
StatementKind StatementKindOf(const QString& jetSql);
bool IsSelectStatement(const QString& jetSql);

// A table or column name quoted for SQLite, whatever characters it holds.
QString QuotedName(const QString& name);

}  // namespace dao
