// One DORVA5 condominium imported whole by the import's steps (staircases of
// 200 units, 3 millesimal tables, an owner for every unit and a tenant for
// every other one, the water supplier and the general meter serving every
// staircase) against plain SQLite inserting the same rows into the same
// schema; each side in one transaction, at 1,000 units ten times over and at
// 10,000 units once per repetition. The ratios and the cost per unit are
// printed at the end: a cost per unit that grows with the size is a fault.
#include "import/steps/Dorva5.h"
#include "support/ArchiveFixture.h"
#include "LayerRatios.h"
#include "Inserimenti.h"
#include "ProgramRun.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>


namespace {

// Unit n, counted from 1, lies in staircase (n - 1) / 200, so 1,000 units make 5 staircases and
// 10,000 make 50. Archivio and Raw share this number; otherwise the two sides would build
// different condominiums.
constexpr int kPerScala = 200;
// Keeps the codes to one capital letter: 25 staircases run from A to Y before the next building
// starts. At 200 units each a building holds 5,000, so 10,000 units fill buildings A and B.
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
        // The building has to be added before the staircase, which goes to palazzine.last(). Unit
        // 5,001 gives scala 25, so building B is appended and then its staircase A; unit 201 gives
        // scala 1 and only adds staircase B to building A.
        if (scala % kScalePerPalazzina == 0 && (n - 1) % kPerScala == 0)
            palazzine.append({.Codice = QChar('A' + scala / kScalePerPalazzina)});
        if ((n - 1) % kPerScala == 0) palazzine.last().Scale.append({.Codice = QChar('A' + scala % kScalePerPalazzina)});
        archive_fixture::UnitaD5 u{.Interno = QString::number(n), .Proprietario = {.Nominativo = Proprietario(n)}};
        if (HaInquilino(n)) u.Inquilino = archive_fixture::Persona{.Nominativo = Inquilino(n)};
        // Raw writes 0.1, 0.2 and 0.3 for these three values; a change here needs the matching
        // change there.
        u.Millesimi = {1000, 2000, 3000};
        palazzine.last().Scale.last().Unita.append(u);
    }
    c.Palazzine = palazzine;
    const QString root = dir.filePath("DORVA5");
    archive_fixture::Write(root, archive_fixture::Dorva5{.Condomini = {c}});
    return root;
}

void BM_Dorva5_Layer(benchmark::State& state) {
    import_bench::MisuraImportazione(state, imports::Tipo::Dorva5, "Ana_Proprietario", Archivio, imports::dorva5::Passi);
}

