#pragma once

// What every input of the Jet SQL translator must satisfy, shared by the
// fuzzer and by the test that replays its corpus: the translator either
// refuses the text with one of its engine errors, or gives SQLite text that
// SQLite parses and runs without any crash; the rows do not depend on the
// letter case of the stored texts; a constant expression has Jet's value; and
// what the translator says of the clauses of a SELECT is what its text holds.

#include "JetReference.h"
#include "SelectScan.h"

#include "platform/dao/DaoError.h"
#include "platform/dao/JetLike.h"
#include "platform/dao/JetSql.h"
#include "platform/dao/JetTemplates.h"
#include "platform/dao/SqlFunctions.h"
#include "platform/dao/SqliteSchema.h"

#include <QByteArray>
#include <QString>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace jetfuzz {

// The oracle's database; flipped, every stored text has its letter case
// turned round ("Rossi" becomes "rOSSI"), which no query may notice.
inline sqlite3* OpenDatabase(bool flipped = false) {
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    dao::RegisterSqlFunctions(db);
    QString rows = uR"(
CREATE TABLE "Persona" ("Id" INTEGER PRIMARY KEY, "Nome" TEXT(50) COLLATE HYDTEXT, "Importo" DOUBLE,
  "Data" DATETIME, "Socio" BIT, "Quota" CURRENCY);
CREATE TABLE "Ana_Scala" ("Id Scala" INTEGER PRIMARY KEY, "Id Palazzina" LONG, "Scala" TEXT(50) COLLATE HYDTEXT);
CREATE TABLE "t" ("a" TEXT COLLATE HYDTEXT, "b" DOUBLE);
INSERT INTO "Persona" VALUES (1, 'Rossi', 12.5, '2001-03-05 00:00:00', -1, 0.1),
  (2, 'èrcole', NULL, NULL, 0, 0.2), (3, NULL, -1E+300, '1899-12-30 10:00:00', NULL, NULL),
  (4, 'ROSSI', 3, '2001-03-05 00:00:00', 0, 1.115);
INSERT INTO "Ana_Scala" VALUES (1, 1, 'Scala A'), (2, 1, NULL), (3, 4, 'scala a');
INSERT INTO "t" VALUES ('a*b', 1), (NULL, NULL), ('Ab', 2);
)"_qs;
    if (flipped) {
        // Only the quoted texts of the rows: names and ISO dates keep their case.
        const qsizetype from = rows.indexOf(u"INSERT"_qs);
        for (qsizetype k = from; k < rows.size(); ++k) {
            if (rows[k] != u'\'') continue;
            const qsizetype end = rows.indexOf(u'\'', k + 1);
            for (qsizetype c = k + 1; c < end; ++c)
                rows[c] = rows[c].isUpper() ? rows[c].toLower() : rows[c].toUpper();
            k = end;
        }
    }
    sqlite3_exec(db, rows.toUtf8().constData(), nullptr, nullptr, nullptr);
    return db;
}

// The two databases the oracle runs every statement on.
struct Databases {
    sqlite3* plain = OpenDatabase();
    sqlite3* flipped = OpenDatabase(true);
    Databases() = default;
    ~Databases() {
        sqlite3_close(plain);
        sqlite3_close(flipped);
    }
    Databases(const Databases&) = delete;
    Databases& operator=(const Databases&) = delete;
};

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

// What running translated text gave: a fault of the translator, or the rows
// as text (each column's type and value) and the error that ended them.
struct Outcome {
    std::string fault;
    std::string rows;
    int error = SQLITE_OK;
    std::string message;
};

inline std::string ColumnText(sqlite3_stmt* statement, int k) {
    switch (sqlite3_column_type(statement, k)) {
    case SQLITE_NULL: return "null";
    case SQLITE_INTEGER: return "i" + std::to_string(sqlite3_column_int64(statement, k));
    case SQLITE_FLOAT: return "r" + QString::number(sqlite3_column_double(statement, k), 'g', 17).toStdString();
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, k));
        return "t" + std::string(text, std::size_t(sqlite3_column_bytes(statement, k)));
    }
    }
}

// Binds the values of literals written as parameters.
inline void BindLiterals(sqlite3_stmt* statement, const dao::LiftedSql* lifted) {
    if (!lifted) return;
    for (std::size_t k = 0; k < lifted->literals.size(); ++k) {
        const dao::Variant& value = lifted->literals[k];
        const int index = lifted->firstLiteral + int(k);
        if (value.type() == dao::VarType::Long) {
            sqlite3_bind_int64(statement, index, value.toInt64());
        } else if (value.type() == dao::VarType::Double) {
            sqlite3_bind_double(statement, index, value.toDouble());
        } else {
            const QByteArray utf8 = value.toString().toUtf8();
            sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        }
    }
}

