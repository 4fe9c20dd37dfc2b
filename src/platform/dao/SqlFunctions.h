#pragma once

struct sqlite3;

namespace dao {

// Name of the collation every text column is declared with.
inline constexpr char kTextCollation[] = "HYDTEXT";

// Registers on one connection what the translated Jet SQL needs: the HYDTEXT
// collation, like() with Jet patterns and the Jet functions. Call it on every
// connection before running any statement.
void RegisterSqlFunctions(sqlite3* db);

}  // namespace dao
