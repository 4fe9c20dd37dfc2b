// The data layer against plain SQLite doing the same work on the same schema,
// in the same run: each pair is printed with its ratio at the end, then the
// memory that walking a large table takes through each.
#include "PlainSqlite.h"
#include "Ratios.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/SqlFunctions.h"
#include "platform/dao/Workspace.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 10000;
constexpr int kFinds = 1000;
constexpr int kMemoryRows = 100000;

const char* const kSchema =
    "CREATE TABLE [Persona] ("
    " [Id Persona] INTEGER PRIMARY KEY AUTOINCREMENT,"
    " [Cognome] TEXT(255) COLLATE HYDTEXT,"
    " [Quota] DOUBLE,"
    " [Piano] LONG)";

QString Surname(int i) { return QStringLiteral("Cognome %1").arg(i); }

// A fresh database file holding the schema, and optionally rows.
struct Fixture {
    QTemporaryDir dir;
    QString path = dir.filePath("bench.mdb");

    explicit Fixture(bool filled, int rows = kRows) {
        auto connection = dao::Connection::Open(path, true);
        connection->exec(QString::fromLatin1(kSchema));
        if (!filled) return;
        connection->exec("BEGIN");
        for (int i = 0; i < rows; ++i)
            connection->exec(QStringLiteral("INSERT INTO [Persona] ([Cognome], [Quota], [Piano]) VALUES ('%1', %2, %3)")
                                 .arg(Surname(i))
                                 .arg(i * 0.5)
                                 .arg(i % 7));
        connection->exec("COMMIT");
    }
};

sqlite3* OpenRaw(const QString& path) {
    sqlite3* db = OpenPlain(path, SQLITE_OPEN_READWRITE);
    sqlite3_exec(db, "PRAGMA foreign_keys=ON", nullptr, nullptr, nullptr);
    dao::RegisterSqlFunctions(db);
    return db;
}

// One pass of each case, kept out of line so that an instruction count
// (valgrind --tool=callgrind --toggle-collect='*Pass*') sees only the work measured.
[[gnu::noinline]] void InsertPassLayer(dao::Workspace& workspace, dao::Database& db) {
    workspace.BeginTrans();
    auto rs = db.OpenRecordset("Persona");
    for (int i = 0; i < kRows; ++i) {
        rs->AddNew();
        rs->setValue("Cognome", Surname(i));
        rs->setValue("Quota", i * 0.5);
        rs->setValue("Piano", i % 7);
        rs->Update();
    }
    workspace.CommitTrans();
}