// Runs translated text on the database and rolls back whatever it changed.
inline Outcome Run(sqlite3* db, const QString& sql, const dao::LiftedSql* lifted = nullptr) {
    sqlite3_exec(db, "SAVEPOINT fuzz", nullptr, nullptr, nullptr);
    sqlite3_stmt* statement = nullptr;
    const QByteArray text = sql.toUtf8();
    const char* tail = nullptr;
    Outcome out;
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &statement, &tail) != SQLITE_OK) {
        out.message = sqlite3_errmsg(db);
        out.error = SQLITE_ERROR;
        if (IsTranslatorFault(out.message)) out.fault = out.message + " in: " + text.toStdString();
    } else if (tail && *tail) {
        out.fault = "more than one statement: " + text.toStdString();
    } else {
        BindLiterals(statement, lifted);
        // Bounds the work of one statement: a fuzzed cross join must not hang.
        int budget = 0;
        sqlite3_progress_handler(db, 1000, [](void* used) { return ++*static_cast<int*>(used) > 200 ? 1 : 0; },
                                 &budget);
        int step = SQLITE_ROW;
        for (int rows = 0; rows < 50 && (step = sqlite3_step(statement)) == SQLITE_ROW; ++rows) {
            for (int k = 0; k < sqlite3_column_count(statement); ++k) out.rows += ColumnText(statement, k) + "|";
            out.rows += "\n";
        }
        if (step != SQLITE_ROW && step != SQLITE_DONE) {
            out.error = sqlite3_errcode(db);
            out.message = sqlite3_errmsg(db);
        }
        sqlite3_progress_handler(db, 0, nullptr, nullptr);
    }
    sqlite3_finalize(statement);
    sqlite3_exec(db, "ROLLBACK TO fuzz; RELEASE fuzz", nullptr, nullptr, nullptr);
    return out;
}

// Texts compare without regard to case everywhere: how many rows a statement
// gives, and whether it fails, cannot depend on the case of the stored texts.
inline std::string CaseFault(const Outcome& plain, const Outcome& flipped, const QString& sql) {
    if (plain.error == SQLITE_INTERRUPT || flipped.error == SQLITE_INTERRUPT) return {};
    const auto count = [](const std::string& rows) { return std::count(rows.begin(), rows.end(), '\n'); };
    if (count(plain.rows) == count(flipped.rows) && (plain.error == SQLITE_OK) == (flipped.error == SQLITE_OK))
        return {};
    return "the rows depend on the letter case of the data: " + sql.toStdString() + "\n" + plain.rows + plain.message +
           "\n---\n" + flipped.rows + flipped.message;
}

// Whether a number stands alone as an operand of AND or OR in translated text.
inline bool HasConstantLogicOperand(const QString& sql) {
    const std::vector<SqlToken> tokens = TokenizeSql(sql);
    const auto logic = [&](std::size_t k) {
        return k < tokens.size() && (scan::IsWord(tokens[k], "AND") || scan::IsWord(tokens[k], "OR"));
    };
    const auto is = [&](std::size_t k, const char* symbol) { return k < tokens.size() && tokens[k].text == QLatin1String(symbol); };
    for (std::size_t k = 1; k + 1 < tokens.size(); ++k) {
        if (tokens[k].kind != SqlToken::Number) continue;
        if ((logic(k - 1) && (is(k + 1, ")") || logic(k + 1))) || (logic(k + 1) && (is(k - 1, "(") || logic(k - 1))))
            return true;
    }
    return false;
}

// The statement with its literals as parameters, kept by its shape as the data
// layer keeps it, runs as the statement does.
inline std::string LiftedFault(const Databases& dbs, const Outcome& plain, const QString& plainSql, const QString& text,
                               bool criteria) {
    static dao::JetTemplates templates;
    const dao::SqliteSchema schema(dbs.plain);
    dao::LiftedSql lifted;
    try {
        lifted = criteria ? templates.Criteria(text, 1) : templates.Statement(text, &schema);
    } catch (const dao::DaoError& e) {
        return "refused with its literals as parameters, error " + std::to_string(e.Number()) + ": " + text.toStdString();
    }
    if (!criteria) {
        if (std::string fault = ShapeFault(lifted.sql, lifted.shape.get()); !fault.empty()) return fault;
    }
    if (criteria) lifted.sql = u"SELECT * FROM Persona WHERE "_qs + lifted.sql;
    const Outcome got = Run(dbs.plain, lifted.sql, &lifted);
    if (plain.error == SQLITE_INTERRUPT || got.error == SQLITE_INTERRUPT) return {};
    if (got.fault.empty() && got.rows == plain.rows && (got.error == SQLITE_OK) == (plain.error == SQLITE_OK)) return {};
    // SQLite drops the other side of "0 AND x" before it looks up the names in
    // x or works it out: an unknown name or a failing value there (which Jet,
    // working out both sides, refuses too) only shows once the 0 is a parameter.
    if (got.fault.empty() && plain.error == SQLITE_OK && got.error != SQLITE_OK && HasConstantLogicOperand(plainSql))
        return {};
    return "other rows with its literals as parameters: " + text.toStdString() + " as " + lifted.sql.toStdString() +
           "\n" + plain.rows + plain.message + "\n---\n" + got.fault + got.rows + got.message;
}

