// The new-condominium wizard's creation of 500 units (10 staircases of 50,
// each unit with its owner, a person of its own, and a meter), with the water
// supplier and a general meter serving every staircase, on a fresh copy of the
// shipped database each time. The reference makes the same look-ups and writes
// the same rows with plain SQLite prepared statements in one transaction. The
// ratio is printed at the end.
#include "PlainSqlite.h"
#include "Ratios.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "platform/dao/SqlFunctions.h"
#include "support/ProgramDatabase.h"
#include "support/TempHome.h"
#include "support/WizardInput.h"
#include "water/readings/WizardCreate.h"

#include <QCoreApplication>
#include <QDateTime>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kStaircases = 10;
constexpr int kUnitsPerStaircase = 50;

QString Code(int staircase) { return QString(QChar(u'A' + staircase)); }

water::NewCondominio Input() {
    std::vector<water::ScalaRow> scale;
    for (int s = 0; s < kStaircases; ++s) scale.push_back({QStringLiteral("A"), Code(s), kUnitsPerStaircase, true});
    return WizardInput(scale);
}

// Every unit with its meter, its owner and the owner's tie, and every staircase
// linked to the general meter.
bool Written(const ProgramDatabase& database) {
    const int units = kStaircases * kUnitsPerStaircase;
    return database.count(QStringLiteral("Hyd_Misuratore")) == units &&
           database.count(QStringLiteral("Ana_Anagrafica")) == units &&
           database.count(QStringLiteral("Ana_Proprietario")) == units &&
           database.count(QStringLiteral("Hyd_Misuratore generale/Scala")) == kStaircases;
}

void BM_Create_Layer(benchmark::State& state) {
    const water::NewCondominio what = Input();
    for (auto _ : state) {
        state.PauseTiming();
        auto database = std::make_unique<ProgramDatabase>();
        water::CreatedIds ids;
        state.ResumeTiming();
        const bool created = water::Wizard_AddNew(what, ids);
        state.PauseTiming();
        if (!created || !Written(*database))
            state.SkipWithError("the creation failed");
        database.reset();
        state.ResumeTiming();
    }
}

// One prepared statement, bound and stepped once per use; a statement that
// does not prepare stops the run with SQLite's message.
class Prepared {
public:
    Prepared(sqlite3* db, const char* sql) : db_(db), statement_(db, sql) {}

protected:
    // Binds the values, steps once and gives the first column of the row (0 for none).
    template <typename... Values>
    sqlite3_int64 step(const Values&... values) {
        const PlainStatement::Run run = statement_.run();
        int index = 0;
        (bind(run, ++index, values), ...);
        return sqlite3_step(run) == SQLITE_ROW ? sqlite3_column_int64(run, 0) : 0;
    }
    sqlite3* db_;

private:
    static void bind(sqlite3_stmt* s, int index, sqlite3_int64 value) { sqlite3_bind_int64(s, index, value); }
    static void bind(sqlite3_stmt* s, int index, int value) { sqlite3_bind_int64(s, index, value); }
    static void bind(sqlite3_stmt* s, int index, const char* text) { sqlite3_bind_text(s, index, text, -1, SQLITE_TRANSIENT); }
    static void bind(sqlite3_stmt* s, int index, const QByteArray& text) {
        sqlite3_bind_text(s, index, text.constData(), -1, SQLITE_TRANSIENT);
    }
    PlainStatement statement_;
};

// An insert: gives the new row's counter.
struct Insert : Prepared {
    using Prepared::Prepared;
    template <typename... Values>
    sqlite3_int64 run(const Values&... values) {
        step(values...);
        return sqlite3_last_insert_rowid(db_);
    }
};

// A look-up: the first column of its first row, 0 when there is none (a
// missing row, or a Null highest code).
struct Lookup : Prepared {
    using Prepared::Prepared;
    template <typename... Values>
    sqlite3_int64 run(const Values&... values) {
        return step(values...);
    }
};

