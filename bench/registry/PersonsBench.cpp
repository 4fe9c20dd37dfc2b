// The persons window over 5,000 persons of one condominium, opened and moved
// to the last person (its list of ties read at each move), and the unit record
// over a staircase of 200 units with 3 ties each, moved through every unit
// (its owners grid loaded at each move); against plain SQLite reading the same
// rows with the same queries. The ratios are printed at the end.
#include "Ratios.h"
#include "RegistryWindows.h"
#include "data/ui/RecordCommands.h"
#include "registry/frmAnaAnagrafica.h"
#include "registry/frmAnaUnitaImmobiliareFull.h"

#include <QApplication>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kPersons = 5000;
constexpr int kUnits = 200;
constexpr int kTiesPerUnit = 3;

// Copies of the shipped databases as the program's, with one condominium,
// its persons, and a staircase of units tied to them.
struct Fixture : BenchDatabases {
    QString scala;

    Fixture() {
        dao::Connection& c = connection();
        c.exec(QStringLiteral("BEGIN"));
        c.exec(QStringLiteral("INSERT INTO [Ana_Amministratore] ([Codice amministratore], [Cognome], [Amministratore]) "
                              "VALUES (1, 'Rossi', 'Rossi')"));
        c.exec(QStringLiteral("INSERT INTO [Ana_Condominio] ([Id Amministratore], [Codice condominio], [Condominio], "
                              "[Indirizzo], [CAP], [Comune], [Provincia], [Stato]) VALUES (1, 'C01', 'Condominio Uno', "
                              "'Via Roma 1', '00100', 'Roma', 'RM', 'ITALIA')"));
        for (int i = 1; i <= kPersons; ++i)
            c.exec(QStringLiteral("INSERT INTO [Ana_Anagrafica] ([Id Condominio], [Codice anagrafica], [Cognome], [Nome], "
                                  "[Nominativo], [Indirizzo], [CAP], [Comune]) VALUES (1, %1, 'Cognome%1', 'Nome', "
                                  "'Cognome%1 Nome', 'Via Roma 1', '00100', 'Roma')")
                       .arg(i));
        c.exec(QStringLiteral("INSERT INTO [Ana_Palazzina] ([Id Condominio], [Codice palazzina], [Palazzina]) "
                              "VALUES (1, 'A', 'Palazzina A')"));
        c.exec(QStringLiteral("INSERT INTO [Ana_Scala] ([Id Palazzina], [Codice scala], [Scala]) VALUES (1, 'B', 'Scala B')"));
        for (int u = 1; u <= kUnits; ++u) {
            c.exec(QStringLiteral("INSERT INTO [Ana_Unità immobiliare] ([Id Scala], [Codice unità immobiliare], [Interno], "
                                  "[Progressivo]) VALUES (1, %1, 'AB%1', %1)")
                       .arg(u));
            for (int t = 0; t < kTiesPerUnit; ++t)
                c.exec(QStringLiteral("INSERT INTO [Ana_Proprietario] ([Id Unità immobiliare], [Id Anagrafica], "
                                      "[Codice proprietario], [Proprietario], [Residente], [Percentuale di possesso]) "
                                      "VALUES (%1, %2, %3, %4, 0, %5)")
                           .arg(u)
                           .arg((u - 1) * kTiesPerUnit + t + 1)
                           .arg(t + 1)
                           .arg(t == 2 ? 0 : -1)
                           .arg(t == 2 ? 100 : 50));
        }
        c.exec(QStringLiteral("COMMIT"));
        registry::frmAnaCondominio().IdCondominio = QStringLiteral("1");
        scala = QStringLiteral("1");
    }
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void BM_Persons_Layer(benchmark::State& state) {
    Shared();
    for (auto _ : state)
        WithWindow<registry::windows::frmAnaAnagrafica>(
            QStringLiteral("frmAnaAnagrafica"), {{QStringLiteral("IdAnagrafica"), QStringLiteral("*")}},
            [](registry::windows::frmAnaAnagrafica& window) { data::RecMoveLast(window); });
}

void BM_Units_Layer(benchmark::State& state) {
    const QString scala = Shared().scala;
    for (auto _ : state)
        WithWindow<registry::windows::frmAnaUnitaImmobiliareFull>(
            QStringLiteral("frmAnaUnitaImmobiliareFull"),
            {{QStringLiteral("IdScala"), scala}, {QStringLiteral("IdUnitaImmobiliare"), QStringLiteral("*")}},
            [](registry::windows::frmAnaUnitaImmobiliareFull& window) {
                for (int i = 1; i < kUnits; ++i) data::RecMoveNext(window);
            });
}

const char* const kRawTies =
    "SELECT P.[Id Unità immobiliare], U.[Id Scala], Pa.Palazzina, S.Scala, U.Interno, P.Proprietario, P.Residente, "
    "P.[Percentuale di possesso], P.[Data di inizio], P.[Data di fine] FROM Ana_Palazzina Pa JOIN Ana_Scala S ON "
    "Pa.[Id Palazzina] = S.[Id Palazzina] JOIN [Ana_Unità immobiliare] U ON S.[Id Scala] = U.[Id Scala] JOIN "
    "Ana_Proprietario P ON U.[Id Unità immobiliare] = P.[Id Unità immobiliare] WHERE Pa.[Id Condominio] = 1 AND "
    "P.[Id Anagrafica] = ?1 ORDER BY Pa.[Codice palazzina], S.[Codice scala], U.Progressivo";

const char* const kRawOwners =
    "SELECT P.*, A.Cognome, A.Nome FROM Ana_Anagrafica A JOIN Ana_Proprietario P ON A.[Id Anagrafica] = "
    "P.[Id Anagrafica] WHERE P.[Id Unità immobiliare] = ?1 ORDER BY P.[Data di fine], P.Proprietario, "
    "P.[Percentuale di possesso] DESC, A.Cognome, A.Nome";

void BM_Persons_Raw(benchmark::State& state) {
    Shared();
    sqlite3* db = OpenRaw();
    sqlite3_stmt* persons = nullptr;
    sqlite3_stmt* ties = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM Ana_Anagrafica WHERE [Id Condominio] = 1 ORDER BY Nominativo", -1, &persons, nullptr);
    sqlite3_prepare_v2(db, kRawTies, -1, &ties, nullptr);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadAll(persons));
        for (int person : {1, kPersons}) {
            sqlite3_bind_int(ties, 1, person);
            benchmark::DoNotOptimize(ReadAll(ties));
        }
    }
    sqlite3_finalize(persons);
    sqlite3_finalize(ties);
    sqlite3_close(db);
}

