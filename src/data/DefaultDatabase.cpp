/*
 * Hands out, as references, the databases and the workspace held by the object DatabaseForm
 * returns. Required turns a null database into a raised ObjectClosed error, so callers need no
 * null check, but a reference must not be kept beyond the object's closing.
 */
#include "data/DefaultDatabase.h"

#include "data/frmDatabase.h"

#include "platform/dao/DaoError.h"
#include "platform/dao/Database.h"
#include "platform/dao/Workspace.h"

namespace data {
namespace {

dao::Database& Required(dao::Database* db) {
    if (db == nullptr) dao::Raise(dao::err::ObjectClosed, QStringLiteral("DAO.Database"));
    return *db;
}

}  // namespace

dao::Database& DatabaseOrMain(dao::Database* db) { return Required(db != nullptr ? db : DatabaseForm().Db.get()); }

dao::Database& MainDatabase() { return Required(DatabaseForm().Db.get()); }

dao::Database& PerInstallationDatabase() { return Required(DatabaseForm().DbU.get()); }

dao::Workspace& ProgramWorkspace() {
    frmDatabase& database = DatabaseForm();
    if (!database.Wrk || !database.Db) dao::Raise(dao::err::ObjectClosed, QStringLiteral("DAO.Workspace"));
    return *database.Wrk;
}

}  // namespace data
