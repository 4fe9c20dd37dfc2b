/*
 * Gives each test its own writable copy of a shipped database in a temporary folder, and turns
 * query results into plain strings that can be compared. Statements run for their effect go
 * through the data layer's connection, while queries go straight to its sqlite3 handle and come
 * back as one string per row. A dump of a whole file is built from those same strings, schema text
 * first and then the rows table by table.
 */
#include "SchemaDb.h"

#include <QDir>
#include <QFile>

#include <sqlite3.h>

#include <stdexcept>

namespace schematest {

QString ShippedFile(const QString& name) {
    return QDir(qEnvironmentVariable("HYDROVA_SHARE_DIR")).filePath(name);
}

QString SqlFolder(const QString& database) {
    return QDir(QStringLiteral(HYDROVA_SCHEMA_DIR)).filePath(database);
}

// Member order matters: dir_ is declared first, so the folder exists when path_ is formed, and
// connection_ last, so it is released before the folder is removed.
SchemaDb::SchemaDb(const QString& shippedName) : path_(dir_.filePath(shippedName)) {
    if (!QFile::copy(ShippedFile(shippedName), path_))
        throw std::runtime_error("missing shipped file " + ShippedFile(shippedName).toStdString());
    // The copy takes over the permissions of its source, so a read-only shipped file would
    // otherwise give a database that cannot be written.
    QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner);
    open();
}

void SchemaDb::open() {
    connection_ = dao::Connection::Open(path_);
    // A throw-away copy: no need to wait for the disk after every statement.
    exec(QStringLiteral("PRAGMA synchronous=OFF"));
}

void SchemaDb::exec(const QString& sql) { connection_->exec(sql); }

std::int64_t SchemaDb::insert(const QString& sql) {
    exec(sql);
    return sqlite3_last_insert_rowid(handle());
}

std::int64_t SchemaDb::scalar(const QString& sql) {
    const QStringList result = rows(sql);
    // A first row "12|x" gives 12, while "<null>" does not parse as a number and gives 0.
    return result.isEmpty() ? 0 : result.first().section(QLatin1Char('|'), 0, 0).toLongLong();
}

void SchemaDb::reopen() {
    // The old connection is let go before the new one opens; it really closes only if no caller
    // still holds the shared pointer.
    connection_.reset();
    open();
}

QStringList Rows(sqlite3* db, const QString& sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    QStringList result;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        QStringList values;
        for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
            values << (text ? QString::fromUtf8(text) : QStringLiteral("<null>"));
        }
        result << values.join(QLatin1Char('|'));
    }
    sqlite3_finalize(stmt);
    return result;
}

QStringList Contents(sqlite3* db) {
    QStringList result;
    const QStringList tables = Rows(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                       "AND name <> 'sqlite_sequence' ORDER BY name"));
    for (const QString& table : tables) {
        const QString quoted = QLatin1Char('"') + table + QLatin1Char('"');
        // Sorting makes the dump independent of insertion order, and needs at least two columns in
        // every table.
        for (const QString& row : Rows(db, QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2").arg(quoted)))
            result << table + QLatin1String(": ") + row;
    }
    return result;
}

QStringList Fingerprint(const QString& path) {
    const auto connection = dao::Connection::Open(path);
    return Rows(connection->handle(), QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master "
                                                     "ORDER BY type, name")) +
           Contents(connection->handle());
}

}  // namespace schematest
