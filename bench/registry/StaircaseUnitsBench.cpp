// The units-per-staircase editor over a condominium of 50 staircases of 400
// units with 2 ties each: opened on the first staircase (its grid loaded), and
// moved through every staircase (the grid, the units list and the header read
// again at each move); against a plain Qt window reading the same rows with the
// same queries through the C API and showing them in a combo and a table. The
// ratios are printed at the end.
#include "PlainRows.h"
#include "Ratios.h"
#include "RegistryWindows.h"
#include "data/ui/RecordCommands.h"
#include "registry/frmAnaUnitaImmobiliare.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QTableView>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kStaircases = 50;
constexpr int kUnits = 400;
constexpr int kTiesPerUnit = 2;
constexpr int kPersons = 1000;

using registry::windows::frmAnaUnitaImmobiliare;

// One condominium, its persons, its staircases in two buildings and their units tied to the persons.
struct Fixture : BenchDatabases {
    Fixture() {
        dao::Connection& c = connection();
        c.exec(QStringLiteral("BEGIN"));
        addCondominio();
        for (int i = 1; i <= kPersons; ++i)
            c.exec(QStringLiteral("INSERT INTO [Ana_Anagrafica] ([Id Condominio], [Codice anagrafica], [Cognome], [Nome], "
                                  "[Nominativo]) VALUES (1, %1, 'Cognome%1', 'Nome', 'Cognome%1 Nome')")
                       .arg(i));
        for (const char* code : {"A", "B"})
            c.exec(QStringLiteral("INSERT INTO [Ana_Palazzina] ([Id Condominio], [Codice palazzina], [Palazzina]) "
                                  "VALUES (1, '%1', 'Palazzina %1')")
                       .arg(QString::fromUtf8(code)));
        int unit = 0;
        for (int s = 0; s < kStaircases; ++s) {
            const QString code = QString(QChar(u'A' + s % 25));
            c.exec(QStringLiteral("INSERT INTO [Ana_Scala] ([Id Palazzina], [Codice scala], [Scala]) VALUES (%1, '%2', 'Scala %2')")
                       .arg(s / 25 + 1)
                       .arg(code));
            for (int u = 1; u <= kUnits; ++u) {
                c.exec(QStringLiteral("INSERT INTO [Ana_Unità immobiliare] ([Id Scala], [Codice unità immobiliare], [Interno], "
                                      "[Progressivo]) VALUES (%1, %2, '%2', %2)")
                           .arg(s + 1)
                           .arg(u));
                ++unit;
                for (int t = 0; t < kTiesPerUnit; ++t)
                    c.exec(QStringLiteral("INSERT INTO [Ana_Proprietario] ([Id Unità immobiliare], [Id Anagrafica], "
                                          "[Codice proprietario], [Proprietario], [Residente], [Percentuale di possesso]) "
                                          "VALUES (%1, %2, %3, -1, 0, 50)")
                               .arg(unit)
                               .arg((unit * kTiesPerUnit + t) % kPersons + 1)
                               .arg(t + 1));
            }
        }
        c.exec(QStringLiteral("COMMIT"));
        registry::frmAnaCondominio().IdCondominio = QStringLiteral("1");
    }
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

template <typename Work>
void WithEditor(Work work) {
    WithWindow<frmAnaUnitaImmobiliare>(
        QStringLiteral("frmAnaUnitaImmobiliare"),
        {{QStringLiteral("IdPalazzina"), QStringLiteral("*")}, {QStringLiteral("IdScala"), QStringLiteral("*")}}, work);
}

void BM_Open_Layer(benchmark::State& state) {
    Shared();
    for (auto _ : state) WithEditor([](frmAnaUnitaImmobiliare&) {});
}

void BM_Walk_Layer(benchmark::State& state) {
    Shared();
    for (auto _ : state)
        WithEditor([](frmAnaUnitaImmobiliare& window) {
            for (int i = 1; i < kStaircases; ++i) data::RecMoveNext(window);
        });
}

const char* const kRawRows =
    "SELECT U.[Id Scala], U.[Id Unità immobiliare], U.Interno, P.[Id Proprietario], P.[Id Anagrafica], A.Cognome, A.Nome, "
    "P.Proprietario, P.Residente, P.[Percentuale di possesso], P.[Data di inizio], P.[Data di fine] FROM (((Ana_Palazzina Pa "
    "JOIN Ana_Scala S ON Pa.[Id Palazzina] = S.[Id Palazzina]) JOIN [Ana_Unità immobiliare] U ON S.[Id Scala] = U.[Id Scala]) "
    "LEFT JOIN Ana_Proprietario P ON U.[Id Unità immobiliare] = P.[Id Unità immobiliare]) LEFT JOIN Ana_Anagrafica A ON "
    "A.[Id Anagrafica] = P.[Id Anagrafica] WHERE Pa.[Id Condominio] = 1 AND U.[Id Scala] = ?1 ORDER BY U.Progressivo, "
    "U.[Id Unità immobiliare], P.[Data di fine], P.Proprietario, P.[Percentuale di possesso] DESC, A.Cognome";


// The editor as a hand-written Qt window shows it: the staircases in a combo
// above the staircase's rows in a table.
struct PlainEditor {
    QWidget window;
    QComboBox* staircases = new QComboBox;
    QTableView* table = new QTableView;
    PlainRows rows;

