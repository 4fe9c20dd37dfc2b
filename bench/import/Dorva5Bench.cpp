// One DORVA5 condominium imported whole by the import's steps (staircases of
// 200 units, 3 millesimal tables, an owner for every unit and a tenant for
// every other one) against plain SQLite inserting the same rows into the same
// schema; each side in one transaction, at 1,000 and 10,000 units, one run
// each. The ratios and the cost per unit are printed at the end: a cost per
// unit that grows with the size is a fault.
#include "import/steps/Dorva5.h"
#include "support/ArchiveFixture.h"
#include "LayerRatios.h"
#include "ProgramRun.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>


namespace {

constexpr int kPerScala = 200;
constexpr int kScalePerPalazzina = 25;

QString Proprietario(int n) { return QStringLiteral("PROPRIETARIO %1").arg(n); }
QString Inquilino(int n) { return QStringLiteral("INQUILINO %1").arg(n); }
bool HaInquilino(int n) { return n % 2 == 0; }

// The archive of one condominium of `units` units.
QString Archivio(const QTemporaryDir& dir, int units) {
    archive_fixture::CondominioD5 c{.Codice = "ABC", .Denominazione = "Bench", .Tabelle = QStringList{"A", "B", "C"}};
    QList<archive_fixture::PalazzinaD5> palazzine;
    for (int n = 1; n <= units; ++n) {
        const int scala = (n - 1) / kPerScala;
        if (scala % kScalePerPalazzina == 0 && (n - 1) % kPerScala == 0)
            palazzine.append({.Codice = QChar('A' + scala / kScalePerPalazzina)});
        if ((n - 1) % kPerScala == 0) palazzine.last().Scale.append({.Codice = QChar('A' + scala % kScalePerPalazzina)});
        archive_fixture::UnitaD5 u{.Interno = QString::number(n), .Proprietario = {.Nominativo = Proprietario(n)}};
        if (HaInquilino(n)) u.Inquilino = archive_fixture::Persona{.Nominativo = Inquilino(n)};
        u.Millesimi = {1000, 2000, 3000};
        palazzine.last().Scale.last().Unita.append(u);
    }
    c.Palazzine = palazzine;
    const QString root = dir.filePath("DORVA5");
    archive_fixture::Write(root, archive_fixture::Dorva5{.Condomini = {c}});
    return root;
}

void BM_Dorva5_Layer(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        import_bench::Database database;
        QTemporaryDir dir;
        database.Programma();
        {
            import_bench::Importazione importazione(imports::Tipo::Dorva5, Archivio(dir, int(state.range(0))),
                                                    imports::dorva5::Passi());
            state.ResumeTiming();
            importazione.Esegui();
            state.PauseTiming();
        }
        database.ChiudiProgramma();
        state.ResumeTiming();
    }
}

