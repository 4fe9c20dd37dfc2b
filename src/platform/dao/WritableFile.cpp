/*
 * Turns SQLite's silent read-only opening into an error that carries the file's path.
 */
#include "platform/dao/WritableFile.h"

#include "platform/dao/Connection.h"
#include "platform/dao/DaoError.h"

#include <sqlite3.h>

namespace dao {

void RequireWritable(const Connection& connection) {
    // SQLite answers 1 for read-only, 0 for writable and -1 for an unknown database name; only 1
    // raises.
    if (sqlite3_db_readonly(connection.handle(), "main") != 1) return;
    throw DaoError(err::ReadOnly,
                   QStringLiteral("Impossibile aprire il database '%1' in scrittura: il file, o il disco che lo "
                                  "contiene, è di sola lettura.")
                       .arg(connection.path()),
                   QStringLiteral("DAO.Workspace"));
}

}  // namespace dao
