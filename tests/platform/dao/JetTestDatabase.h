/*
 * Gives a test its own in-memory SQLite connection, filled with the same known rows each time, and
 * turns SQL errors into test failures instead of exceptions. The constructor opens the connection,
 * registers the program's SQL functions and then builds the tables through Run; tests send further
 * text through Run and read results back through Rows as plain strings. Both work on the one
 * connection, which lives exactly as long as the object.
 */
#pragma once

#include "platform/dao/DaoError.h"
#include "support/DaoErrorNumber.h"
#include "platform/dao/JetSql.h"
#include "platform/dao/SqlFunctions.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

// A raw in-memory SQLite connection prepared as the program prepares its own,
// with a small registry of buildings, staircases, units and meters.
class JetTestDatabase {
public:
    JetTestDatabase() {
        sqlite3_open(":memory:", &db_);
        // Has to come before the tables are created: their columns name the HYDTEXT collation,
        // which a bare SQLite connection does not know.
        dao::RegisterSqlFunctions(db_);
        // The rows hold gaps and near duplicates on purpose-built spots: meter 2 has no room and
        // meter 4 no unit, so an inner join of meters to rooms gives 3 rows and a left join 4.
        Run(R"(
CREATE TABLE "Ana_Palazzina" ("Id Palazzina" INTEGER PRIMARY KEY AUTOINCREMENT, "Id Condominio" LONG,
  "Codice palazzina" TEXT(1) COLLATE HYDTEXT, "Palazzina" TEXT(50) COLLATE HYDTEXT);
CREATE TABLE "Ana_Scala" ("Id Scala" INTEGER PRIMARY KEY AUTOINCREMENT, "Id Palazzina" LONG,
  "Codice scala" TEXT(1) COLLATE HYDTEXT, "Scala" TEXT(50) COLLATE HYDTEXT);
CREATE TABLE "Ana_Unità immobiliare" ("Id Unità immobiliare" INTEGER PRIMARY KEY AUTOINCREMENT,
  "Id Scala" LONG, "Interno" TEXT(10) COLLATE HYDTEXT, "Progressivo" LONG);
CREATE TABLE "Hyd_Ambiente" ("Id Ambiente" INTEGER PRIMARY KEY AUTOINCREMENT, "Ambiente" TEXT(50) COLLATE HYDTEXT);
CREATE TABLE "Hyd_Misuratore" ("Id Misuratore" INTEGER PRIMARY KEY AUTOINCREMENT,
  "Id Unità immobiliare" LONG, "Id Ambiente" LONG, "Matricola" TEXT(20) COLLATE HYDTEXT);
CREATE TABLE "Hyd_Misuratore generale/Scala" ("Id Misuratore generale" LONG, "Id Scala" LONG,
  PRIMARY KEY ("Id Misuratore generale", "Id Scala"));
CREATE TABLE "Persona" ("Id" INTEGER PRIMARY KEY, "Nome" TEXT(50) COLLATE HYDTEXT, "Importo" DOUBLE,
  "Data" DATETIME, "Socio" BIT);
INSERT INTO "Ana_Palazzina" VALUES (1, 1, 'A', 'Palazzina Àlfa'), (2, 1, 'B', 'Beta'), (3, 2, 'A', 'Gamma');
INSERT INTO "Ana_Scala" VALUES (1, 1, 'A', 'Scala uno'), (2, 1, 'B', 'Scala due'), (3, 2, 'A', 'Unica'),
  (4, 3, 'A', 'Altra');
INSERT INTO "Ana_Unità immobiliare" VALUES (1, 1, 'int. 1', 1), (2, 1, 'int. 2', 2), (3, 2, 'int. 3', 1),
  (4, 3, 'int. 4', 1);
INSERT INTO "Hyd_Ambiente" VALUES (1, 'Cantina'), (2, 'Cortile');
INSERT INTO "Hyd_Misuratore" VALUES (1, 1, 1, 'M1'), (2, 2, NULL, 'M2'), (3, 3, 2, 'M3'), (4, NULL, 1, 'M4');
INSERT INTO "Hyd_Misuratore generale/Scala" VALUES (7, 1);
INSERT INTO "Persona" VALUES
  (1, 'Rossi', 12.5, '2001-03-05 00:00:00', -1),
  (2, 'rossetti', 3, '2001-03-15 10:20:30', 0),
  (3, 'ÈRCOLE', -7.25, '1999-12-31 00:00:00', -1),
  (4, 'èrcole', NULL, NULL, 0),
  (5, 'Ercole', 120, '2001-05-03 00:00:00', 0),
  (6, NULL, 1250000.5, '2002-01-01 00:00:00', NULL),
  (7, 'a*b?c#[d]', 0.001, '2001-03-05 00:00:00', 0),
  (8, 'Müller', 1E+20, '2010-10-10 00:00:00', 0);
)");
    }
    // sqlite3_close refuses to close while a statement is open, so Rows must finalize what it
    // prepares.
    ~JetTestDatabase() { sqlite3_close(db_); }
    // A copy would close the same connection a second time.
    JetTestDatabase(const JetTestDatabase&) = delete;
    JetTestDatabase& operator=(const JetTestDatabase&) = delete;

    // The object keeps ownership; callers must not close the handle.
    sqlite3* Handle() const { return db_; }

    // Runs SQLite text; an error fails the test with SQLite's message.
    void Run(const QString& sql) {
        char* message = nullptr;
        // sqlite3_exec stops at the first statement that fails; those before it keep their effect.
        if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
            ADD_FAILURE() << message << "\n in: " << sql.toStdString();
            sqlite3_free(message);
        }
    }

    // Rows of a SQLite query, each as its columns joined by "|" (Null as "<null>").
    QStringList Rows(const QString& sql) {
        QStringList rows;
        sqlite3_stmt* statement = nullptr;
        // Compiles the first statement of the text; anything after it is ignored, so several
        // statements belong in Run.
        if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sqlite3_errmsg(db_) << "\n in: " << sql.toStdString();
            // A failed prepare leaves the statement null, so there is nothing to finalize here.
            return rows;
        }
        int step = SQLITE_ROW;
        while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
            QStringList columns;
            for (int k = 0; k < sqlite3_column_count(statement); ++k) {
                // The pointer is good until the next step or finalize, hence the copy into a
                // QString at once.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, k));
                columns << (text ? QString::fromUtf8(text) : QStringLiteral("<null>"));
            }
            rows << columns.join(u'|');
        }
        // The loop ends on any code but a row; an error midway is reported and the rows read so
        // far are still returned.
        if (step != SQLITE_DONE) ADD_FAILURE() << sqlite3_errmsg(db_) << "\n in: " << sql.toStdString();
        sqlite3_finalize(statement);
        return rows;
    }

private:
    sqlite3* db_ = nullptr;
};

