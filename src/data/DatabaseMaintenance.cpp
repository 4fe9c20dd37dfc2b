#include "data/DatabaseMaintenance.h"

#include "data/FileOps.h"
#include "platform/dao/Connection.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/Statement.h"

#include <QFileInfo>

namespace data::maintenance {

namespace {

const QString kSource = QStringLiteral("DAO.DBEngine");

void Check(const QString& path, const QString& pragma) {
    const auto connection = dao::Connection::Open(path);
    bool sound = false;
    try {
        dao::Statement check(*connection, pragma);
        sound = check.step() && check.text(0) == QStringLiteral("ok");
    } catch (const dao::DaoError&) {
        sound = false;
    }
    if (!sound) throw dao::DaoError(dao::err::CorruptDatabase, dao::ErrorText(dao::err::CorruptDatabase), kSource);
}

}  // namespace

void CheckIntegrity(const QString& path) {
    Check(path, QStringLiteral("PRAGMA integrity_check"));
}

void QuickCheck(const QString& path) {
    if (QFileInfo(path).size() == 0)
        throw dao::DaoError(dao::err::UnrecognizedFormat, dao::ErrorText(dao::err::UnrecognizedFormat), kSource);
    Check(path, QStringLiteral("PRAGMA quick_check"));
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
