#pragma once

// What every input of the Jet SQL translator must satisfy, shared by the
// fuzzer and by the test that replays its corpus: the translator either
// refuses the text with one of its engine errors, or gives SQLite text that
// SQLite parses and runs without any crash.

#include "platform/dao/DaoError.h"
#include "platform/dao/JetLike.h"
#include "platform/dao/JetSql.h"
#include "platform/dao/SqlFunctions.h"

#include <QByteArray>
#include <QString>

#include <sqlite3.h>

#include <set>
#include <string>

namespace jetfuzz {

inline sqlite3* OpenDatabase() {
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    dao::RegisterSqlFunctions(db);
    sqlite3_exec(db, R"(
CREATE TABLE "Persona" ("Id" INTEGER PRIMARY KEY, "Nome" TEXT(50) COLLATE HYDTEXT, "Importo" DOUBLE,
  "Data" DATETIME, "Socio" BIT);
CREATE TABLE "Ana_Scala" ("Id Scala" INTEGER PRIMARY KEY, "Id Palazzina" LONG, "Scala" TEXT(50) COLLATE HYDTEXT);
CREATE TABLE "t" ("a" TEXT COLLATE HYDTEXT, "b" DOUBLE);
INSERT INTO "Persona" VALUES (1, 'Rossi', 12.5, '2001-03-05 00:00:00', -1), (2, 'èrcole', NULL, NULL, 0),
  (3, NULL, -1E+300, '1899-12-30 10:00:00', NULL);
INSERT INTO "Ana_Scala" VALUES (1, 1, 'Scala A'), (2, 1, NULL);
INSERT INTO "t" VALUES ('a*b', 1), (NULL, NULL);
)",
                 nullptr, nullptr, nullptr);
    return db;
}

// Faults of the translator that SQLite reports while preparing its text, told
// by how SQLite's message begins (names quoted in a message come later).
inline bool IsTranslatorFault(const std::string& message) {
    for (const char* fault : {"unrecognized token", "incomplete input", "no such function", "wrong number of arguments",
                              "no such collation"})
        if (message.rfind(fault, 0) == 0) return true;
    const std::string syntax = ": syntax error";
    return message.rfind("near ", 0) == 0 && message.size() > syntax.size() &&
           message.compare(message.size() - syntax.size(), syntax.size(), syntax) == 0;
}

// Runs translated text on the database and rolls back whatever it changed.
// Returns a description of a fault, or an empty string.
inline std::string Run(sqlite3* db, const QString& sql) {
    sqlite3_exec(db, "SAVEPOINT fuzz", nullptr, nullptr, nullptr);
    sqlite3_stmt* statement = nullptr;
    const QByteArray text = sql.toUtf8();
    const char* tail = nullptr;
    std::string fault;
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &statement, &tail) != SQLITE_OK) {
        const std::string message = sqlite3_errmsg(db);
        if (IsTranslatorFault(message)) fault = message + " in: " + text.toStdString();
    } else if (tail && *tail) {
        fault = "more than one statement: " + text.toStdString();
    } else {
        // Bounds the work of one statement: a fuzzed cross join must not hang.
        int budget = 0;
        sqlite3_progress_handler(db, 1000, [](void* used) { return ++*static_cast<int*>(used) > 200 ? 1 : 0; },
                                 &budget);
        for (int rows = 0; rows < 50 && sqlite3_step(statement) == SQLITE_ROW; ++rows) {
        }
        sqlite3_progress_handler(db, 0, nullptr, nullptr);
    }
    sqlite3_finalize(statement);
    sqlite3_exec(db, "ROLLBACK TO fuzz; RELEASE fuzz", nullptr, nullptr, nullptr);
    return fault;
}

// Checks one input as a statement, as a condition, and as a Like pattern
// against its own text. Returns a description of the first fault found.
inline std::string Check(sqlite3* db, const QByteArray& input) {
    static const std::set<long> kRefusals = {3075, 3085, 3129, 3131, 3142, 3360};
    const QString text = QString::fromUtf8(input);
    dao::IsSelectStatement(text);
    dao::jet::LikeMatch(text, text.left(text.size() / 2) + text);
    const QString prefixes[] = {QString(), u"SELECT * FROM Persona WHERE "_qs};
    for (const QString& prefix : prefixes) {
        QString sql;
        try {
            sql = prefix.isEmpty() ? dao::TranslateJetSql(text) : prefix + dao::TranslateJetCriteria(text);
        } catch (const dao::DaoError& e) {
            if (!kRefusals.count(e.Number())) return "unexpected error number " + std::to_string(e.Number());
            continue;
        }
        if (prefix.isEmpty() && dao::StatementKindOf(text) == dao::StatementKind::Other)
            return "translated a text that is no statement: " + text.toStdString();
        if (std::string fault = Run(db, sql); !fault.empty()) return fault;
    }
    return {};
}

}  // namespace jetfuzz
