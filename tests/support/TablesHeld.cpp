/*
 * Turns a SQLite database into sorted text rows per table, so that two states can be compared
 * although a write hands out new numbers. HighestCounters has to run before the write, since Read
 * masks the counters above the numbers it found. Both ask SQLite for the tables and keys, so the
 * schema is not repeated here. Written and Parsed carry the result through text, and Differing
 * names the tables that do not match.
 */
#include "support/TablesHeld.h"

#include <QDate>
#include <QRegularExpression>
#include <sqlite3.h>

#include <functional>
#include <set>

namespace tables {

namespace {

// The rows a query answers, each as its columns' texts (NULL as "<null>").
void Rows(sqlite3* db, const QString& sql, const std::function<void(sqlite3_stmt*)>& row) {
    sqlite3_stmt* statement = nullptr;
    // A query that cannot be prepared calls the function for no row, so the caller sees an empty
    // answer.
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK) return;
    while (sqlite3_step(statement) == SQLITE_ROW) row(statement);
    sqlite3_finalize(statement);
}

QString Text(sqlite3_stmt* statement, int column) {
    if (sqlite3_column_type(statement, column) == SQLITE_NULL) return QStringLiteral("<null>");
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
}

// A quote inside the name is doubled, so the name stays one identifier: a"b becomes "a""b".
QString Quoted(const QString& name) { return QLatin1Char('"') + QString(name).replace('"', "\"\"") + QLatin1Char('"'); }

QStringList TableNames(sqlite3* db) {
    QStringList names;
    // The prefix is compared as plain text because an underscore in a LIKE pattern would match any
    // character.
    Rows(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND substr(name, 1, 7) <> 'sqlite_' ORDER BY name;"),
         [&](sqlite3_stmt* s) { names << Text(s, 0); });
    return names;
}

// The table's counter: its one INTEGER primary key; empty when it has none.
QString CounterOf(sqlite3* db, const QString& table) {
    QStringList keys;
    QString counter;
    Rows(db, QStringLiteral("PRAGMA table_info(%1);").arg(Quoted(table)), [&](sqlite3_stmt* s) {
        // Field 5 is the column's place in the primary key, 0 when it is outside the key; fields 1
        // and 2 are its name and type.
        if (Text(s, 5) == QLatin1String("0")) return;
        keys << Text(s, 1);
        if (Text(s, 2).compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0) counter = Text(s, 1);
    });
    // A key of several columns gives no counter, even when one of them is INTEGER.
    return keys.size() == 1 ? counter : QString();
}

}  // namespace

Counters HighestCounters(sqlite3* db) {
    Counters counters;
    for (const QString& table : TableNames(db))
        if (const QString counter = CounterOf(db, table); !counter.isEmpty())
            Rows(db, QStringLiteral("SELECT coalesce(max(%1), 0) FROM %2;").arg(Quoted(counter), Quoted(table)),
                 [&](sqlite3_stmt* s) { counters[table] = sqlite3_column_int64(s, 0); });
    return counters;
}

Held Read(sqlite3* db, const Counters& before) {
    Held held;
    for (const QString& table : TableNames(db)) {
        // Each counted column, with the table whose counter it holds.
        std::map<QString, QString> counted;
        if (const QString counter = CounterOf(db, table); !counter.isEmpty()) counted[counter] = table;
        // Fields 2, 3 and 4 are the table referred to, the column here and the column there. A
        // reference counts only when it points at the other table's counter.
        Rows(db, QStringLiteral("PRAGMA foreign_key_list(%1);").arg(Quoted(table)), [&](sqlite3_stmt* s) {
            const QString target = Text(s, 2);
            if (CounterOf(db, target) == Text(s, 4)) counted[Text(s, 3)] = target;
        });
        // The entry is made before any row is read, so an empty table is listed too.
        QStringList& rows = held[table];
        Rows(db, QStringLiteral("SELECT * FROM %1;").arg(Quoted(table)), [&](sqlite3_stmt* s) {
            QStringList values;
            for (int c = 0; c < sqlite3_column_count(s); ++c) {
                const QString name = QString::fromUtf8(sqlite3_column_name(s, c));
                if (name == QLatin1String("SysDataOra") || name == QLatin1String("SysUtente")) continue;
                QString value = Text(s, c);
                // A time of today, to the second, is the time the row was written (a log's line), as a stamp is.
                static const QRegularExpression written(QStringLiteral(R"(^(\d{4}-\d\d-\d\d) \d\d:\d\d:\d\d)"));
                if (const QRegularExpressionMatch m = written.match(value);
                    m.hasMatch() && m.captured(1) == QDate::currentDate().toString(Qt::ISODate))
                    value = QStringLiteral("<now>");
                if (const auto of = counted.find(name); of != counted.end() && sqlite3_column_type(s, c) != SQLITE_NULL) {
                    // With a limit of 7, the number 7 stays "7" and 8 becomes "new". A table
                    // absent from the earlier counters has the limit 0.
                    const auto limit = before.find(of->second);
                    if (sqlite3_column_int64(s, c) > (limit == before.end() ? 0 : limit->second)) value = QStringLiteral("new");
                }
                values << name + QLatin1Char('=') + value;
            }
            rows << values.join(QLatin1Char('|'));
        });
        // SELECT without ORDER BY promises no order, so the rows are sorted before they are
        // compared.
        rows.sort();
    }
    return held;
}

QString Written(const Held& held) {
    QString text;
    for (const auto& [table, rows] : held) {
        text += QStringLiteral("table ") + table + QLatin1Char('\n');
        // A line break inside a value is escaped to keep each row on one line; Parsed turns it
        // back.
        for (const QString& row : rows) text += QStringLiteral("row ") + QString(row).replace('\n', "\\n") + QLatin1Char('\n');
    }
    return text;
}

Held Parsed(const QString& text) {
    Held held;
    QStringList* rows = nullptr;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // The reference makes an entry even for a table without rows, and stays valid while the
        // map grows.
        if (line.startsWith(QLatin1String("table "))) rows = &held[line.mid(6)];
        else if (rows && line.startsWith(QLatin1String("row "))) *rows << line.mid(4).replace(QLatin1String("\\n"), QLatin1String("\n"));
    }
    return held;
}

QStringList Differing(const Held& one, const Held& other) {
    std::set<QString> names;
    for (const auto& [table, rows] : one) names.insert(table);
    for (const auto& [table, rows] : other) names.insert(table);
    QStringList differing;
    for (const QString& table : names) {
        const auto a = one.find(table);
        const auto b = other.find(table);
        // A table held by one side only counts as differing, even when it has no rows.
        if (a == one.end() || b == other.end() || a->second != b->second) differing << table;
    }
    return differing;
}

}  // namespace tables
