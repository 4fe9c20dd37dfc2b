// The unit meters window rebuilding the grid of a staircase of 100 units, each
// with a meter and its owners (two for every third unit): each iteration moves
// to the other staircase of the same size and back, so the grid is rebuilt
// twice (its Interno drop-down list, the meters, then the owners of the whole
// staircase). The reference reads the drop-down list's units and then the same
// rows and owners with one plain SQLite query each, prepared once as the
// window's statements are, every column of the rows into the plain table
// model of a table shown in a window, each row as high as its owners' lines.
// The ratio per rebuild is printed at the end.
#include "PlainRows.h"
#include "PlainSqlite.h"
#include "Ratios.h"
#include "data/ui/MainForm.h"
#include "data/ui/RecordCommands.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "registry/state/CurrentIds.h"
#include "support/ProgramDatabase.h"
#include "support/TempHome.h"
#include "water/setup/frmHydMisuratore.h"

#include <QApplication>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <utility>
#include <vector>

namespace {

constexpr int kUnits = 100;

struct Condominium {
    ProgramDatabase database;
    QString condominio;
    QString first;

    Condominium() {
        sqlite3* handle = database.db().connection().handle();
        sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr);
        condominio = database.addCondominio(database.addAdministrator(1, QStringLiteral("Rossi")), QStringLiteral("C01"));
        const QString building = database.addPalazzina(condominio, QStringLiteral("A"));
        for (const char* code : {"A", "B"}) {
            const QString staircase = database.addScala(building, QString::fromUtf8(code));
            if (first.isEmpty()) first = staircase;
            for (int u = 1; u <= kUnits; ++u) addUnit(staircase, u);
        }
        sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
    }

    void addUnit(const QString& staircase, int code) {
        const QString unit = database.addUnit(staircase, code);
        database.insert(QStringLiteral("Hyd_Misuratore"), {QStringLiteral("Id Unità immobiliare"), QStringLiteral("Matricola")},
                        {dao::Variant(unit.toInt()), dao::Variant(QStringLiteral("M%1").arg(unit))});
        const int owners = code % 3 == 0 ? 2 : 1;
        for (int o = 0; o < owners; ++o) {
            const QString person = database.addPerson(condominio, unit.toInt() * 2 + o, QStringLiteral("Persona %1").arg(unit),
                                                      QString::number(o));
            database.addTie(unit, person, true, false, dao::Variant(100.0 / owners - o));
        }
    }
};

Condominium& Shared() {
    static Condominium condominium;
    return condominium;
}

void BM_Rebuild_Layer(benchmark::State& state) {
    Condominium& c = Shared();
    registry::frmAnaCondominio().IdCondominio = c.condominio;
    water::setup::frmHydMisuratore window;
    data::frmMain().ShowChild(window);
    window.Form_Activate();
    for (auto _ : state) {
        data::RecMoveNext(window);
        data::RecMovePrevious(window);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}

// The rows of the grid with their owners, largest share first, in one statement.
const char* const kRawQuery =
    "SELECT m.*, u.[Interno],"
    " (SELECT group_concat(n, char(13, 10)) FROM (SELECT coalesce(a.[Nominativo], a.[Cognome] || ' ' || a.[Nome]) AS n"
    "   FROM [Ana_Proprietario] o JOIN [Ana_Anagrafica] a ON o.[Id Anagrafica] = a.[Id Anagrafica]"
    "   WHERE o.[Id Unità immobiliare] = u.[Id Unità immobiliare] AND o.[Proprietario] <> 0"
    "   AND (o.[Data di inizio] IS NULL OR o.[Data di inizio] <= datetime('now', 'localtime'))"
    "   AND (o.[Data di fine] IS NULL OR o.[Data di fine] >= date('now', 'localtime'))"
    "   ORDER BY o.[Percentuale di possesso] DESC))"
    " FROM [Ana_Unità immobiliare] u JOIN [Hyd_Misuratore] m ON u.[Id Unità immobiliare] = m.[Id Unità immobiliare]"
    " WHERE u.[Id Scala] = ?1 ORDER BY u.[Progressivo]";

// The staircase's units for the Interno drop-down list, which the window reads again at every rebuild.
const char* const kRawInterni =
    "SELECT [Id Unità immobiliare], [Interno] FROM [Ana_Unità immobiliare] WHERE [Id Scala] = ?1 ORDER BY [Progressivo]";

// One rebuild: the drop-down list's units, kept as its rows, then the grid's rows.
void BM_Rebuild_Raw(benchmark::State& state) {
    Condominium& c = Shared();
    const PlainDatabase db(c.database.path(), SQLITE_OPEN_READONLY);
    AddTextCollation(db);
    PlainStatement query(db, kRawQuery);
    PlainStatement interni(db, kRawInterni);
    std::vector<std::pair<qint64, QString>> list;
    PlainGridWindow grid;
    for (auto _ : state) {
        {
            const PlainStatement::Run units = interni.run();
            sqlite3_bind_int64(units, 1, c.first.toLongLong());
            list.clear();
            while (sqlite3_step(units) == SQLITE_ROW)
                list.emplace_back(sqlite3_column_int64(units, 0),
                                  QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(units, 1))));
        }
        {
            const PlainStatement::Run rows = query.run();
            sqlite3_bind_int64(rows, 1, c.first.toLongLong());
            grid.rows.Fill(rows);
        }
        grid.FitRowsToLines(grid.rows.columnCount() - 1);
        benchmark::DoNotOptimize(list.data());
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_Rebuild_Layer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rebuild_Raw)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("HYDROVA_SHARE_DIR", HYDROVA_SHIPPED_DIR);
    TempHome home;  // the window keeps its placement in the settings
    QApplication app(argc, argv);
    InitializeTakingTurns(argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The layer's benchmark rebuilds the grid twice.
    if (const RealCpu rebuild = RatioOf("Rebuild_Layer", "Rebuild_Raw")) {
        const std::string what = "unit meters grid of a " + std::to_string(kUnits) +
                                 "-unit staircase with owners, one rebuild / one plain SQLite query";
        PrintAgainstGoal(what.c_str(), rebuild.real / 2, rebuild.cpu / 2, 3.0);
    }
    benchmark::Shutdown();
    return 0;
}