[[gnu::noinline]] void InsertPassRaw(sqlite3* db) {
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO [Persona] ([Cognome], [Quota], [Piano]) VALUES (?1, ?2, ?3)", -1, &insert,
                       nullptr);
    for (int i = 0; i < kRows; ++i) {
        const QByteArray surname = Surname(i).toUtf8();
        sqlite3_bind_text(insert, 1, surname.constData(), int(surname.size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(insert, 2, i * 0.5);
        sqlite3_bind_int(insert, 3, i % 7);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

// Bytes the process holds on the heap, SQLite's page cache included.
long long HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long long>(info.uordblks + info.hblkhd);
}

// The most the heap grew beyond its size before a walk, looked at on every row.
class PeakMeter {
public:
    void sample() { peak_ = std::max(peak_, HeapInUse() - start_); }
    long long peak() const { return peak_; }

private:
    long long start_ = HeapInUse();
    long long peak_ = 0;
};

// Both walks read the same three columns into values the caller can use: a
// text as a QString, the two numbers as numbers. A meter, when given, looks at
// the heap on every row and once more with the record set still open at the end.
[[gnu::noinline]] double WalkPassLayer(dao::Database& db, int type = dao::dbOpenDynaset, PeakMeter* meter = nullptr) {
    auto rs = db.OpenRecordset("SELECT * FROM [Persona] ORDER BY [Id Persona]", type);
    double sum = 0;
    for (; !rs->Eof(); rs->MoveNext()) {
        sum += double(rs->Value("Cognome").toString().size());
        sum += rs->Value("Quota").toDouble() + rs->Value("Piano").toLong();
        if (meter) meter->sample();
    }
    if (meter) meter->sample();
    return sum;
}

[[gnu::noinline]] double WalkPassRaw(sqlite3* db, PeakMeter* meter = nullptr) {
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM [Persona] ORDER BY [Id Persona]", -1, &select, nullptr);
    double sum = 0;
    while (sqlite3_step(select) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
        sum += double(QString::fromUtf8(text, sqlite3_column_bytes(select, 1)).size());
        sum += sqlite3_column_double(select, 2) + sqlite3_column_int(select, 3);
        if (meter) meter->sample();
    }
    sqlite3_finalize(select);
    return sum;
}

// Keys spread over a table of rows rows, the same in both.
int KeyOf(int i, int rows = kRows) { return 1 + (i * 7919) % rows; }

[[gnu::noinline]] double FindFirstPassLayer(dao::Recordset& rs, int rows = kRows) {
    double sum = 0;
    for (int i = 0; i < kFinds; ++i) {
        rs.FindFirst(QStringLiteral("[Id Persona] = %1").arg(KeyOf(i, rows)));
        sum += double(rs.Value("Cognome").toString().size());
    }
    return sum;
}

[[gnu::noinline]] double FindFirstPassRaw(sqlite3* db, int rows = kRows) {
    double sum = 0;
    sqlite3_stmt* find = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM [Persona] WHERE [Id Persona] = ?1", -1, &find, nullptr);
    for (int i = 0; i < kFinds; ++i) {
        sqlite3_bind_int(find, 1, KeyOf(i, rows));
        if (sqlite3_step(find) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(find, 1));
            sum += double(QString::fromUtf8(text, sqlite3_column_bytes(find, 1)).size());
        }
        sqlite3_reset(find);
    }
    sqlite3_finalize(find);
    return sum;
}

// A find on a text column, as the find window does, whose one match sits at
// a given place of a dynaset in key order: the layer's FindFirst against the
// first match in that order read straight from SQLite. The filled databases
// are made once per size and kept for the whole run.
const Fixture& FilledOfSize(int rows) {
    static std::map<int, std::unique_ptr<Fixture>> fixtures;
    std::unique_ptr<Fixture>& fixture = fixtures[rows];
    if (!fixture) fixture = std::make_unique<Fixture>(true, rows);
    return *fixture;
}

// The surname of the row at percent of the table's rows.
QString SurnameAt(const benchmark::State& state) {
    return Surname(int(state.range(0) * state.range(1) / 100));
}

[[gnu::noinline]] double FindTextPassLayer(dao::Recordset& rs, const QString& criteria) {
    rs.FindFirst(criteria);
    return double(rs.Value("Cognome").toString().size());
}

// A hand-written find binds the name the user typed to the statement it
// prepared once: the layer, handed the criteria as text, has the value to
// read from it on every find, which is its own work to do fast.
[[gnu::noinline]] double FindTextPassRaw(sqlite3_stmt* find, const QString& name) {
    double sum = 0;
    const QByteArray surname = name.toUtf8();
    sqlite3_bind_text(find, 1, surname.constData(), int(surname.size()), SQLITE_STATIC);
    if (sqlite3_step(find) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(find, 1));
        sum += double(QString::fromUtf8(text, sqlite3_column_bytes(find, 1)).size());
    }
    sqlite3_reset(find);
    return sum;
}

void BM_FindText_Layer(benchmark::State& state) {
    dao::Workspace workspace;
    auto db = workspace.OpenDatabase(FilledOfSize(int(state.range(0))).path);
    auto rs = db->OpenRecordset("SELECT * FROM [Persona] ORDER BY [Id Persona]");
    const QString criteria = QStringLiteral("[Cognome] = '%1'").arg(SurnameAt(state));
    // The record set has been used once, as a window's has before the user looks for a name.
    FindTextPassLayer(*rs, criteria);
    for (auto _ : state) benchmark::DoNotOptimize(FindTextPassLayer(*rs, criteria));
}

