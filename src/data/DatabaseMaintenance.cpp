#include "data/DatabaseMaintenance.h"

#include "data/FileOps.h"
#include "platform/dao/Connection.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/Statement.h"

namespace data::maintenance {

namespace {
const QString kSource = QStringLiteral("DAO.DBEngine");
}

void CheckIntegrity(const QString& path) {
    const auto connection = dao::Connection::Open(path);
    dao::Statement check(*connection, QStringLiteral("PRAGMA integrity_check"));
    if (!check.step() || check.text(0) != QStringLiteral("ok"))
        throw dao::DaoError(dao::err::CorruptDatabase, dao::ErrorText(dao::err::CorruptDatabase), kSource);
}

void CopyDatabase(const QString& from, const QString& to) {
    const auto connection = dao::Connection::Open(from);
    connection->exec(QStringLiteral("BEGIN"));
    try {
        dao::Statement lock(*connection, QStringLiteral("SELECT count(*) FROM sqlite_master"));
        lock.step();
        files::CopyWhole(from, to);
    } catch (...) {
        connection->exec(QStringLiteral("ROLLBACK"));
        throw;
    }
    connection->exec(QStringLiteral("COMMIT"));
}

void CompactInPlace(const QString& path) {
    const auto connection = dao::Connection::Open(path);
    connection->exec(QStringLiteral("VACUUM"));
}

}  // namespace data::maintenance
