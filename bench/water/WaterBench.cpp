// The previous reading of every unit meter at a reading, as the reading sheets
// ask for it: GetLetturaPrecedente once per meter for 500 unit meters of a
// general meter read 24 times, against plain SQLite making the same query for
// each meter (prepared once, bound per meter, its first row read as the
// function's text). Each ask is a statement of its own, and most of its time,
// on either side, is taking and leaving the file's read lock. Then the rows of
// the reading window's consumption grid for the same staircase at the last
// reading (unit, location, previous and current value, consumption), against
// plain SQLite reading them with the window's own statements, prepared once:
// the meters, the reading's values, and the earlier readings' values until
// every meter has its previous one. The layer and its
// reference take turns; the ratios of the medians are printed at the end. Run
// with HYDROVA_SHARE_DIR naming the folder of the shipped databases
// (build/bin), as the tests do.
#include "PlainSqlite.h"
#include "data/frmDatabase.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "water/readings/core/Consumi.h"
#include "water/readings/core/Hyd.h"

#include "Ratios.h"
#include "ShippedDatabase.h"

#include <QDate>
#include <QHash>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

constexpr int kMeters = 500;
constexpr int kReadings = 24;
const QDate kFirstDay(2023, 1, 31);

// One meter's readings before the given one, newest first: the first row is
// its previous reading.
const char* const kRawPrevious =
    "SELECT l.[Id Lettura], l.Data, c.[Lettura attuale]"
    " FROM Hyd_Lettura l INNER JOIN Hyd_Consumo c ON l.[Id Lettura] = c.[Id Lettura]"
    " WHERE l.[Id Misuratore generale] = ?1 AND c.[Id Misuratore] = ?2"
    " AND c.[Id Lettura] <> ?3 AND l.Data <= ?4 AND c.[Lettura attuale] IS NOT NULL"
    " ORDER BY l.Data DESC, l.[Id Lettura] DESC";

// The grid's rows at a reading as the window reads them: the reading's general
// meter and day, the staircase's unit meters with their location, the
// reading's values for the staircase, then the earlier readings newest first,
// each one's values for the staircase, until every meter has a previous value.
const char* const kRawReading = "SELECT [Id Misuratore generale], Data FROM Hyd_Lettura WHERE [Id Lettura] = ?1";
const char* const kRawMeters =
    "SELECT m.[Id Misuratore], u.Interno, a.Ambiente, m.Matricola, m.[Numero di cifre intere]"
    " FROM ([Ana_Unità immobiliare] u INNER JOIN Hyd_Misuratore m ON u.[Id Unità immobiliare] = m.[Id Unità immobiliare])"
    " LEFT JOIN Hyd_Ambiente a ON a.[Id Ambiente] = m.[Id Ambiente]"
    " WHERE u.[Id Scala] = ?1 ORDER BY u.Progressivo, m.[Id Misuratore]";
const char* const kRawStaircaseValues =
    "SELECT c.[Id Misuratore], c.[Lettura attuale], c.Nota"
    " FROM (Hyd_Consumo c INNER JOIN Hyd_Misuratore m ON c.[Id Misuratore] = m.[Id Misuratore])"
    " INNER JOIN [Ana_Unità immobiliare] u ON m.[Id Unità immobiliare] = u.[Id Unità immobiliare]"
    " WHERE c.[Id Lettura] = ?1 AND u.[Id Scala] = ?2";
const char* const kRawEarlier =
    "SELECT [Id Lettura] FROM Hyd_Lettura WHERE [Id Misuratore generale] = ?1 AND [Id Lettura] <> ?2 AND Data <= ?3"
    " ORDER BY Data DESC, [Id Lettura] DESC";

struct Fixture {
    QTemporaryDir dir;
    QString path = ShippedDatabaseCopy(dir);
    QString generalMeter;
    QString lastReading;
    QDate lastDay = kFirstDay.addMonths(kReadings - 1);
    QStringList meters;

