// The millesimal values window over a condominium of 5,000 units in 50
// staircases (10 buildings of 5), every unit with an owner and a value in the
// picked table: one pass moves through every staircase, each move reloading
// the grid (units, owners, values, the column's format) and the three totals.
// The reference reads the same rows with plain SQLite statements prepared once,
// the units of a staircase with their owners and values in one join, every
// column into the plain table model of a table shown in a window, each row as
// high as its owners' lines (staircases in id order: the text collation is the
// program's own).
// The ratio is printed at the end.
#include "PlainRows.h"
#include "PlainSqlite.h"
#include "Ratios.h"
#include "data/ui/MainForm.h"
#include "data/ui/RecordCommands.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "registry/millesimal/frmAnaMillesimi.h"
#include "registry/state/CurrentIds.h"
#include "support/ProgramDatabase.h"
#include "support/TempHome.h"

#include <QApplication>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

namespace {

// Together these make 10 x 5 x 100 = 5,000 units in 50 staircases. Buildings and staircases are
// named by single letters counted up from 'A', so up to 26 of either stay within the alphabet.
constexpr int kBuildings = 10;
constexpr int kStaircases = 5;  // per building
constexpr int kUnits = 100;     // per staircase

struct Condominium {
    ProgramDatabase database;
    QString condominio;
    QString table;

    // Fills the database from the top down, because each row stores the id of its parent:
    // condominium, then the table of values, then buildings, staircases and units. The ids come
    // back as strings and are turned into integers where a row refers to them. The BEGIN and
    // COMMIT around it all matter for the set-up time: outside a transaction SQLite commits each
    // statement by itself, and there are four calls for each of the 5,000 units.
    Condominium() {
        sqlite3* handle = database.db().connection().handle();
        sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr);
        condominio = database.addCondominio(database.addAdministrator(1, QStringLiteral("Rossi")), QStringLiteral("C01"));
        table = database.insert(QStringLiteral("Ana_Tabella millesimale"),
                                {QStringLiteral("Id Condominio"), QStringLiteral("Codice tabella millesimale"),
                                 QStringLiteral("Tabella millesimale")},
                                {dao::Variant(condominio.toInt()), dao::Variant(QStringLiteral("G")),
                                 dao::Variant(QStringLiteral("Generale"))});
        for (int b = 0; b < kBuildings; ++b) {
            const QString building = database.addPalazzina(condominio, QString(QChar('A' + b)));
            for (int s = 0; s < kStaircases; ++s) {
                const QString staircase = database.addScala(building, QString(QChar('A' + s)));
                for (int u = 1; u <= kUnits; ++u) addUnit(staircase, u);
            }
        }
        sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
    }

    // Gives the unit one owner with the whole share and one value in the table. Codes 1 to 100
    // give values from 0.125 to 12.5, so a staircase adds up to 5,050 x 0.125 = 631.25, a building
    // to 3,156.25 and the condominium to 31,562.5. Eighths are exact in binary, so these sums
    // carry no rounding. The -1 marks the person as an owner and passes the `<> 0` test in the
    // reference's query.
    void addUnit(const QString& staircase, int code) {
        const QString unit = database.addUnit(staircase, code);
        const QString person = database.insert(QStringLiteral("Ana_Anagrafica"),
                                               {QStringLiteral("Id Condominio"), QStringLiteral("Nominativo")},
                                               {dao::Variant(condominio.toInt()), dao::Variant(QStringLiteral("Persona %1").arg(unit))});
        database.insert(QStringLiteral("Ana_Proprietario"),
                        {QStringLiteral("Id Unità immobiliare"), QStringLiteral("Id Anagrafica"),
                         QStringLiteral("Proprietario"), QStringLiteral("Percentuale di possesso")},
                        {dao::Variant(unit.toInt()), dao::Variant(person.toInt()), dao::Variant(-1), dao::Variant(100.0)});
        database.insert(QStringLiteral("Ana_Millesimo"),
                        {QStringLiteral("Id Unità immobiliare"), QStringLiteral("Id Tabella millesimale"), QStringLiteral("Valore")},
                        {dao::Variant(unit.toInt()), dao::Variant(table.toInt()), dao::Variant(code * 0.125)});
    }
};

