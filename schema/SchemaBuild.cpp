/*
 * Builds a SQLite database by running SQL files inside one transaction on a temporary file beside
 * the target, then renaming that file over the target. Failures leave as exceptions, and the
 * temporary file is removed on the way out.
 */
#include "schema/SchemaBuild.h"

#include "platform/dao/Connection.h"
#include "platform/dao/DaoError.h"

#include <QDir>
#include <QFile>

#include <filesystem>
#include <stdexcept>

namespace schema {
namespace {

std::runtime_error Failure(const QString& text) { return std::runtime_error(text.toStdString()); }

QString ReadText(const QString& file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) throw Failure(QStringLiteral("cannot read %1").arg(file));
    return QString::fromUtf8(in.readAll());
}

void RemoveFile(const QString& path) {
    // The error code overload does not throw, so a file that is not there, the usual case before a
    // build, passes silently.
    std::error_code ignored;
    std::filesystem::remove(QFile::encodeName(path).toStdString(), ignored);
}

void RunFiles(const QString& path, const QStringList& sqlFiles) {
    const auto connection = dao::Connection::Open(path, /*createIfMissing=*/true);
    connection->BeginTrans();
    for (const QString& file : sqlFiles) {
        try {
            connection->exec(ReadText(file));
        } catch (const dao::DaoError& error) {
            connection->Rollback();
            throw Failure(QStringLiteral("%1: %2").arg(file, error.Description()));
        }
    }
    // The commit comes first because SQLite cannot leave WAL mode inside a transaction.
    connection->CommitTrans();
    // One self-contained file, whatever journal the connection used.
    connection->exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
}

}  // namespace

QStringList SqlFiles(const QString& folder) {
    const QDir dir(folder);
    QStringList files;
    // Names compare as text, so 10.sql runs before 2.sql unless numbers are zero-padded.
    for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        files << dir.filePath(name);
    return files;
}

void BuildDatabase(const QString& path, const QStringList& sqlFiles) {
    const QString temporary = path + QStringLiteral(".building");
    // A leftover from an interrupted build would otherwise be opened as it is, and the SQL would
    // run on top of its tables.
    RemoveFile(temporary);
    try {
        RunFiles(temporary, sqlFiles);
    } catch (...) {
        RemoveFile(temporary);
        throw;
    }
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(temporary).toStdString(),
                            QFile::encodeName(path).toStdString(), error);
    if (error) {
        RemoveFile(temporary);
        throw Failure(QStringLiteral("cannot replace %1: %2").arg(path, QString::fromStdString(error.message())));
    }
}

}  // namespace schema
