#include "data/DefaultDatabase.h"

#include "data/frmDatabase.h"

#include "platform/dao/DaoError.h"
#include "platform/dao/Database.h"

namespace data {
namespace {

dao::Database& Required(dao::Database* db) {
    if (db == nullptr) dao::Raise(dao::err::ObjectClosed, QStringLiteral("DAO.Database"));
    return *db;
}

}  // namespace

dao::Database& DatabaseOrMain(dao::Database* db) { return Required(db != nullptr ? db : DatabaseForm().Db.get()); }

dao::Database& PerInstallationDatabase() { return Required(DatabaseForm().DbU.get()); }

}  // namespace data