// The same rows, inserted with prepared statements.
void Raw(sqlite3* db, int units) {
    const auto exec = [&](const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); };
    const auto prepare = [&](const char* sql) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        return s;
    };
    const auto run = [](sqlite3_stmt* s) {
        sqlite3_step(s);
        sqlite3_reset(s);
    };
    exec("BEGIN");
    exec("INSERT INTO Ana_Condominio ([Id Amministratore], [Codice condominio], SysD5Key, Condominio) VALUES (1, 'ABC', 'ABC', 'Bench')");
    const sqlite3_int64 condominio = sqlite3_last_insert_rowid(db);
    sqlite3_stmt* tabella = prepare("INSERT INTO [Ana_Tabella millesimale] ([Id Condominio], [Codice tabella millesimale], "
                                    "[Tabella millesimale], SysD5Key) VALUES (?1, ?2, ?2, 'ABC/' || ?2)");
    sqlite3_int64 tabelle[3];
    for (int t = 0; t < 3; ++t) {
        const char codice[2] = {char('A' + t), 0};
        sqlite3_bind_int64(tabella, 1, condominio);
        sqlite3_bind_text(tabella, 2, codice, 1, SQLITE_TRANSIENT);
        run(tabella);
        tabelle[t] = sqlite3_last_insert_rowid(db);
    }
    sqlite3_stmt* palazzina = prepare("INSERT INTO Ana_Palazzina ([Id Condominio], [Codice palazzina], Palazzina, SysD5Key) "
                                      "VALUES (?1, ?2, 'Palazzina ' || ?2, 'ABC/' || ?2)");
    sqlite3_stmt* scala = prepare("INSERT INTO Ana_Scala ([Id Palazzina], [Codice scala], Scala, SysD5Key) VALUES (?1, ?2, "
                                  "'Scala ' || ?2, ?3)");
    sqlite3_stmt* unita = prepare("INSERT INTO [Ana_Unità immobiliare] ([Id Scala], [Codice unità immobiliare], Progressivo, "
                                  "Interno, SysD5Key) VALUES (?1, ?2, ?2, ?3, ?4)");
    sqlite3_stmt* millesimo = prepare("INSERT INTO Ana_Millesimo ([Id Unità immobiliare], [Id Tabella millesimale], Valore) "
                                      "VALUES (?1, ?2, ?3)");
    sqlite3_stmt* persona = prepare("INSERT INTO Ana_Anagrafica ([Id Condominio], [Codice anagrafica], Nominativo, Cognome) "
                                    "VALUES (?1, ?2, ?3, ?3)");
    sqlite3_stmt* legame = prepare("INSERT INTO Ana_Proprietario ([Id Unità immobiliare], [Id Anagrafica], Proprietario, "
                                   "Residente, [Percentuale di possesso], [Codice proprietario]) VALUES (?1, ?2, ?3, ?4, 100, ?5)");
    sqlite3_stmt* misuratore = prepare("INSERT INTO Hyd_Misuratore ([Id Unità immobiliare], [Numero di cifre intere]) VALUES (?1, 4)");
    sqlite3_int64 idPalazzina = 0;
    sqlite3_int64 idScala = 0;
    int codicePersona = 0;
    QByteArray chiaveScala;
    for (int n = 1; n <= units; ++n) {
        const int s = (n - 1) / kPerScala;
        if ((n - 1) % kPerScala == 0) {
            const char p[2] = {char('A' + s / kScalePerPalazzina), 0};
            const char c[2] = {char('A' + s % kScalePerPalazzina), 0};
            if (s % kScalePerPalazzina == 0) {
                sqlite3_bind_int64(palazzina, 1, condominio);
                sqlite3_bind_text(palazzina, 2, p, 1, SQLITE_TRANSIENT);
                run(palazzina);
                idPalazzina = sqlite3_last_insert_rowid(db);
            }
            chiaveScala = QByteArray("ABC/") + p + "/" + c;
            sqlite3_bind_int64(scala, 1, idPalazzina);
            sqlite3_bind_text(scala, 2, c, 1, SQLITE_TRANSIENT);
            sqlite3_bind_text(scala, 3, chiaveScala.constData(), int(chiaveScala.size()), SQLITE_TRANSIENT);
            run(scala);
            idScala = sqlite3_last_insert_rowid(db);
        }
        const int codice = (n - 1) % kPerScala + 1;
        const QByteArray interno = QByteArray::number(n);
        const QByteArray chiave = chiaveScala + "/" + QByteArray::number(codice);
        sqlite3_bind_int64(unita, 1, idScala);
        sqlite3_bind_int(unita, 2, codice);
        sqlite3_bind_text(unita, 3, interno.constData(), int(interno.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(unita, 4, chiave.constData(), int(chiave.size()), SQLITE_TRANSIENT);
        run(unita);
        const sqlite3_int64 idUnita = sqlite3_last_insert_rowid(db);
        for (int t = 0; t < 3; ++t) {
            sqlite3_bind_int64(millesimo, 1, idUnita);
            sqlite3_bind_int64(millesimo, 2, tabelle[t]);
            sqlite3_bind_double(millesimo, 3, (t + 1) * 0.1);
            run(millesimo);
        }
        const auto tie = [&](const QString& nome, bool proprietario, bool residente, int codiceLegame) {
            const QByteArray testo = nome.toUtf8();
            sqlite3_bind_int64(persona, 1, condominio);
            sqlite3_bind_int(persona, 2, ++codicePersona);
            sqlite3_bind_text(persona, 3, testo.constData(), int(testo.size()), SQLITE_TRANSIENT);
            run(persona);
            sqlite3_bind_int64(legame, 1, idUnita);
            sqlite3_bind_int64(legame, 2, sqlite3_last_insert_rowid(db));
            sqlite3_bind_int(legame, 3, proprietario ? -1 : 0);
            sqlite3_bind_int(legame, 4, residente ? -1 : 0);
            sqlite3_bind_int(legame, 5, codiceLegame);
            run(legame);
        };
        tie(Proprietario(n), true, !HaInquilino(n), 1);
        if (HaInquilino(n)) tie(Inquilino(n), false, true, 2);
        sqlite3_bind_int64(misuratore, 1, idUnita);
        run(misuratore);
    }
    for (sqlite3_stmt* s : {tabella, palazzina, scala, unita, millesimo, persona, legame, misuratore}) sqlite3_finalize(s);
    exec("COMMIT");
}

void BM_Dorva5_Raw(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        import_bench::Database database;
        sqlite3* db = database.Sqlite();
        state.ResumeTiming();
        Raw(db, int(state.range(0)));
        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
}

BENCHMARK(BM_Dorva5_Layer)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dorva5_Raw)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWithRatios(argc, argv, "DORVA5 units imported", "units"); }
