// The new-condominium wizard's creation of 500 units (10 staircases of 50,
// each unit with its owner, a person of its own, and a meter), with the water
// supplier and a general meter serving every staircase, on a fresh copy of the
// shipped database each time. The reference writes the same rows with plain
// SQLite prepared inserts in one transaction. The ratio is printed at the end.
#include "Ratios.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "support/ProgramDatabase.h"
#include "support/TempHome.h"
#include "support/WizardInput.h"
#include "water/readings/WizardCreate.h"

#include <QCoreApplication>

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

void BM_Create_Layer(benchmark::State& state) {
    const water::NewCondominio what = Input();
    for (auto _ : state) {
        state.PauseTiming();
        auto database = std::make_unique<ProgramDatabase>();
        water::CreatedIds ids;
        state.ResumeTiming();
        const bool created = water::Wizard_AddNew(what, ids);
        state.PauseTiming();
        if (!created || database->count(QStringLiteral("Hyd_Misuratore")) != kStaircases * kUnitsPerStaircase)
            state.SkipWithError("the creation failed");
        database.reset();
        state.ResumeTiming();
    }
}

// One prepared statement, bound and stepped once per row.
class Insert {
public:
    Insert(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Insert() { sqlite3_finalize(stmt_); }
    Insert(const Insert&) = delete;
    Insert& operator=(const Insert&) = delete;

    template <typename... Values>
    sqlite3_int64 run(sqlite3* db, const Values&... values) {
        int index = 0;
        (bind(++index, values), ...);
        sqlite3_step(stmt_);
        sqlite3_reset(stmt_);
        return sqlite3_last_insert_rowid(db);
    }

private:
    void bind(int index, sqlite3_int64 value) { sqlite3_bind_int64(stmt_, index, value); }
    void bind(int index, int value) { sqlite3_bind_int64(stmt_, index, value); }
    void bind(int index, const char* text) { sqlite3_bind_text(stmt_, index, text, -1, SQLITE_TRANSIENT); }
    void bind(int index, const QByteArray& text) { sqlite3_bind_text(stmt_, index, text.constData(), -1, SQLITE_TRANSIENT); }
    sqlite3_stmt* stmt_ = nullptr;
};

void WriteRaw(sqlite3* db) {
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    const auto admin = Insert(db, "INSERT INTO [Ana_Amministratore] ([Codice amministratore], [Cognome], [Amministratore]) "
                                  "VALUES (?, ?, ?)").run(db, 1, "Rossi", "Rossi");
    const auto condo = Insert(db, "INSERT INTO [Ana_Condominio] ([Id Amministratore], [Codice condominio], [Condominio], "
                                  "[Indirizzo], [CAP], [Comune], [Provincia], [Stato]) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                           .run(db, admin, "C01", "Condominio Roma", "Via Roma 1", "00100", "Roma", "RM", "ITALIA");
    const auto building = Insert(db, "INSERT INTO [Ana_Palazzina] ([Id Condominio], [Codice palazzina]) VALUES (?, ?)")
                              .run(db, condo, "A");
    const auto supplier = Insert(db, "INSERT INTO [Ana_Fornitore] ([Ragione sociale]) VALUES (?)").run(db, "ACEA");
    Insert(db, "INSERT INTO [Ana_Fornitore/Condominio] ([Id Fornitore], [Id Condominio]) VALUES (?, ?)").run(db, supplier, condo);
    Insert(db, "INSERT INTO [Hyd_Fornitore] ([Id Fornitore]) VALUES (?)").run(db, supplier);
    const auto meter = Insert(db, "INSERT INTO [Hyd_Misuratore generale] ([Id Condominio], [Id Fornitore], "
                                  "[Numero di cifre intere]) VALUES (?, ?, 4)").run(db, condo, supplier);
    Insert scala(db, "INSERT INTO [Ana_Scala] ([Id Palazzina], [Codice scala]) VALUES (?, ?)");
    Insert link(db, "INSERT INTO [Hyd_Misuratore generale/Scala] ([Id Misuratore generale], [Id Scala]) VALUES (?, ?)");
    Insert unit(db, "INSERT INTO [Ana_Unità immobiliare] ([Id Scala], [Codice unità immobiliare], [Interno], "
                    "[Progressivo]) VALUES (?, ?, ?, ?)");
    Insert person(db, "INSERT INTO [Ana_Anagrafica] ([Id Condominio], [Codice anagrafica], [Cognome]) VALUES (?, ?, ?)");
    Insert tie(db, "INSERT INTO [Ana_Proprietario] ([Id Unità immobiliare], [Id Anagrafica], [Codice proprietario], "
                   "[Proprietario], [Residente], [Percentuale di possesso]) VALUES (?, ?, 1, -1, -1, 100)");
    Insert unitMeter(db, "INSERT INTO [Hyd_Misuratore] ([Id Unità immobiliare], [Numero di cifre intere]) VALUES (?, 4)");
    int code = 0;
    for (int s = 0; s < kStaircases; ++s) {
        const auto idScala = scala.run(db, building, Code(s).toUtf8());
        link.run(db, meter, idScala);
        for (int interno = 1; interno <= kUnitsPerStaircase; ++interno) {
            ++code;
            const auto idUnit = unit.run(db, idScala, code, QByteArray::number(interno), interno);
            const auto idPerson = person.run(db, condo, code, QStringLiteral("Proprietario A%1%2").arg(Code(s)).arg(interno).toUtf8());
            tie.run(db, idUnit, idPerson);
            unitMeter.run(db, idUnit);
        }
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

void BM_Create_Raw(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto database = std::make_unique<ProgramDatabase>();
        sqlite3* db = nullptr;
        sqlite3_open_v2(database->path().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        state.ResumeTiming();
        WriteRaw(db);
        state.PauseTiming();
        if (database->count(QStringLiteral("Hyd_Misuratore")) != kStaircases * kUnitsPerStaircase)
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
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (const RealCpu create = RatioOf("Create_Layer", "Create_Raw")) {
        const std::string what = "new condominium of " + std::to_string(kStaircases * kUnitsPerStaircase) +
                                 " units, the wizard's creation / plain SQLite inserts";
        PrintAgainstGoal(what.c_str(), create.real, create.cpu, 3.0);
    }
    benchmark::Shutdown();
    return 0;
}
