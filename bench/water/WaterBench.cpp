// The previous reading of every unit meter at a reading, as the reading sheets
// ask for it: GetLetturaPrecedente once per meter for 500 unit meters of a
// general meter read 24 times, against plain SQLite making the same query for
// each meter (prepared once, bound per meter, its first row read as the
// function's text). Each ask is a statement of its own, and most of its time,
// on either side, is taking and leaving the file's read lock. Then the rows of
// the reading window's consumption grid for the same staircase at the last
// reading (unit, location, previous and current value, consumption), against
// one raw query returning the same rows, prepared once. The layer and its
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
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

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

// The grid's rows at the last reading in one statement: every unit meter of
// the staircase with its location, its previous and its current value.
const char* const kRawRows =
    "SELECT m.[Id Misuratore], u.Interno, a.Ambiente, m.Matricola, m.[Numero di cifre intere],"
    " (SELECT p.[Lettura attuale] FROM Hyd_Lettura l INNER JOIN Hyd_Consumo p ON l.[Id Lettura] = p.[Id Lettura]"
    "  WHERE l.[Id Misuratore generale] = ?1 AND p.[Id Misuratore] = m.[Id Misuratore]"
    "  AND p.[Id Lettura] <> ?2 AND l.Data <= ?3 AND p.[Lettura attuale] IS NOT NULL"
    "  ORDER BY l.Data DESC, l.[Id Lettura] DESC LIMIT 1),"
    " c.[Lettura attuale], c.Nota"
    " FROM ([Ana_Unità immobiliare] u INNER JOIN Hyd_Misuratore m ON u.[Id Unità immobiliare] = m.[Id Unità immobiliare])"
    " LEFT JOIN Hyd_Ambiente a ON a.[Id Ambiente] = m.[Id Ambiente]"
    " LEFT JOIN Hyd_Consumo c ON c.[Id Misuratore] = m.[Id Misuratore] AND c.[Id Lettura] = ?2"
    " WHERE u.[Id Scala] = 1 ORDER BY u.Progressivo, m.[Id Misuratore]";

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

// Runs the raw query at the last reading for as long as the benchmark asks,
// reading every row's values through `read`; prepared once, as the layer
// keeps its statements.
void RunRaw(benchmark::State& state, const char* sql, long long (*read)(sqlite3_stmt*)) {
    Fixture& f = Shared();
    const PlainDatabase db(f.path, SQLITE_OPEN_READONLY);
    PlainStatement query(db, sql);
    const std::string day = DayText(f.lastDay);
    for (auto _ : state) {
        const PlainStatement::Run rows = query.run();
        sqlite3_bind_int64(rows, 1, f.generalMeter.toLongLong());
        sqlite3_bind_int64(rows, 2, f.lastReading.toLongLong());
        sqlite3_bind_text(rows, 3, day.c_str(), -1, SQLITE_TRANSIENT);
        long long sum = 0;
        while (sqlite3_step(rows) == SQLITE_ROW) sum += read(rows);
        benchmark::DoNotOptimize(sum);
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

// The consumption itself is the current value less the previous one here.
void BM_GridRows_Raw(benchmark::State& state) {
    RunRaw(state, kRawRows,
           [](sqlite3_stmt* row) { return sqlite3_column_int64(row, 6) - sqlite3_column_int64(row, 5); });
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
                                 std::to_string(kReadings - 1) + " readings: the window's rows / one raw query";
        PrintAgainstGoal(what.c_str(), rows.real, rows.cpu, 3.0);
    }
    benchmark::Shutdown();
    return 0;
}
