#pragma once

#include <QString>

struct sqlite3;

namespace dao {

// Name of the collation every text column is declared with.
inline constexpr char kTextCollation[] = "HYDTEXT";

// Registers on one connection what the translated Jet SQL needs: the HYDTEXT
// collation, like() with Jet patterns and the Jet functions. Call it on every
// connection before running any statement.
void RegisterSqlFunctions(sqlite3* db);

// A Jet function that fails (CLng(Null), Year("abc")) fails its statement
// with SQLite's SQLITE_ERROR and the engine's text for the error. These give
// the engine's number for such a message (5, 6, 11, 13, 94; 0 for any other
// message) and the text for a number.
long SqlFunctionErrorNumber(const QString& sqliteMessage);
QString SqlFunctionErrorText(long number);

}  // namespace dao