// The water supplier "ACEA" (unless the registry knows it), its tie to the
// condominium and its water record unless they are there, its default fees and
// bands, the condominium's general meter of that supplier unless it has one,
// and that meter's link to every staircase it does not serve yet.
void AcquaDelCondominio(import_bench::Inserimenti& ins, sqlite3_int64 condominio) {
    sqlite3_stmt* trova = ins.Prepara("SELECT [Id Fornitore] FROM Ana_Fornitore WHERE [Ragione sociale] = 'ACEA' "
                                      "ORDER BY [Id Fornitore]");
    // Zero stands for not found. The column has to be read before the reset, after which the row
    // is gone.
    sqlite3_int64 fornitore = sqlite3_step(trova) == SQLITE_ROW ? sqlite3_column_int64(trova, 0) : 0;
    sqlite3_reset(trova);
    // MAX without a GROUP BY gives one row even on an empty table, so the insert adds exactly one
    // supplier: with code 1 in an empty table, otherwise with the highest code plus one.
    if (fornitore == 0)
        fornitore = ins.Esegui(ins.Prepara("INSERT INTO Ana_Fornitore ([Codice fornitore], Fornitore, [Ragione sociale], "
                                           "SysUtente, SysDataOra) SELECT coalesce(MAX([Codice fornitore]), 0) + 1, "
                                           "'ACEA', 'ACEA', 'admin', datetime('now', 'localtime') FROM Ana_Fornitore"));
    // Binds the supplier to the last of `legati` parameters and the condominium to those before
    // it: with 2, ?1 is the condominium and ?2 the supplier; with 1, ?1 is the supplier. The key
    // from Esegui is dropped, since an insert whose NOT EXISTS finds a row adds nothing and the
    // key would be an earlier row's.
    const auto perFornitore = [&](const char* sql, int legati) {
        sqlite3_stmt* s = ins.Prepara(sql);
        for (int n = 1; n <= legati; ++n) sqlite3_bind_int64(s, n, n == legati ? fornitore : condominio);
        ins.Esegui(s);
    };
    perFornitore("INSERT INTO [Ana_Fornitore/Condominio] ([Id Condominio], [Id Fornitore], SysUtente, SysDataOra) "
                 "SELECT ?1, ?2, 'admin', datetime('now', 'localtime') WHERE NOT EXISTS (SELECT * FROM "
                 "[Ana_Fornitore/Condominio] WHERE [Id Condominio] = ?1 AND [Id Fornitore] = ?2)",
                 2);
    perFornitore("INSERT INTO Hyd_Fornitore ([Id Fornitore], SysUtente, SysDataOra) SELECT ?1, 'admin', "
                 "datetime('now', 'localtime') WHERE NOT EXISTS (SELECT * FROM Hyd_Fornitore WHERE [Id Fornitore] = ?1)",
                 1);
    // The test is made fee by fee: a supplier that already has some of the default fees gets just
    // the missing ones.
    perFornitore("INSERT INTO Hyd_Canone (Progressivo, [Id Fornitore], Canone, [Costo canone], Nota) SELECT "
                 "d.Progressivo, ?1, d.Canone, d.[Costo canone], d.Nota FROM [Hyd_Canone (default)] AS d WHERE NOT "
                 "EXISTS (SELECT * FROM Hyd_Canone AS c WHERE c.[Id Fornitore] = ?1 AND c.Canone = d.Canone) "
                 "ORDER BY d.Progressivo",
                 1);
    perFornitore("INSERT INTO Hyd_Fascia ([Id Fornitore], Progressivo, Fascia, [Costo fascia], [Richiesta di impegno], "
                 "[Impegno minimo], Coefficiente, Nota) SELECT ?1, d.Progressivo, d.Fascia, d.[Costo fascia], "
                 "d.[Richiesta di impegno], d.[Impegno minimo], d.Coefficiente, d.Nota FROM [Hyd_Fascia (default)] AS d "
                 "WHERE NOT EXISTS (SELECT * FROM Hyd_Fascia AS f WHERE f.[Id Fornitore] = ?1 AND f.Fascia = d.Fascia) "
                 "ORDER BY d.Progressivo",
                 1);
    sqlite3_stmt* generale = ins.Prepara("SELECT [Id Misuratore generale] FROM [Hyd_Misuratore generale] WHERE "
                                         "[Id Condominio] = ?1 AND [Id Fornitore] = ?2 ORDER BY [Id Misuratore generale]");
    sqlite3_bind_int64(generale, 1, condominio);
    sqlite3_bind_int64(generale, 2, fornitore);
    sqlite3_int64 misuratore = sqlite3_step(generale) == SQLITE_ROW ? sqlite3_column_int64(generale, 0) : 0;
    sqlite3_reset(generale);
    if (misuratore == 0) {
        sqlite3_stmt* nuovo = ins.Prepara("INSERT INTO [Hyd_Misuratore generale] ([Id Condominio], [Id Fornitore], "
                                          "[Numero di cifre intere], SysUtente, SysDataOra) VALUES (?1, ?2, 4, 'admin', "
                                          "datetime('now', 'localtime'))");
        sqlite3_bind_int64(nuovo, 1, condominio);
        sqlite3_bind_int64(nuovo, 2, fornitore);
        misuratore = ins.Esegui(nuovo);
    }
    sqlite3_stmt* scale = ins.Prepara("INSERT INTO [Hyd_Misuratore generale/Scala] ([Id Scala], [Id Misuratore generale]) "
                                      "SELECT s.[Id Scala], ?1 FROM Ana_Palazzina p INNER JOIN Ana_Scala s ON "
                                      "p.[Id Palazzina] = s.[Id Palazzina] WHERE p.[Id Condominio] = ?2 AND NOT EXISTS "
                                      "(SELECT * FROM [Hyd_Misuratore generale/Scala] AS l WHERE l.[Id Misuratore "
                                      "generale] = ?1 AND l.[Id Scala] = s.[Id Scala])");
    sqlite3_bind_int64(scale, 1, misuratore);
    sqlite3_bind_int64(scale, 2, condominio);
    ins.Esegui(scale);
}