void BM_FindText_Raw(benchmark::State& state) {
    sqlite3* db = OpenRaw(FilledOfSize(int(state.range(0))).path);
    sqlite3_stmt* find = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM [Persona] WHERE [Cognome] = ?1 ORDER BY [Id Persona] LIMIT 1", -1, &find,
                       nullptr);
    const QString name = SurnameAt(state);
    // One read transaction for every find, as the layer's record set keeps one
    // while it reads: each find would otherwise take and check the file's lock.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    FindTextPassRaw(find, name);
    for (auto _ : state) benchmark::DoNotOptimize(FindTextPassRaw(find, name));
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(find);
    sqlite3_close(db);
}

// Record sets opened on texts the connection has not seen before, as a
// program's many windows and lookups do: each is translated and described.
constexpr int kOpens = 100;
int fresh = 0;

[[gnu::noinline]] double OpenPassLayer(dao::Database& db) {
    double sum = 0;
    for (int i = 0; i < kOpens; ++i) {
        auto rs = db.OpenRecordset(QStringLiteral("SELECT [Cognome], [Quota] AS [Q%1] FROM [Persona] WHERE [Id Persona] = %2 "
                                                  "ORDER BY [Cognome]")
                                       .arg(++fresh)
                                       .arg(KeyOf(i)));
        sum += double(rs->Value("Cognome").toString().size());
    }
    return sum;
}

[[gnu::noinline]] double OpenPassRaw(sqlite3* db) {
    double sum = 0;
    for (int i = 0; i < kOpens; ++i) {
        const QByteArray sql = QStringLiteral("SELECT [Cognome], [Quota] AS [Q%1] FROM [Persona] WHERE [Id Persona] = %2 "
                                              "ORDER BY [Cognome]")
                                   .arg(++fresh)
                                   .arg(KeyOf(i))
                                   .toUtf8();
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &select, nullptr);
        if (sqlite3_step(select) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
            sum += double(QString::fromUtf8(text, sqlite3_column_bytes(select, 0)).size());
        }
        sqlite3_finalize(select);
    }
    return sum;
}

