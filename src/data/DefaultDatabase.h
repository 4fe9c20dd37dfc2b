#pragma once

namespace dao {
class Database;
}  // namespace dao

namespace data {

// The database a lookup works on: the one given, else the program's main
// database Db. With neither open it raises 3420 (object no longer set).
dao::Database& DatabaseOrMain(dao::Database* db);

// The per-installation database DbU; raises 3420 when it is not open.
dao::Database& PerInstallationDatabase();

}  // namespace data