void BM_Units_Raw(benchmark::State& state) {
    Shared();
    sqlite3* db = OpenRaw();
    sqlite3_stmt* units = nullptr;
    sqlite3_stmt* owners = nullptr;
    sqlite3_prepare_v2(db, "SELECT Pa.Palazzina, S.Scala, U.* FROM Ana_Palazzina Pa JOIN Ana_Scala S ON Pa.[Id Palazzina] = "
                           "S.[Id Palazzina] JOIN [Ana_Unità immobiliare] U ON S.[Id Scala] = U.[Id Scala] WHERE "
                           "Pa.[Id Condominio] = 1 AND U.[Id Scala] = 1 ORDER BY U.Progressivo",
                       -1, &units, nullptr);
    sqlite3_prepare_v2(db, kRawOwners, -1, &owners, nullptr);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadAll(units));
        for (int unit = 1; unit <= kUnits; ++unit) {
            sqlite3_bind_int(owners, 1, unit);
            benchmark::DoNotOptimize(ReadAll(owners));
        }
    }
    sqlite3_finalize(units);
    sqlite3_finalize(owners);
    sqlite3_close(db);
}

BENCHMARK(BM_Persons_Layer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Persons_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Units_Layer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Units_Raw)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (const RealCpu persons = RatioOf("Persons_Layer", "Persons_Raw"))
        std::printf("persons window over 5,000 persons, opened and moved to the last: windows / plain SQLite = real "
                    "%.2f, CPU %.2f\n",
                    persons.real, persons.cpu);
    if (const RealCpu units = RatioOf("Units_Layer", "Units_Raw"))
        PrintAgainstGoal("unit record over 200 units with 3 ties each, moved through every unit: windows / plain SQLite",
                         units.real, units.cpu, 3.0);
    benchmark::Shutdown();
    return 0;
}