    Fixture() {
        auto db = dao::Database::Open(path);
        dao::Connection& c = db->connection();
        c.exec(QStringLiteral("BEGIN"));
        SeedGeneralMeter(c);
        c.exec(QStringLiteral("INSERT INTO [Ana_Scala] ([Id Palazzina], [Codice scala]) VALUES (1, 'A')"));
        generalMeter = QStringLiteral("1");
        for (int m = 1; m <= kMeters; ++m) {
            c.exec(QStringLiteral("INSERT INTO [Ana_Unità immobiliare] ([Id Scala], [Codice unità immobiliare]) VALUES (1, %1)")
                       .arg(m));
            c.exec(QStringLiteral("INSERT INTO [Hyd_Misuratore] ([Id Unità immobiliare]) VALUES (%1)").arg(m));
            meters << QString::number(m);
        }
        for (int r = 1; r <= kReadings; ++r) {
            c.exec(QStringLiteral("INSERT INTO [Hyd_Lettura] ([Id Misuratore generale], [Data]) VALUES (1, '%1 00:00:00')")
                       .arg(kFirstDay.addMonths(r - 1).toString(Qt::ISODate)));
            for (int m = 1; m <= kMeters; ++m)
                c.exec(QStringLiteral("INSERT INTO [Hyd_Consumo] ([Id Lettura], [Id Misuratore], [Lettura attuale]) "
                                      "VALUES (%1, %2, %3)")
                           .arg(r)
                           .arg(m)
                           .arg(r * 10 + m));
        }
        c.exec(QStringLiteral("COMMIT"));
        lastReading = QString::number(kReadings);
    }
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void BM_Previous_Layer(benchmark::State& state) {
    Fixture& f = Shared();
    data::DatabaseForm().Db = dao::Database::Open(f.path);
    const dao::Variant day(f.lastDay);
    for (auto _ : state)
        for (const QString& meter : f.meters)
            benchmark::DoNotOptimize(
                water::readings::GetLetturaPrecedente(f.generalMeter, f.lastReading, day, meter, 0, false));
    data::DatabaseForm().Db.reset();
    state.SetItemsProcessed(state.iterations() * kMeters);
}

std::string DayText(const QDate& day) { return day.toString(Qt::ISODate).toStdString() + " 00:00:00"; }

// Each meter's previous value at the last reading, as text.
void BM_Previous_Raw(benchmark::State& state) {
    Fixture& f = Shared();
    const PlainDatabase db(f.path, SQLITE_OPEN_READONLY);
    PlainStatement query(db, kRawPrevious);
    const std::string day = DayText(f.lastDay);
    for (auto _ : state)
        for (const QString& meter : f.meters) {
            const PlainStatement::Run previous = query.run();
            sqlite3_bind_int64(previous, 1, f.generalMeter.toLongLong());
            sqlite3_bind_int64(previous, 2, meter.toLongLong());
            sqlite3_bind_int64(previous, 3, f.lastReading.toLongLong());
            sqlite3_bind_text(previous, 4, day.c_str(), -1, SQLITE_STATIC);
            QString value;
            if (sqlite3_step(previous) == SQLITE_ROW)
                value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(previous, 2)));
            benchmark::DoNotOptimize(value);
        }
    state.SetItemsProcessed(state.iterations() * kMeters);
}

void BM_GridRows_Layer(benchmark::State& state) {
    Fixture& f = Shared();
    data::DatabaseForm().Db = dao::Database::Open(f.path);
    for (auto _ : state) benchmark::DoNotOptimize(water::readings::Consumo_Righe(f.lastReading, QStringLiteral("1")));
    data::DatabaseForm().Db.reset();
    state.SetItemsProcessed(state.iterations() * kMeters);
}

QString TextAt(sqlite3_stmt* row, int column) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(row, column)));
}

// One row of the grid, as the window keeps it.
struct PlainRow {
    qint64 meter = 0;
    QString interno;
    QString location;
    int digits = 0;
    QString current;
    QString note;
    QString previous;
    double consumption = 0;
};

