#pragma once

namespace dao {
class Database;
class Workspace;
}  // namespace dao

namespace data {

// The database a lookup works on: the one given, else the program's main
// database Db. With neither open it raises 3420 (object no longer set).
dao::Database& DatabaseOrMain(dao::Database* db);

// The program's main database Db; raises 3420 when it is not open.
dao::Database& MainDatabase();

// The per-installation database DbU; raises 3420 when it is not open.
dao::Database& PerInstallationDatabase();

// The program's workspace Wrk with its open main database, for a transaction
// over the program's data; raises 3420 when either is not open.
dao::Workspace& ProgramWorkspace();

}  // namespace data
