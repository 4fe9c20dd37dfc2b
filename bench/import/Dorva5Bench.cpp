// One DORVA5 condominium imported whole by the import's steps (staircases of
// 200 units, 3 millesimal tables, an owner for every unit and a tenant for
// every other one) against plain SQLite inserting the same rows into the same
// schema; each side in one transaction, at 1,000 and 10,000 units, one run
// each. The ratios and the cost per unit are printed at the end: a cost per
// unit that grows with the size is a fault.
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
    import_bench::MisuraImportazione(state, imports::Tipo::Dorva5, "Ana_Proprietario", Archivio, imports::dorva5::Passi);
}

// The same rows, inserted with prepared statements.
void Raw(sqlite3* db, int units) {
    import_bench::Inserimenti ins(db, "SysD5Key");
    ins.Exec("BEGIN");
    const sqlite3_int64 condominio = ins.Condominio();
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
        if ((n - 1) % kPerScala == 0) {
            const QByteArray p(1, char('A' + s / kScalePerPalazzina));
            const QByteArray c(1, char('A' + s % kScalePerPalazzina));
            if (s % kScalePerPalazzina == 0) idPalazzina = ins.Palazzina(condominio, p);
            chiaveScala = "ABC/" + p + "/" + c;
            idScala = ins.Scala(idPalazzina, c, chiaveScala);
        }
        const int codice = (n - 1) % kPerScala + 1;
        const sqlite3_int64 idUnita =
            ins.Unita(idScala, codice, QByteArray::number(n), chiaveScala + "/" + QByteArray::number(codice));
        for (int t = 0; t < 3; ++t) {
            sqlite3_bind_int64(millesimo, 1, idUnita);
            sqlite3_bind_int64(millesimo, 2, tabelle[t]);
            sqlite3_bind_double(millesimo, 3, (t + 1) * 0.1);
            ins.Esegui(millesimo);
        }
        ins.Persona(condominio, idUnita, Proprietario(n), true, !HaInquilino(n), 1);
        if (HaInquilino(n)) ins.Persona(condominio, idUnita, Inquilino(n), false, true, 2);
        ins.Misuratore(idUnita);
    }
    ins.Exec("COMMIT");
}

void BM_Dorva5_Raw(benchmark::State& state) { import_bench::MisuraSqlite(state, "Ana_Proprietario", Raw); }

BENCHMARK(BM_Dorva5_Layer)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dorva5_Raw)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWithRatios(argc, argv, "DORVA5 units imported", "units"); }