    PlainEditor() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(staircases);
        layout->addWidget(table, 1);
        table->setModel(&rows);
        window.resize(800, 500);
    }
};

// What the editor reads and shows for the staircases it goes through: the
// staircases (into the combo) and the persons once, then per staircase its
// units list and its rows (into the table), the window shown on the first.
// The connection and its statements are made once, before the timed work, as
// the layer keeps the program's connection and its prepared statements from
// one opening to the next.
class Raw {
public:
    void Show(int staircases) {
        PlainEditor editor;
        FillStaircases(*editor.staircases);
        benchmark::DoNotOptimize(ReadAll(persons_));
        for (int s = 1; s <= staircases; ++s) {
            editor.staircases->setCurrentIndex(s - 1);
            benchmark::DoNotOptimize(ReadAll(units_, s));
            {
                const PlainStatement::Run run = rows_.run();
                sqlite3_bind_int64(run, 1, s);
                editor.rows.Fill(run);
            }
            if (s == 1) editor.window.show();
        }
    }

private:
    // Each staircase as its building and its name, keyed by its id.
    void FillStaircases(QComboBox& combo) {
        const PlainStatement::Run run = all_.run();
        int id = -1, building = -1, name = -1;
        for (int c = 0; c < sqlite3_column_count(run); ++c) {
            const QString column = QString::fromUtf8(sqlite3_column_name(run, c));
            if (column == QStringLiteral("Id Scala")) id = c;
            else if (column == QStringLiteral("Palazzina")) building = c;
            else if (column == QStringLiteral("Scala")) name = c;
        }
        const auto text = [&](int c) { return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(run, c))); };
        while (sqlite3_step(run) == SQLITE_ROW)
            combo.addItem(text(building) + QStringLiteral(" - ") + text(name), sqlite3_column_int64(run, id));
    }

    RawDatabase db_;
    PlainStatement all_{db_, "SELECT Pa.[Codice palazzina], Pa.Palazzina, S.* FROM Ana_Palazzina Pa JOIN Ana_Scala S ON "
                             "Pa.[Id Palazzina] = S.[Id Palazzina] WHERE Pa.[Id Condominio] = 1 ORDER BY "
                             "Pa.[Codice palazzina], S.[Codice scala]"};
    PlainStatement persons_{db_, "SELECT * FROM Ana_Anagrafica WHERE [Id Condominio] = 1 ORDER BY Nominativo"};
    PlainStatement units_{db_, "SELECT [Id Unità immobiliare], Interno FROM [Ana_Unità immobiliare] WHERE [Id Scala] = ?1 "
                               "ORDER BY Progressivo"};
    PlainStatement rows_{db_, kRawRows};
};

void BM_Open_Raw(benchmark::State& state) {
    Shared();
    Raw raw;
    for (auto _ : state) raw.Show(1);
}

void BM_Walk_Raw(benchmark::State& state) {
    Shared();
    Raw raw;
    for (auto _ : state) raw.Show(kStaircases);
}

BENCHMARK(BM_Open_Layer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Walk_Layer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Walk_Raw)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitializeTakingTurns(argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (const RealCpu open = RatioOf("Open_Layer", "Open_Raw"))
        PrintAgainstGoal("units editor opened on a staircase of 400 units (20,000 in the condominium) / plain Qt window",
                         open.real, open.cpu, 3.0);
    if (const RealCpu walk = RatioOf("Walk_Layer", "Walk_Raw"))
        std::printf("units editor moved through 50 such staircases / plain Qt window: real %.2f, CPU %.2f\n", walk.real,
                    walk.cpu);
    benchmark::Shutdown();
    return 0;
}