void BM_Insert_Layer(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Fixture fixture(false);
        {
            dao::Workspace workspace;
            auto db = workspace.OpenDatabase(fixture.path);
            state.ResumeTiming();
            InsertPassLayer(workspace, *db);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}

void BM_Insert_Raw(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Fixture fixture(false);
        sqlite3* db = OpenRaw(fixture.path);
        state.ResumeTiming();
        InsertPassRaw(db);
        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
}

// Runs a pass over and over on a filled database, through the layer or plain SQLite.
template <typename Pass>
void RunOnLayer(benchmark::State& state, Pass pass) {
    Fixture fixture(true);
    dao::Workspace workspace;
    auto db = workspace.OpenDatabase(fixture.path);
    for (auto _ : state) benchmark::DoNotOptimize(pass(*db));
}

template <typename Pass>
void RunOnRaw(benchmark::State& state, Pass pass) {
    Fixture fixture(true);
    sqlite3* db = OpenRaw(fixture.path);
    for (auto _ : state) benchmark::DoNotOptimize(pass(db));
    sqlite3_close(db);
}

void BM_Walk_Layer(benchmark::State& state) {
    RunOnLayer(state, [](dao::Database& db) { return WalkPassLayer(db); });
}

void BM_Walk_Raw(benchmark::State& state) {
    RunOnRaw(state, [](sqlite3* db) { return WalkPassRaw(db); });
}

void BM_FindFirst_Layer(benchmark::State& state) {
    Fixture fixture(true);
    dao::Workspace workspace;
    auto db = workspace.OpenDatabase(fixture.path);
    auto rs = db->OpenRecordset("SELECT * FROM [Persona] ORDER BY [Id Persona]");
    for (auto _ : state) benchmark::DoNotOptimize(FindFirstPassLayer(*rs));
}

void BM_FindFirst_Raw(benchmark::State& state) {
    RunOnRaw(state, [](sqlite3* db) { return FindFirstPassRaw(db); });
}

void BM_OpenNew_Layer(benchmark::State& state) { RunOnLayer(state, OpenPassLayer); }

void BM_OpenNew_Raw(benchmark::State& state) { RunOnRaw(state, OpenPassRaw); }

// One line for a goal on memory: what the layer holds per row beyond what
// SQLite holds for the same work, at most `most` bytes.
void PrintMemoryGoal(const char* what, double perRow, double most, const char* why = "") {
    std::printf("Goal: %s at most %g %s per row beyond SQLite's%s (%+.1f): %s\n", what, most,
                most == 1 ? "byte" : "bytes", why, perRow, perRow <= most ? "met" : "NOT met");
}

long long PeakOfRawWalk(const QString& path) {
    sqlite3* db = OpenRaw(path);
    PeakMeter meter;
    benchmark::DoNotOptimize(WalkPassRaw(db, &meter));
    sqlite3_close(db);
    return meter.peak();
}

long long PeakOfLayerWalk(const QString& path, int type) {
    dao::Workspace workspace;
    auto db = workspace.OpenDatabase(path);
    PeakMeter meter;
    benchmark::DoNotOptimize(WalkPassLayer(*db, type, &meter));
    return meter.peak();
}

void PrintPeakMemory() {
    const Fixture fixture(true, kMemoryRows);
    const long long raw = PeakOfRawWalk(fixture.path);
    std::printf("\nPeak memory walking %d rows (heap growth during the walk):\n", kMemoryRows);
    std::printf("  %-14s %8.2f MB\n", "plain SQLite", double(raw) / 1e6);
    const std::pair<const char*, int> kinds[] = {{"forward-only", dao::dbOpenForwardOnly}, {"dynaset", dao::dbOpenDynaset}};
    double perRow[2] = {};
    for (int k = 0; k < 2; ++k) {
        const long long layer = PeakOfLayerWalk(fixture.path, kinds[k].second);
        perRow[k] = double(layer - raw) / kMemoryRows;
        std::printf("  %-14s %8.2f MB  (%+.1f bytes per row beyond SQLite's)\n", kinds[k].first, double(layer) / 1e6,
                    perRow[k]);
    }
    // What a forward-only record set holds does not grow with the rows: a
    // byte per row is room for its buffers alone, not for anything kept per row.
    PrintMemoryGoal("forward-only walk", perRow[0], 1, ", so nothing kept per row");
    PrintMemoryGoal("dynaset walk", perRow[1], 64);
}

// What the heap holds after a dynaset's finds, the record set still open,
// against SQLite reading the same pages: every key in order, then the rows found.
long long HeapAfterRawFinds(const QString& path) {
    sqlite3* db = OpenRaw(path);
    const long long start = HeapInUse();
    benchmark::DoNotOptimize(WalkPassRaw(db));
    benchmark::DoNotOptimize(FindFirstPassRaw(db, kMemoryRows));
    const long long held = HeapInUse() - start;
    sqlite3_close(db);
    return held;
}

long long HeapAfterLayerFinds(const QString& path) {
    dao::Workspace workspace;
    auto db = workspace.OpenDatabase(path);
    const long long start = HeapInUse();
    auto rs = db->OpenRecordset("SELECT * FROM [Persona] ORDER BY [Id Persona]");
    benchmark::DoNotOptimize(FindFirstPassLayer(*rs, kMemoryRows));
    return HeapInUse() - start;
}

void PrintMemoryAfterFinds() {
    const Fixture fixture(true, kMemoryRows);
    const long long raw = HeapAfterRawFinds(fixture.path);
    const long long layer = HeapAfterLayerFinds(fixture.path);
    std::printf("\nHeap held after %d FindFirst on a %d-row dynaset:\n", kFinds, kMemoryRows);
    std::printf("  %-14s %8.2f MB\n", "plain SQLite", double(raw) / 1e6);
    std::printf("  %-14s %8.2f MB  (%+.1f bytes per row beyond SQLite's)\n", "dynaset", double(layer) / 1e6,
                double(layer - raw) / kMemoryRows);
    PrintMemoryGoal("dynaset after the finds", double(layer - raw) / kMemoryRows, 64);
}

BENCHMARK(BM_Insert_Layer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Insert_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Walk_Layer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Walk_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindFirst_Layer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindFirst_Raw)->Unit(benchmark::kMillisecond);
// Rows of the table, and where the match sits in percent of them: early, middle, late.
void TextFindCases(benchmark::internal::Benchmark* b) {
    for (int rows : {1000, 10000, 100000})
        for (int percent : {1, 50, 99}) b->Args({rows, percent});
    b->ArgNames({"rows", "at%"})->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_FindText_Layer)->Apply(TextFindCases);
BENCHMARK(BM_FindText_Raw)->Apply(TextFindCases);
BENCHMARK(BM_OpenNew_Layer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenNew_Raw)->Unit(benchmark::kMillisecond);

// Prints the usual table, then layer/raw for each pair, on real and on CPU time.
class PairReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions the median stands for the case.
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            times_[NameOf(run)] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        // Walking, adding and finding are what every window does with its
        // records; opening texts never seen before is shown for what it costs.
        const auto isGoal = [](const std::string& c) { return c == "Walk" || c == "Insert" || c == "FindFirst"; };
        const auto isTextFind = [](const std::string& c) { return c.starts_with("FindText"); };
        std::printf("\nLayer / plain SQLite:\n");
        printRatios(isGoal, 1.5);
        // A find on a text column against plain SQLite's first match.
        printRatios(isTextFind, 3.0);
        std::printf("For information (no goal):\n");
        printRatios([&](const std::string& c) { return !isGoal(c) && !isTextFind(c); });
    }

    // The ratios of the cases picked, each against the goal when there is one.
    template <typename Pick>
    void printRatios(Pick pick, double goal = 0) const {
        for (const auto& [name, layer] : times_) {
            const auto cut = name.rfind("_Layer");
            if (cut == std::string::npos) continue;
            // The case, with its arguments: "FindText/rows:1000/at%:50".
            const std::string label = name.substr(3, cut - 3) + name.substr(cut + 6);
            if (!pick(label)) continue;
            const auto raw = times_.find(name.substr(0, cut) + "_Raw" + name.substr(cut + 6));
            if (raw == times_.end() || raw->second.real <= 0 || raw->second.cpu <= 0) continue;
            const double real = layer.real / raw->second.real;
            const double cpu = layer.cpu / raw->second.cpu;
            const std::string what = "  " + label;
            if (goal > 0) PrintAgainstGoal(what.c_str(), real, cpu, goal);
            else std::printf("%s: real %.2f, CPU %.2f\n", what.c_str(), real, cpu);
        }
    }

private:
    // The benchmark's name with its arguments, without the repetition's suffix.
    static std::string NameOf(const Run& run) {
        std::string name = run.run_name.function_name;
        if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
        return name;
    }

    struct Times {
        double real;
        double cpu;
    };
    std::map<std::string, Times> times_;
};

}  // namespace

int main(int argc, char** argv) {
    InitializeTakingTurns(argc, argv);
    PairReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A run limited to some cases (an instruction count of one pass) leaves the memory out.
    const std::string filter = benchmark::GetBenchmarkFilter();
    benchmark::Shutdown();
    if (filter.empty() || filter == "." || filter == "all") {
        PrintPeakMemory();
        PrintMemoryAfterFinds();
    }
    return 0;
}