// A reading's values for the staircase's meters, by meter: its value (empty for none) and note.
QHash<qint64, std::pair<QString, QString>> StaircaseValues(PlainStatement& values, sqlite3_int64 reading) {
    QHash<qint64, std::pair<QString, QString>> byMeter;
    const PlainStatement::Run rows = values.run();
    sqlite3_bind_int64(rows, 1, reading);
    sqlite3_bind_int64(rows, 2, 1);
    while (sqlite3_step(rows) == SQLITE_ROW)
        byMeter.insert(sqlite3_column_int64(rows, 0), {TextAt(rows, 1), TextAt(rows, 2)});
    return byMeter;
}

// The grid's rows with the same statements as the window, prepared once; the
// consumption is the current value less the previous one, within the meter's digits.
void BM_GridRows_Raw(benchmark::State& state) {
    Fixture& f = Shared();
    const PlainDatabase db(f.path, SQLITE_OPEN_READONLY);
    PlainStatement reading(db, kRawReading);
    PlainStatement meters(db, kRawMeters);
    PlainStatement values(db, kRawStaircaseValues);
    PlainStatement earlier(db, kRawEarlier);
    const sqlite3_int64 last = f.lastReading.toLongLong();
    for (auto _ : state) {
        std::vector<PlainRow> rows;
        sqlite3_int64 general = 0;
        std::string day;
        {
            const PlainStatement::Run read = reading.run();
            sqlite3_bind_int64(read, 1, last);
            if (sqlite3_step(read) != SQLITE_ROW) continue;
            general = sqlite3_column_int64(read, 0);
            day = reinterpret_cast<const char*>(sqlite3_column_text(read, 1));
        }
        const QHash<qint64, std::pair<QString, QString>> current = StaircaseValues(values, last);
        {
            const PlainStatement::Run read = meters.run();
            sqlite3_bind_int64(read, 1, 1);
            while (sqlite3_step(read) == SQLITE_ROW) {
                PlainRow row;
                row.meter = sqlite3_column_int64(read, 0);
                row.interno = TextAt(read, 1);
                row.location = TextAt(read, 2) + u' ' + TextAt(read, 3);
                row.digits = sqlite3_column_int(read, 4);
                const auto stored = current.constFind(row.meter);
                if (stored != current.cend()) std::tie(row.current, row.note) = *stored;
                rows.push_back(std::move(row));
            }
        }
        QHash<qint64, QString> previous;
        {
            const PlainStatement::Run before = earlier.run();
            sqlite3_bind_int64(before, 1, general);
            sqlite3_bind_int64(before, 2, last);
            sqlite3_bind_text(before, 3, day.c_str(), -1, SQLITE_TRANSIENT);
            while (previous.size() < qsizetype(rows.size()) && sqlite3_step(before) == SQLITE_ROW) {
                const auto earlierValues = StaircaseValues(values, sqlite3_column_int64(before, 0));
                for (auto value = earlierValues.cbegin(); value != earlierValues.cend(); ++value)
                    if (!value->first.isEmpty() && !previous.contains(value.key())) previous.insert(value.key(), value->first);
            }
        }
        for (PlainRow& row : rows) {
            row.previous = previous.value(row.meter);
            double used = row.current.toDouble() - row.previous.toDouble();
            if (used < 0 && row.digits > 0) used += std::pow(10.0, row.digits);
            row.consumption = used;
        }
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(state.iterations() * kMeters);
}

BENCHMARK(BM_Previous_Layer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Previous_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridRows_Layer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridRows_Raw)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    InitializeTakingTurns(argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const std::string meters = std::to_string(kMeters) + " unit meters";
    if (const RealCpu previous = RatioOf("Previous_Layer", "Previous_Raw")) {
        const std::string what = "Previous reading of " + meters + " over " + std::to_string(kReadings) +
                                 " readings: GetLetturaPrecedente per meter / the same query per meter";
        PrintAgainstGoal(what.c_str(), previous.real, previous.cpu, 3.0);
    }
    if (const RealCpu rows = RatioOf("GridRows_Layer", "GridRows_Raw")) {
        const std::string what = "Consumption grid of a staircase of " + meters + " after " +
                                 std::to_string(kReadings - 1) + " readings: the window's rows / the same statements";
        PrintAgainstGoal(what.c_str(), rows.real, rows.cpu, 3.0);
    }
    benchmark::Shutdown();
    return 0;
}
