#include "data/DatabaseMaintenance.h"

#include "data/FileOps.h"
#include "platform/dao/Connection.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/Statement.h"

#include <QSet>

namespace data::maintenance {

namespace {

const QString kSource = QStringLiteral("DAO.DBEngine");

[[noreturn]] void Refuse(long number, const QString& text) { throw dao::DaoError(number, text, kSource); }

[[noreturn]] void RefuseDamaged(const QString& path) {
    Refuse(dao::err::CorruptDatabase,
           QStringLiteral("Impossibile aprire il database '%1'. Il file potrebbe essere danneggiato.").arg(path));
}

// A lock held by another program shows while the check reads the file.
bool InUse(long number) { return number == dao::err::RecordLocked || number == dao::err::FileInUse; }

void Check(const QString& path, const QString& pragma) {
    // Opening stays outside the try, so an error from Open keeps its own number instead of
    // becoming the damaged-file error.
    const auto connection = dao::Connection::Open(path);
    bool sound = false;
    try {
        dao::Statement check(*connection, pragma);
        // SQLite answers a single row "ok" for a sound file and otherwise rows describing
        // problems, so the first row decides.
        sound = check.step() && check.text(0) == QStringLiteral("ok");
    } catch (const dao::DaoError& error) {
        // A lock says nothing about the state of the file, so it is reported as in use; other data
        // layer errors count as damage.
        if (InUse(error.Number()))
            Refuse(dao::err::FileInUse, QStringLiteral("Impossibile utilizzare '%1'. File già in uso.").arg(path));
        sound = false;
    }
    if (!sound) RefuseDamaged(path);
}

// The names of the tables of a database, in name order.
QStringList Tables(const QString& path) {
    const auto connection = dao::Connection::Open(path);
    // Names starting with "sqlite_" belong to the engine's internal tables. substr is used because
    // "_" would be a wildcard in LIKE.
    dao::Statement tables(*connection, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                      "AND substr(name, 1, 7) <> 'sqlite_' ORDER BY name"));
    QStringList names;
    while (tables.step()) names.append(tables.text(0));
    return names;
}

}  // namespace

void CheckIntegrity(const QString& path) {
    Check(path, QStringLiteral("PRAGMA integrity_check"));
}

void QuickCheck(const QString& path) {
    Check(path, QStringLiteral("PRAGMA quick_check"));
}

void CheckTables(const QString& path, const QString& reference) {
    QSet<QString> present;
    // Names are compared in lower case, since SQLite ignores case in table names. Extra tables in
    // the file do not matter.
    for (const QString& table : Tables(path)) present.insert(table.toLower());
    for (const QString& table : Tables(reference))
        if (!present.contains(table.toLower()))
            Refuse(dao::err::UnrecognizedFormat,
                   QStringLiteral("Formato di database '%1' non riconosciuto: manca la tabella '%2'.").arg(path, table));
}

void CheckUsable(const QString& path, const QString& reference) {
    QuickCheck(path);
    CheckTables(path, reference);
}

bool IsUnusableFile(long number) {
    return number == dao::err::CorruptDatabase || number == dao::err::UnrecognizedFormat;
}

void CopyDatabase(const QString& from, const QString& to) {
    const auto connection = dao::Connection::Open(from);
    connection->exec(QStringLiteral("BEGIN"));
    try {
        // A plain BEGIN takes no lock in SQLite; stepping this first read does, and the copy
        // relies on it. The statement ends with the try block, so it is no longer pending at
        // COMMIT or ROLLBACK.
        dao::Statement lock(*connection, QStringLiteral("SELECT count(*) FROM sqlite_master"));
        lock.step();
        files::CopyWhole(from, to, files::CopyAccess::AsSource);
    } catch (...) {
        connection->exec(QStringLiteral("ROLLBACK"));
        throw;
    }
    connection->exec(QStringLiteral("COMMIT"));
}

void CompactInPlace(const QString& path) {
    const auto connection = dao::Connection::Open(path);
    // SQLite refuses VACUUM inside a transaction, so none may be open on this connection.
    connection->exec(QStringLiteral("VACUUM"));
}

}  // namespace data::maintenance
