#pragma once

#include "platform/dao/Connection.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>
#include <ostream>

struct sqlite3;

// Readable QString values in test failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace schematest {

// Where the build put the shipped files, and where their SQL lives.
QString ShippedFile(const QString& name);      // "Hydrova.MDB", "HydrovaU.Mdb"
QString SqlFolder(const QString& database);    // "Hydrova", "HydrovaU"

// Every row of a query, each as its values joined by "|" (Null as "<null>").
QStringList Rows(sqlite3* db, const QString& sql);
// Every row of every table but the counter bookkeeping, each prefixed by its table.
QStringList Contents(sqlite3* db);

// A private copy of a shipped database, opened through the data layer, with
// the few raw helpers the schema tests need.
class SchemaDb {
public:
    explicit SchemaDb(const QString& shippedName);

    sqlite3* handle() const { return connection_->handle(); }
    dao::Connection& connection() const { return *connection_; }
    const std::shared_ptr<dao::Connection>& sharedConnection() const { return connection_; }
    const QString& path() const { return path_; }

    void exec(const QString& sql);
    // Runs an INSERT and gives the key of the new row.
    std::int64_t insert(const QString& sql);
    // The first column of the first row, as a number; 0 when there is no row.
    std::int64_t scalar(const QString& sql);
    QStringList rows(const QString& sql) { return Rows(handle(), sql); }
    QStringList contents() { return Contents(handle()); }

    // Closes and opens the file again.
    void reopen();

private:
    void open();

    QTemporaryDir dir_;
    QString path_;
    std::shared_ptr<dao::Connection> connection_;
};

// The sqlite_master text and the rows of a database file, for comparing two files.
QStringList Fingerprint(const QString& path);

}  // namespace schematest