// Built on the first call, by whichever benchmark gets there first, and kept until the program
// ends. Both sides therefore read the same rows, and repeated runs of a benchmark function don't
// fill the database again. Both call it ahead of their timed loop.
Condominium& Shared() {
    static Condominium condominium;
    return condominium;
}

// The window is made, shown and given its table before the loop, so that only the moves between
// staircases are timed.
void BM_Staircases_Layer(benchmark::State& state) {
    Condominium& c = Shared();
    registry::frmAnaCondominio().IdCondominio = c.condominio;
    registry::windows::frmAnaMillesimi window;
    data::frmMain().ShowChild(window);
    window.Form_Activate();
    window.SelectTabella(c.table);
    for (auto _ : state) {
        // The move to the first staircase counts as one of the 50, so the inner loop starts at 1
        // and makes the other 49. It also brings the window back from the last staircase, where
        // the previous iteration left it.
        data::RecMoveFirst(window);
        for (int s = 1; s < kBuildings * kStaircases; ++s) data::RecMoveNext(window);
    }
    // Items are staircases, 50 to an iteration, counted alike on both sides so that their rates
    // can be compared.
    state.SetItemsProcessed(state.iterations() * kBuildings * kStaircases);
}

struct Statement : PlainStatement {
    using PlainStatement::PlainStatement;
    // Binds the ids, steps through every row and reads its first column.
    double read(std::initializer_list<sqlite3_int64> ids) {
        const Run rows = run();
        int i = 0;
        // SQLite numbers parameters from 1, hence the increment before use: {staircase, table}
        // binds the staircase to ?1 and the table to ?2.
        for (sqlite3_int64 id : ids) sqlite3_bind_int64(rows, ++i, id);
        // A Sum over no rows still returns one row holding NULL, which sqlite3_column_double reads
        // as 0, so a staircase without values adds nothing.
        double sum = 0;
        while (sqlite3_step(rows) == SQLITE_ROW) sum += sqlite3_column_double(rows, 0);
        return sum;
    }
};