// A constant expression gives Jet's value or fails with Jet's error.
inline std::string ValueFault(sqlite3* db, const QString& expression) {
    const std::optional<JetOutcome> expected = JetReference::Evaluate(expression);
    if (!expected) return {};
    QString sql;
    try {
        sql = dao::TranslateJetSql(u"SELECT "_qs + expression);
    } catch (const dao::DaoError&) {
        return {};
    }
    sqlite3_stmt* statement = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK) return {};
    const int step = sqlite3_step(statement);
    std::string fault;
    const auto wrong = [&](const std::string& got) {
        fault = "not Jet's value: " + expression.toStdString() + " gave " + got + " in: " + text.toStdString();
    };
    if (step != SQLITE_ROW) {
        const long number = dao::SqlFunctionErrorNumber(QString::fromUtf8(sqlite3_errmsg(db)));
        if (!expected->error || *expected->error != number)
            wrong("error " + std::to_string(number) + " (" + sqlite3_errmsg(db) + "), expected " +
                  (expected->error ? "error " + std::to_string(*expected->error) : "a value"));
    } else if (expected->error) {
        wrong(ColumnText(statement, 0) + ", expected error " + std::to_string(*expected->error));
    } else {
        const JetValue& value = expected->value;
        const int type = sqlite3_column_type(statement, 0);
        bool same = false;
        switch (value.kind) {
        case JetValue::Null: same = type == SQLITE_NULL; break;
        case JetValue::Number: {
            const double got = sqlite3_column_double(statement, 0);
            same = (type == SQLITE_INTEGER || type == SQLITE_FLOAT) &&
                   std::fabs(got - value.number) <= 1e-9 * std::max({1.0, std::fabs(got), std::fabs(value.number)});
            break;
        }
        case JetValue::Text:
        case JetValue::Date: {
            const QString expectedText =
                value.kind == JetValue::Text
                    ? value.text
                    : dao::jet::DateFromSerial(value.number).toString(u"yyyy-MM-dd HH:mm:ss"_qs);
            same = type == SQLITE_TEXT && ColumnText(statement, 0) == "t" + expectedText.toStdString();
            break;
        }
        }
        if (!same) wrong(ColumnText(statement, 0));
    }
    sqlite3_finalize(statement);
    return fault;
}

// Checks one input as a statement, as a condition, as a constant expression
// and as a Like pattern against its own text. Returns a description of the
// first fault found.
inline std::string Check(const Databases& dbs, const QByteArray& input) {
    static const std::set<long> kRefusals = {3075, 3085, 3129, 3131, 3142, 3251, 3360};
    const QString text = QString::fromUtf8(input);
    dao::IsSelectStatement(text);
    dao::jet::LikeMatch(text, text.left(text.size() / 2) + text);
    const dao::SqliteSchema schema(dbs.plain);
    const QString prefixes[] = {QString(), u"SELECT * FROM Persona WHERE "_qs};
    for (const QString& prefix : prefixes) {
        QString sql;
        std::shared_ptr<const dao::SelectShape> shape;
        try {
            if (prefix.isEmpty()) {
                dao::TranslatedSql translated = dao::TranslateJetStatement(text, &schema);
                sql = translated.sql;
                shape = translated.shape;
            } else {
                sql = prefix + dao::TranslateJetCriteria(text);
            }
        } catch (const dao::DaoError& e) {
            if (!kRefusals.count(e.Number())) return "unexpected error number " + std::to_string(e.Number());
            continue;
        }
        if (prefix.isEmpty() && dao::StatementKindOf(text) == dao::StatementKind::Other)
            return "translated a text that is no statement: " + text.toStdString();
        if (prefix.isEmpty()) {
            if (std::string fault = ShapeFault(sql, shape.get()); !fault.empty()) return fault;
        }
        const Outcome plain = Run(dbs.plain, sql);
        if (!plain.fault.empty()) return plain.fault;
        if (std::string fault = CaseFault(plain, Run(dbs.flipped, sql), sql); !fault.empty()) return fault;
        if (std::string fault = LiftedFault(dbs, plain, sql, text, !prefix.isEmpty()); !fault.empty()) return fault;
    }
    return ValueFault(dbs.plain, text);
}

}  // namespace jetfuzz
