// One reading apportioned in "Calcolo e stampa " without printing: 500 units
// in ten staircases, one in five with a second meter, half of them with a
// stored commitment, three bands (the first committed), two fees, two
// invoices. Against raw SQLite doing the same writes in one transaction with
// prepared statements: the four deletes, the freeze of bands and fees, 500
// amounts, the type and the log row. The ratios of real and CPU time are
// printed at the end. Run with HYDROVA_SHARE_DIR naming the folder of the
// shipped databases (build/bin), as the tests do.
#include "data/frmDatabase.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "platform/dao/Workspace.h"
#include "reports/engine/Ripartizione.h"

#include "LetturaCinquecentoUnita.h"

#include "Ratios.h"
#include "ShippedDatabase.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

namespace {

using namespace reports::engine;

void BM_Reading_Engine(benchmark::State& state) {
    Fixture& f = Shared();
    data::frmDatabase& databases = data::DatabaseForm();
    databases.Wrk = std::make_shared<dao::Workspace>();
    databases.Db = databases.Wrk->OpenDatabase(f.path);
    Finestra finestra;
    Avanzamento avanzamento;
    const Opzioni opzioni{TipoOperazione::CalcoloEStampa, TipoRipartizione::Proporzionale, false, QStringLiteral("1")};
    for (auto _ : state) {
        const Risultato r = Ripartizione_Lettura(QStringLiteral("[Id Lettura] = 2"), opzioni, finestra, avanzamento);
        if (r.esito != Esito::Calcolata) state.SkipWithError("the reading was not computed");
        benchmark::DoNotOptimize(r.calcolo.LetturaCorrente.DaPagare);
    }
    databases.Db.reset();
    databases.Wrk.reset();
}

// The engine's writes with statements prepared once.
struct Raw {
    sqlite3* db = nullptr;
    std::vector<sqlite3_stmt*> deletes, freeze;
    sqlite3_stmt* amount = nullptr;
    sqlite3_stmt* type = nullptr;
    sqlite3_stmt* log = nullptr;

    explicit Raw(const QString& path) {
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        for (const char* table : {"Hyd_Lettura/Operazione", "Hyd_Lettura/Fascia", "Hyd_Lettura/Canone", "Hyd_Ripartizione"})
            deletes.push_back(Prepare(std::string("DELETE FROM [") + table + "] WHERE [Id Lettura] = ?1"));
        freeze.push_back(Prepare(
            "INSERT INTO [Hyd_Lettura/Fascia] ([Id Lettura], [Id Fascia], Progressivo, Fascia, [Costo fascia], "
            "[Richiesta di impegno], [Impegno minimo], Coefficiente, SysUtente, SysDataOra) SELECT ?1, [Id Fascia], "
            "Progressivo, Fascia, [Costo fascia], [Richiesta di impegno], [Impegno minimo], Coefficiente, SysUtente, "
            "SysDataOra FROM Hyd_Fascia WHERE [Id Fornitore] = ?2 ORDER BY Progressivo"));
        freeze.push_back(Prepare(
            "INSERT INTO [Hyd_Lettura/Canone] ([Id Lettura], [Id Canone], Progressivo, Canone, [Costo canone], "
            "SysUtente, SysDataOra) SELECT ?1, [Id Canone], Progressivo, Canone, [Costo canone], SysUtente, SysDataOra "
            "FROM Hyd_Canone WHERE [Id Fornitore] = ?2 ORDER BY Progressivo"));
        amount = Prepare("INSERT INTO [Hyd_Ripartizione] ([Id Lettura], [Id Unità immobiliare], Importo, SysUtente, "
                         "SysDataOra) VALUES (?1, ?2, ?3, 'admin', datetime('now'))");
        type = Prepare("UPDATE Hyd_Lettura SET [Id Tipo ripartizione] = ?2 WHERE [Id Lettura] = ?1");
        log = Prepare("INSERT INTO [Hyd_Lettura/Operazione] ([Id Lettura], Progressivo, Operazione, Data, SysUtente, "
                      "SysDataOra) VALUES (?1, 1, 'Differenza ripartita in proporzione', datetime('now'), 'admin', "
                      "datetime('now'))");
    }
    ~Raw() {
        for (sqlite3_stmt* s : deletes) sqlite3_finalize(s);
        for (sqlite3_stmt* s : freeze) sqlite3_finalize(s);
        for (sqlite3_stmt* s : {amount, type, log}) sqlite3_finalize(s);
        sqlite3_close(db);
    }
    sqlite3_stmt* Prepare(const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s: %s\n", sql.c_str(), sqlite3_errmsg(db));
            std::exit(1);
        }
        return stmt;
    }
    static void Run(sqlite3_stmt* stmt, std::initializer_list<double> values) {
        int index = 0;
        for (double value : values) sqlite3_bind_double(stmt, ++index, value);
        sqlite3_step(stmt);
        sqlite3_reset(stmt);
    }
    void Reading() {
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (sqlite3_stmt* s : deletes) Run(s, {2});
        for (sqlite3_stmt* s : freeze) Run(s, {2, 1});
        for (int u = 1; u <= kUnits; ++u) Run(amount, {2, double(u), 40.0 + u % 90});
        Run(type, {2, 1});
        Run(log, {2});
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
};

void BM_Reading_Raw(benchmark::State& state) {
    Raw raw(Shared().path);
    for (auto _ : state) raw.Reading();
}

BENCHMARK(BM_Reading_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reading_Raw)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double raw = Seconds()["Reading_Raw"], rawCpu = CpuSeconds()["Reading_Raw"];
    if (raw > 0 && rawCpu > 0)
        std::printf("One reading of %d units, \"Calcolo e stampa \" without printing / the same writes in raw SQLite:"
                    " real time %.2f, CPU time %.2f (goal <= 3)\n",
                    kUnits, Seconds()["Reading_Engine"] / raw, CpuSeconds()["Reading_Engine"] / rawCpu);
    benchmark::Shutdown();
    return 0;
}