void BM_Staircases_Raw(benchmark::State& state) {
    Condominium& c = Shared();
    // A second connection to the same file, which sees the rows because the set-up has committed
    // them. It is declared ahead of the statements and so destroyed after them.
    const PlainDatabase db(c.database.path(), SQLITE_OPEN_READONLY);
    const sqlite3_int64 table = c.table.toLongLong();
    const sqlite3_int64 condominio = c.condominio.toLongLong();
    Statement staircases(db, "SELECT s.[Id Scala], s.[Id Palazzina] FROM [Ana_Palazzina] p JOIN [Ana_Scala] s ON "
                             "p.[Id Palazzina] = s.[Id Palazzina] WHERE p.[Id Condominio] = ?1 ORDER BY "
                             "p.[Id Palazzina], s.[Id Scala]");
    // The grid's rows: the units of the staircase, each with its owners (the
    // largest share first) and its value in the table, 0 where it has none.
    Statement units(db, "SELECT u.[Id Unità immobiliare], ?2, u.[Interno],"
                        " (SELECT group_concat(n, char(13, 10)) FROM (SELECT coalesce(a.[Nominativo],"
                        "   a.[Cognome] || ' ' || a.[Nome]) AS n"
                        "   FROM [Ana_Proprietario] o JOIN [Ana_Anagrafica] a ON o.[Id Anagrafica] = a.[Id Anagrafica]"
                        "   WHERE o.[Id Unità immobiliare] = u.[Id Unità immobiliare] AND o.[Proprietario] <> 0"
                        "   AND (o.[Data di inizio] IS NULL OR o.[Data di inizio] <= datetime('now', 'localtime'))"
                        "   AND (o.[Data di fine] IS NULL OR o.[Data di fine] >= date('now', 'localtime'))"
                        "   ORDER BY o.[Percentuale di possesso] DESC)),"
                        " coalesce(m.[Valore], 0) FROM [Ana_Unità immobiliare] u LEFT JOIN [Ana_Millesimo] m ON"
                        " m.[Id Unità immobiliare] = u.[Id Unità immobiliare] AND m.[Id Tabella millesimale] = ?2"
                        " WHERE u.[Id Scala] = ?1 ORDER BY u.[Progressivo]");
    Statement staircaseSum(db, "SELECT Sum(m.[Valore]) FROM [Ana_Unità immobiliare] u JOIN [Ana_Millesimo] m ON "
                               "u.[Id Unità immobiliare] = m.[Id Unità immobiliare] WHERE u.[Id Scala] = ?1 AND "
                               "m.[Id Tabella millesimale] = ?2");
    Statement buildingSum(db, "SELECT Sum(m.[Valore]) FROM ([Ana_Unità immobiliare] u JOIN [Ana_Millesimo] m ON "
                              "u.[Id Unità immobiliare] = m.[Id Unità immobiliare]) JOIN [Ana_Scala] s ON "
                              "s.[Id Scala] = u.[Id Scala] WHERE s.[Id Palazzina] = ?1 AND m.[Id Tabella millesimale] = ?2");
    // A unit knows only its staircase, so the total has to climb through staircase and building to
    // reach the condominium's id.
    Statement condominiumSum(db, "SELECT Sum(m.[Valore]) FROM (([Ana_Unità immobiliare] u JOIN [Ana_Millesimo] m ON "
                                 "u.[Id Unità immobiliare] = m.[Id Unità immobiliare]) JOIN [Ana_Scala] s ON "
                                 "s.[Id Scala] = u.[Id Scala]) JOIN [Ana_Palazzina] p ON p.[Id Palazzina] = s.[Id Palazzina] "
                                 "WHERE p.[Id Condominio] = ?1 AND m.[Id Tabella millesimale] = ?2");
    // One window serves all iterations; its rows are filled anew for each staircase.
    PlainGridWindow grid;
    for (auto _ : state) {
        // This statement stays open while the others run inside its loop, which SQLite allows on
        // one connection. Parameters are bound before the first step, since a statement in the
        // middle of its rows refuses new bindings.
        const PlainStatement::Run each = staircases.run();
        sqlite3_bind_int64(each, 1, condominio);
        while (sqlite3_step(each) == SQLITE_ROW) {
            const sqlite3_int64 staircase = sqlite3_column_int64(each, 0);
            const sqlite3_int64 building = sqlite3_column_int64(each, 1);
            {
                const PlainStatement::Run rows = units.run();
                sqlite3_bind_int64(rows, 1, staircase);
                // The one binding serves both uses of ?2: the grid's second column and the join
                // that picks the value.
                sqlite3_bind_int64(rows, 2, table);
                grid.rows.Fill(rows);
            }
            // Counting from 0, column 3 holds the owners' names, separated by line breaks.
            grid.FitRowsToLines(3);
            // All three totals are read again for each staircase, though the condominium's never
            // changes, because the window reloads them at each move. DoNotOptimize keeps the
            // otherwise unused result alive.
            benchmark::DoNotOptimize(staircaseSum.read({staircase, table}) + buildingSum.read({building, table}) +
                                     condominiumSum.read({condominio, table}));
        }
    }
    state.SetItemsProcessed(state.iterations() * kBuildings * kStaircases);
}

BENCHMARK(BM_Staircases_Layer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Staircases_Raw)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin when the QApplication is constructed, so this has to be set
    // before then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("HYDROVA_SHARE_DIR", HYDROVA_SHIPPED_DIR);
    TempHome home;  // the window keeps its placement in the settings
    QApplication app(argc, argv);
    InitializeTakingTurns(argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The names are those of the benchmark functions without their BM_ prefix, so renaming one
    // means changing it here too. Nothing is printed when no ratio is available, and the exit code
    // is 0 whatever the ratio.
    if (const RealCpu values = RatioOf("Staircases_Layer", "Staircases_Raw"))
        PrintAgainstGoal("values window of 5,000 units through every staircase / plain SQLite", values.real, values.cpu, 3.0);
    benchmark::Shutdown();
    return 0;
}