// The same rows, inserted with prepared statements.
void Raw(sqlite3* db, int units) {
    import_bench::Inserimenti ins(db, "SysD5Key");
    // One transaction spans the rows; without it SQLite would commit after each insert, and those
    // commits would be measured too.
    ins.Exec("BEGIN");
    const sqlite3_int64 condominio = ins.Condominio();
    // ?2 serves as code, as name and as the end of the key, so table A gets the key ABC/A. Prepara
    // puts the origin field in place of %1.
    sqlite3_stmt* tabella = ins.Prepara("INSERT INTO [Ana_Tabella millesimale] ([Id Condominio], [Codice tabella "
                                        "millesimale], [Tabella millesimale], %1) VALUES (?1, ?2, ?2, 'ABC/' || ?2)");
    sqlite3_int64 tabelle[3];
    for (int t = 0; t < 3; ++t) {
        sqlite3_bind_int64(tabella, 1, condominio);
        ins.Testo(tabella, 2, QByteArray(1, char('A' + t)));
        tabelle[t] = ins.Esegui(tabella);
    }
    sqlite3_stmt* millesimo = ins.Prepara("INSERT INTO Ana_Millesimo ([Id Unità immobiliare], [Id Tabella millesimale], "
                                          "Valore) VALUES (?1, ?2, ?3)");
    sqlite3_int64 idPalazzina = 0;
    sqlite3_int64 idScala = 0;
    QByteArray chiaveScala;
    for (int n = 1; n <= units; ++n) {
        const int s = (n - 1) / kPerScala;
        // True at units 1, 201, 401 and so on; the ids and the key set here hold until the next
        // staircase begins.
        if ((n - 1) % kPerScala == 0) {
            const QByteArray p(1, char('A' + s / kScalePerPalazzina));
            const QByteArray c(1, char('A' + s % kScalePerPalazzina));
            // The building's id must be there before its first staircase is inserted. Unit 5,001
            // has s = 25, which gives building B, staircase A and the key ABC/B/A.
            if (s % kScalePerPalazzina == 0) idPalazzina = ins.Palazzina(condominio, p);
            chiaveScala = "ABC/" + p + "/" + c;
            idScala = ins.Scala(idPalazzina, c, chiaveScala);
        }
        // The code restarts at 1 in each staircase while Interno goes on: unit 201 has code 1,
        // Interno 201 and the key ABC/A/B/1.
        const int codice = (n - 1) % kPerScala + 1;
        const sqlite3_int64 idUnita =
            ins.Unita(idScala, codice, QByteArray::number(n), chiaveScala + "/" + QByteArray::number(codice));
        for (int t = 0; t < 3; ++t) {
            sqlite3_bind_int64(millesimo, 1, idUnita);
            sqlite3_bind_int64(millesimo, 2, tabelle[t]);
            sqlite3_bind_double(millesimo, 3, (t + 1) * 0.1);
            ins.Esegui(millesimo);
        }
        // The owner is resident only where there is no tenant; otherwise the tenant is. The last
        // argument numbers the persons of a unit, 1 for the owner and 2 for the tenant.
        ins.Persona(condominio, idUnita, Proprietario(n), true, !HaInquilino(n), 1);
        if (HaInquilino(n)) ins.Persona(condominio, idUnita, Inquilino(n), false, true, 2);
        ins.Misuratore(idUnita);
    }
    // Comes after the loop because the general meter is linked to the staircases found in the
    // database at this moment.
    AcquaDelCondominio(ins, condominio);
    ins.Exec("COMMIT");
}

void BM_Dorva5_Raw(benchmark::State& state) { import_bench::MisuraSqlite(state, "Ana_Proprietario", Raw); }

}  // namespace

int main(int argc, char** argv) {
    // The report splits a name at its last '_': both sides share the group BM_Dorva5, and the
    // endings Layer and Raw tell the side. Another ending would leave the group without a ratio.
    RegisterSizes("BM_Dorva5_Layer", BM_Dorva5_Layer);
    RegisterSizes("BM_Dorva5_Raw", BM_Dorva5_Raw);
    return RunWithRatios(argc, argv, "DORVA5 units imported", "units");
}
