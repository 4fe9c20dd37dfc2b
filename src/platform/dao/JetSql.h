#pragma once

#include <QString>

#include <optional>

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

// Translates one Jet statement (SELECT, INSERT, UPDATE or DELETE, with or
// without the trailing ";"). Throws DaoError with the engine's number on
// anything it cannot translate: 3075 syntax, 3085 unknown function, 3129 not
// a statement, 3131 FROM clause, 3142 text after the end, 3251 a construct
// whose rows would not be Jet's, 3360 too complex. Without a schema, sums are
// sums of numbers and DISTINCTROW over several tables is refused when a
// field it shows is not named with its table.
QString TranslateJetSql(const QString& jetSql, const JetSchema* schema = nullptr);

// Translates a WHERE condition alone, as Filter and FindFirst take it.
QString TranslateJetCriteria(const QString& jetCriterion);

// What kind of statement the text is, by its first word; never throws.
StatementKind StatementKindOf(const QString& jetSql);
bool IsSelectStatement(const QString& jetSql);

// A table or column name quoted for SQLite, whatever characters it holds.
QString QuotedName(const QString& name);

}  // namespace dao
