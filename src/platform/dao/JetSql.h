#pragma once

#include <QString>

// Translation of the Jet SQL dialect the program writes into SQLite SQL that
// runs on a connection prepared by RegisterSqlFunctions.
namespace dao {

enum class StatementKind { Select, Insert, Update, Delete, Other };

// Translates one Jet statement (SELECT, INSERT, UPDATE or DELETE, with or
// without the trailing ";"). Throws DaoError with the engine's number on
// anything it cannot translate: 3075 syntax, 3085 unknown function, 3129 not
// a statement, 3131 FROM clause, 3142 text after the end, 3360 too complex.
QString TranslateJetSql(const QString& jetSql);

// Translates a WHERE condition alone, as Filter and FindFirst take it.
QString TranslateJetCriteria(const QString& jetCriterion);

// What kind of statement the text is, by its first word; never throws.
StatementKind StatementKindOf(const QString& jetSql);
bool IsSelectStatement(const QString& jetSql);

}  // namespace dao
