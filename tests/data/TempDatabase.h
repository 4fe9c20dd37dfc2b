#pragma once
#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

// A database file of its own in a temporary folder, built from SQL through the
// program's connection (so its text columns use the program's collation).
class TempDatabase {
public:
    explicit TempDatabase(const QString& sql) {
        auto connection = dao::Connection::Open(dir_.filePath(QStringLiteral("test.mdb")), true);
        connection->exec(sql);
        db_ = std::make_shared<dao::Database>(connection);
    }

    dao::Database& db() const { return *db_; }
    const std::shared_ptr<dao::Database>& shared() const { return db_; }

private:
    QTemporaryDir dir_;
    std::shared_ptr<dao::Database> db_;
};
