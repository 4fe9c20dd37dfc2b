/*
 * Gives each test its own database file in a temporary directory. SetUp creates the file and its
 * rows through a bare connection, then opens it through the workspace, so tests can use workspace
 * transactions and the database object together. Stored goes round the record set layer to show
 * what SQLite really holds.
 */
#pragma once

#include "platform/dao/Connection.h"
#include "support/DaoErrorNumber.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Workspace.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

// A fresh database with two related tables in the declared types of the
// program's schema, opened through a workspace.
class DaoFixture : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = dir_.filePath("test.mdb");
        auto connection = dao::Connection::Open(path_, true);
        // Keys count up from 1: Aurora is 1, Borgo 2, Cedri 3. Aurora has buildings A and B, Borgo
        // has A, Cedri none. Tests rely on these keys and counts.
        connection->exec(R"(
            CREATE TABLE [Condominio] (
                [Id Condominio] INTEGER PRIMARY KEY AUTOINCREMENT,
                [Nome]          TEXT(20) COLLATE HYDTEXT,
                [Attivo]        BIT,
                [Quota]         CURRENCY,
                [Piani]         INTEGER,
                [Numero]        LONG,
                [Tasso]         DOUBLE,
                [Data]          DATETIME,
                [Nota]          MEMO COLLATE HYDTEXT);
            CREATE TABLE [Palazzina] (
                [Id Palazzina]  INTEGER PRIMARY KEY AUTOINCREMENT,
                [Id Condominio] LONG NOT NULL REFERENCES [Condominio] ([Id Condominio]) ON DELETE CASCADE,
                [Codice]        TEXT(1) COLLATE HYDTEXT);
            INSERT INTO [Condominio] ([Nome], [Numero]) VALUES ('Aurora', 3), ('Borgo', 1), ('Cedri', 2);
            INSERT INTO [Palazzina] ([Id Condominio], [Codice]) VALUES (1, 'A'), (1, 'B'), (2, 'A');
        )");
        db_ = workspace_.OpenDatabase(path_);
    }

    // The error number an action raises, 0 when it raises none.
    // A value read straight from the file with plain SQLite, as stored.
    QString Stored(const QString& sql) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db_->connection().handle(), sql.toUtf8().constData(), -1, &stmt, nullptr);
        QString text = "<none>";
        if (stmt && sqlite3_step(stmt) == SQLITE_ROW)
            text = sqlite3_column_type(stmt, 0) == SQLITE_NULL
                       ? QString("<null>")
                       : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        return text;
    }

    // Declared first so that it is destroyed last, after the database and workspace below have let
    // go of the file inside it.
    QTemporaryDir dir_;
    QString path_;
    dao::Workspace workspace_;
    std::shared_ptr<dao::Database> db_;
};