// The same rows the wizard writes, each looked for first as the creation
// does (administrator by short name, building, staircase and unit by code,
// person by name in the condominium, owner tie, unit meter, supplier, its
// links and general meter), with the next codes read as the highest plus one,
// the supplier's default fees and bands copied and every staircase linked to
// the general meter; every row stamped with the user and the time.
void WriteRaw(sqlite3* db) {
    const QByteArray now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
    const char* const user = "admin";
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_int64 admin = Lookup(db, "SELECT [Id Amministratore] FROM [Ana_Amministratore] WHERE [Amministratore] = ? "
                                     "ORDER BY [Id Amministratore]").run("Rossi");
    if (admin == 0) {
        const auto code = Lookup(db, "SELECT MAX([Codice amministratore]) FROM [Ana_Amministratore]").run() + 1;
        admin = Insert(db, "INSERT INTO [Ana_Amministratore] ([Codice amministratore], [Amministratore], [Cognome], "
                           "[SysUtente], [SysDataOra]) VALUES (?, ?, ?, ?, ?)").run(code, "Rossi", "Rossi", user, now);
    }
    const auto condo = Insert(db, "INSERT INTO [Ana_Condominio] ([Id Amministratore], [Codice condominio], [Condominio], "
                                  "[Indirizzo], [Comune], [CAP], [Provincia], [Stato], [SysUtente], [SysDataOra]) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                           .run(admin, "C01", "Condominio Roma", "Via Roma 1", "Roma", "00100", "RM", "ITALIA", user, now);
    Lookup findBuilding(db, "SELECT [Id Palazzina] FROM [Ana_Palazzina] WHERE [Codice palazzina] = ? "
                            "AND [Id Condominio] = ? ORDER BY [Id Palazzina]");
    Insert building(db, "INSERT INTO [Ana_Palazzina] ([Id Condominio], [Codice palazzina], [Palazzina], [SysUtente], "
                        "[SysDataOra]) VALUES (?, ?, ?, ?, ?)");
    Lookup findScala(db, "SELECT [Id Scala] FROM [Ana_Scala] WHERE [Codice scala] = ? AND [Id Palazzina] = ? "
                         "ORDER BY [Id Scala]");
    Insert scala(db, "INSERT INTO [Ana_Scala] ([Id Palazzina], [Codice scala], [Scala], [SysUtente], [SysDataOra]) "
                     "VALUES (?, ?, ?, ?, ?)");
    Lookup findUnit(db, "SELECT [Id Unità immobiliare] FROM [Ana_Unità immobiliare] WHERE [Interno] = ? AND [Id Scala] = ? "
                        "ORDER BY [Id Unità immobiliare]");
    Insert unit(db, "INSERT INTO [Ana_Unità immobiliare] ([Id Scala], [Codice unità immobiliare], [Progressivo], "
                    "[Interno], [SysUtente], [SysDataOra]) VALUES (?, ?, ?, ?, ?, ?)");
    Lookup findPerson(db, "SELECT [Id Anagrafica] FROM [Ana_Anagrafica] WHERE [Cognome] = ? AND [Nome] Is Null "
                          "AND [Id Condominio] = ? ORDER BY [Id Anagrafica]");
    Lookup personCode(db, "SELECT MAX([Codice anagrafica]) FROM [Ana_Anagrafica] WHERE [Id Condominio] = ?");
    Insert person(db, "INSERT INTO [Ana_Anagrafica] ([Id Condominio], [Codice anagrafica], [Nominativo], [Cognome], "
                      "[Indirizzo], [Comune], [CAP], [Provincia], [Stato], [SysUtente], [SysDataOra]) "
                      "VALUES (?, ?, ?, ?, 'Via Roma 1', 'Roma', '00100', 'RM', 'ITALIA', ?, ?)");
    Lookup findTie(db, "SELECT [Id Proprietario] FROM [Ana_Proprietario] WHERE [Id Unità immobiliare] = ? "
                       "AND [Id Anagrafica] = ? ORDER BY [Id Proprietario]");
    Lookup tieCode(db, "SELECT MAX([Codice proprietario]) FROM [Ana_Proprietario] WHERE [Id Unità immobiliare] = ?");
    Insert tie(db, "INSERT INTO [Ana_Proprietario] ([Id Unità immobiliare], [Id Anagrafica], [Proprietario], [Residente], "
                   "[Percentuale di possesso], [Codice proprietario], [SysUtente], [SysDataOra]) "
                   "VALUES (?, ?, -1, -1, 100, ?, ?, ?)");
    Lookup findMeter(db, "SELECT [Id Misuratore] FROM [Hyd_Misuratore] WHERE [Id Unità immobiliare] = ?");
    Insert unitMeter(db, "INSERT INTO [Hyd_Misuratore] ([Id Unità immobiliare], [Numero di cifre intere], [SysUtente], "
                         "[SysDataOra]) VALUES (?, 4, ?, ?)");
    for (int s = 0; s < kStaircases; ++s) {
        auto idBuilding = findBuilding.run("A", condo);
        if (idBuilding == 0) idBuilding = building.run(condo, "A", "Palazzina A", user, now);
        const QByteArray code = Code(s).toUtf8();
        auto idScala = findScala.run(code, idBuilding);
        if (idScala == 0) idScala = scala.run(idBuilding, code, "Scala " + code, user, now);
        for (int interno = 1; interno <= kUnitsPerStaircase; ++interno) {
            const QByteArray number = QByteArray::number(interno);
            auto idUnit = findUnit.run(number, idScala);
            if (idUnit == 0) idUnit = unit.run(idScala, interno, interno, number, user, now);
            const QByteArray name = "Proprietario A" + code + number;
            auto idPerson = findPerson.run(name, condo);
            if (idPerson == 0) idPerson = person.run(condo, personCode.run(condo) + 1, name, name, user, now);
            if (findTie.run(idUnit, idPerson) == 0) tie.run(idUnit, idPerson, tieCode.run(idUnit) + 1, user, now);
            if (findMeter.run(idUnit) == 0) unitMeter.run(idUnit, user, now);
        }
    }
    auto supplier = Lookup(db, "SELECT [Id Fornitore] FROM [Ana_Fornitore] WHERE [Ragione sociale] = ? "
                               "ORDER BY [Id Fornitore]").run("ACEA");
    if (supplier == 0) {
        const auto code = Lookup(db, "SELECT MAX([Codice fornitore]) FROM [Ana_Fornitore]").run() + 1;
        supplier = Insert(db, "INSERT INTO [Ana_Fornitore] ([Codice fornitore], [Fornitore], [Ragione sociale], "
                              "[SysUtente], [SysDataOra]) VALUES (?, ?, ?, ?, ?)").run(code, "ACEA", "ACEA", user, now);
    }
    if (Lookup(db, "SELECT 1 FROM [Ana_Fornitore/Condominio] WHERE [Id Condominio] = ? AND [Id Fornitore] = ?")
            .run(condo, supplier) == 0)
        Insert(db, "INSERT INTO [Ana_Fornitore/Condominio] ([Id Condominio], [Id Fornitore], [SysUtente], [SysDataOra]) "
                   "VALUES (?, ?, ?, ?)").run(condo, supplier, user, now);
    if (Lookup(db, "SELECT 1 FROM [Hyd_Fornitore] WHERE [Id Fornitore] = ?").run(supplier) == 0)
        Insert(db, "INSERT INTO [Hyd_Fornitore] ([Id Fornitore], [SysUtente], [SysDataOra]) VALUES (?, ?, ?)")
            .run(supplier, user, now);
    Insert(db, "INSERT INTO Hyd_Canone (Progressivo, [Id Fornitore], Canone, [Costo canone], Nota) "
               "SELECT d.Progressivo, ?1, d.Canone, d.[Costo canone], d.Nota FROM [Hyd_Canone (default)] AS d "
               "WHERE NOT EXISTS (SELECT * FROM Hyd_Canone AS c WHERE c.[Id Fornitore] = ?1 AND c.Canone = d.Canone) "
               "ORDER BY d.Progressivo").run(supplier);
    Insert(db, "INSERT INTO Hyd_Fascia ([Id Fornitore], Progressivo, Fascia, [Costo fascia], [Richiesta di impegno], "
               "[Impegno minimo], Coefficiente, Nota) SELECT ?1, d.Progressivo, d.Fascia, d.[Costo fascia], "
               "d.[Richiesta di impegno], d.[Impegno minimo], d.Coefficiente, d.Nota FROM [Hyd_Fascia (default)] AS d "
               "WHERE NOT EXISTS (SELECT * FROM Hyd_Fascia AS f WHERE f.[Id Fornitore] = ?1 AND f.Fascia = d.Fascia) "
               "ORDER BY d.Progressivo").run(supplier);
    auto meter = Lookup(db, "SELECT [Id Misuratore generale] FROM [Hyd_Misuratore generale] WHERE [Id Condominio] = ? "
                            "AND [Id Fornitore] = ? ORDER BY [Id Misuratore generale]").run(condo, supplier);
    if (meter == 0)
        meter = Insert(db, "INSERT INTO [Hyd_Misuratore generale] ([Id Condominio], [Id Fornitore], "
                           "[Numero di cifre intere], [SysUtente], [SysDataOra]) VALUES (?, ?, 4, ?, ?)")
                    .run(condo, supplier, user, now);
    Insert(db, "INSERT INTO [Hyd_Misuratore generale/Scala] ([Id Scala], [Id Misuratore generale]) "
               "SELECT Ana_Scala.[Id Scala], ?1 FROM Ana_Palazzina INNER JOIN Ana_Scala "
               "ON Ana_Palazzina.[Id Palazzina] = Ana_Scala.[Id Palazzina] WHERE Ana_Palazzina.[Id Condominio] = ?2 "
               "AND NOT EXISTS (SELECT * FROM [Hyd_Misuratore generale/Scala] AS l "
               "WHERE l.[Id Misuratore generale] = ?1 AND l.[Id Scala] = Ana_Scala.[Id Scala])").run(meter, condo);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

void BM_Create_Raw(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto database = std::make_unique<ProgramDatabase>();
        sqlite3* db = OpenPlain(database->path(), SQLITE_OPEN_READWRITE);
        // The text columns are declared with the program's collation: any reader of the file needs it.
        dao::RegisterSqlFunctions(db);
        state.ResumeTiming();
        WriteRaw(db);
        state.PauseTiming();
        if (!Written(*database))
            state.SkipWithError("the plain inserts failed");
        sqlite3_close(db);
        database.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_Create_Layer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Create_Raw)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("HYDROVA_SHARE_DIR", HYDROVA_SHIPPED_DIR);
    TempHome home;
    QCoreApplication app(argc, argv);
    // A creation takes a few runs per turn only: more turns steady the medians.
    InitializeTakingTurns(argc, argv, 15);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (const RealCpu create = RatioOf("Create_Layer", "Create_Raw")) {
        const std::string what = "new condominium of " + std::to_string(kStaircases * kUnitsPerStaircase) +
                                 " units, the wizard's creation / plain SQLite look-ups and inserts";
        PrintAgainstGoal(what.c_str(), create.real, create.cpu, 3.0);
    }
    benchmark::Shutdown();
    return 0;
}
