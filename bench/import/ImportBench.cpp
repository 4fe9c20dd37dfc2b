// HYDROVA5 unit records read from their ARC1 files and written as unit rows
// through the data layer (AddNew, the counter read at once, Update), with the
// import's report updated and its grid redrawn after each unit and the import
// window's check before each, against plain SQLite inserting the same rows; each
// side in one transaction, at 1,000 and 10,000 records in 20 files. The ratios and the cost per record are
// printed at the end: a cost per record that grows with the size is a fault.
//
// Then the same 20 files imported whole by the import's run and steps, every
// unit with its six calls (owner, a tenant for every other unit, two
// commitments, meter, two register values, amount), into a copy of the shipped
// database whose supplier takes two committed bands, against plain SQLite
// inserting the same rows into the same schema, at 1,000 records ten times
// over and at 10,000 once per repetition.
#include "PlainSqlite.h"
#include "data/ui/LongWork.h"
#include "import/archive/ConfigPath.h"
#include "import/archive/Folders.h"
#include "import/archive/Layouts.h"
#include "import/run/Importazione.h"
#include "import/steps/Hydrova5.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/SqlFunctions.h"
#include "platform/dao/Workspace.h"
#include "support/ArchiveFixture.h"
#include "Inserimenti.h"
#include "LayerRatios.h"
#include "ProgramRun.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

namespace {

// Twenty files give two letters with ten digits each, in the file names as in the buildings and
// staircases; 1,000 records put 50 in a file, 10,000 put 500.
constexpr int kFiles = 20;

// No table of staircases stands behind [Id Scala] and no foreign key refers to one, so ReadUnits
// can use a file's position as its value. The table has no index besides its primary key.
const char* const kSchema =
    "CREATE TABLE [Ana_Unità immobiliare] ("
    " [Id Unità immobiliare] INTEGER PRIMARY KEY AUTOINCREMENT,"
    " [Id Scala] LONG NOT NULL,"
    " [Codice unità immobiliare] LONG,"
    " [Interno] TEXT(20) COLLATE HYDTEXT,"
    " [Progressivo] LONG,"
    " [SysH5Key] TEXT(50) COLLATE HYDTEXT,"
    " [SysUtente] TEXT(50) COLLATE HYDTEXT,"
    " [SysDataOra] DATETIME)";

// What ReadUnits hands to its callers. `codice` is the record's number in its file, and both
// writers also store it as Progressivo.
struct Row {
    int scala;
    int codice;
    QString interno;
    QString chiave;
};

// A condominium folder of kFiles unit files holding `records` units in all,
// and an empty database of the unit table.
struct Fixture {
    // Declared first because folder and path are built from it, and so destroyed last. The
    // directory goes with the fixture, so a database opened there has to be closed before.
    QTemporaryDir dir;
    QString folder = dir.filePath("ABC01");
    QString path = dir.filePath("bench.mdb");

    explicit Fixture(int records) {
        QDir().mkpath(folder);
        for (int f = 0; f < kFiles; ++f) {
            QList<QByteArray> units;
            // Record n goes to file n % 20: file 3 gets 3, 23, 43 and so on. Interno is n % 1000,
            // so its values repeat after 1,000 records.
            for (int n = f; n < records; n += kFiles)
                units << archive_fixture::UnitaH5Record({QString::number(n % 1000), "ROSSI Mario", "", 30, 0, 1200, 1350, 1.5f});
            // File 13 becomes ARC1B3.ABC. ReadUnits takes the letter and the digit back from
            // positions 4 and 5 of the name, so this pattern and those positions belong together.
            QFile file(QDir(folder).filePath(QStringLiteral("ARC1%1%2.ABC").arg(QChar('A' + f / 10)).arg(f % 10)));
            file.open(QIODevice::WriteOnly);
            file.write(archive_fixture::RecordFileBytes(archive::UnitaHydrova5::Length, units));
        }
        dao::Connection::Open(path, true)->exec(QString::fromUtf8(kSchema));
    }
};

// Reads every unit of every file, as the import reads them, and hands each row on.
template <class Write>
void ReadUnits(const QString& folder, Write write) {
    int scala = 0;
    for (const QString& name : archive::UnitFiles(folder, archive::Estensione("ABC01"))) {
        ++scala;
        const archive::RecordFile file = archive::RecordFile::Open(QDir(folder).filePath(name), archive::UnitaHydrova5::Length);
        file.CheckCount();
        // Record numbers start at 1 and run up to Readable() included. The seventh record of
        // ARC1A3.ABC gets the key ABC01/A/3/7.
        for (int n = 1; n <= file.Readable(); ++n) {
            const archive::RecordView<archive::UnitaHydrova5> unit(file.Record(n));
            write(Row{scala, n, unit.Text<archive::UnitaHydrova5::Interno>(),
                      QStringLiteral("ABC01/%1/%2/%3").arg(name.at(4)).arg(name.at(5)).arg(n)});
        }
    }
}

// The import window as the steps see it: the report's grid redrawn at each
// update, each check a long work's Yield as the import window's.
class Window : public imports::Finestra {
public:
    explicit Window(imports::Report& report) { grid_.setModel(&report); }
    bool Check() override { return work_.Yield(); }
    bool flagInterrompi() const override { return work_.Interrupted(); }
    void Aggiorna(std::optional<int>) override { grid_.viewport()->repaint(); }

private:
    // grid_ must stay above work_, which is constructed with it: members are built in the order of
    // their declaration.
    QTableView grid_;
    data::LongWork work_{grid_};
};

// Reads the files and writes the rows in one pass, so its time includes the reading that is done
// beforehand for PassRaw; BM_Units_Read measures that part alone.
[[gnu::noinline]] void PassLayer(dao::Workspace& workspace, dao::Database& db, const QString& folder, int records) {
    imports::Archivio archivio(imports::Tipo::Hydrova5);
    // The window's grid keeps a pointer to the report, so the report is declared first and
    // destroyed after the window.
    imports::Report report;
    Window window(report);
    imports::Importazione imp(archivio, report, window);
    imp.righe = report.ReportRighe_Aggiungi(imports::Tipo::Hydrova5, QStringLiteral("ABC01"));
    imp.ReportRiga_Aggiorna(imp.righe.RigaUnitaImmobiliari, true, {}, records);
    workspace.BeginTrans();
    auto rs = db.OpenRecordset(QStringLiteral("Ana_Unità immobiliare"));
    qint64 keys = 0;
    ReadUnits(folder, [&](const Row& row) {
        // An interruption skips this record only: ReadUnits goes on to the next one, which checks
        // again, and the commit still follows.
        if (imp.Check()) return;
        rs->AddNew();
        // Asks for the key before Update has run. The sum goes to DoNotOptimize below, so the
        // compiler has to keep the result.
        keys += rs->Value(QStringLiteral("Id Unità immobiliare")).toLong();
        rs->setValue(QStringLiteral("Id Scala"), row.scala);
        rs->setValue(QStringLiteral("Codice unità immobiliare"), row.codice);
        rs->setValue(QStringLiteral("Progressivo"), row.codice);
        rs->setValue(QStringLiteral("Interno"), row.interno);
        rs->setValue(QStringLiteral("SysH5Key"), row.chiave);
        rs->setValue(QStringLiteral("SysUtente"), QStringLiteral("admin"));
        rs->setValue(QStringLiteral("SysDataOra"), QStringLiteral("2026-12-14 10:00:00"));
        rs->Update();
        imp.ReportRiga_Aggiorna(imp.righe.RigaUnitaImmobiliari);
    });
    workspace.CommitTrans();
    benchmark::DoNotOptimize(keys);
}

[[gnu::noinline]] void PassRaw(sqlite3* db, const QList<Row>& rows) {
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO [Ana_Unità immobiliare] ([Id Scala], [Codice unità immobiliare], [Progressivo], [Interno],"
                       " [SysH5Key], [SysUtente], [SysDataOra]) VALUES (?1, ?2, ?2, ?3, ?4, 'admin', '2026-12-14 10:00:00')",
                       -1, &insert, nullptr);
    for (const Row& row : rows) {
        const QByteArray interno = row.interno.toUtf8();
        const QByteArray chiave = row.chiave.toUtf8();
        sqlite3_bind_int(insert, 1, row.scala);
        sqlite3_bind_int(insert, 2, row.codice);
        // SQLITE_TRANSIENT makes SQLite copy the text. The two byte arrays end with this turn of
        // the loop, while a binding lasts beyond the reset.
        sqlite3_bind_text(insert, 3, interno.constData(), int(interno.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 4, chiave.constData(), int(chiave.size()), SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    // The statement must be finalized before the caller closes the connection: sqlite3_close
    // refuses while one is still open.
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

void BM_Units_Layer(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration gets a new directory and an empty database, made with the clock stopped;
        // a second pass over the same table would insert into a filled one.
        Fixture fixture(int(state.range(0)));
        {
            // The block releases the database and then the workspace while the clock is stopped,
            // and before the fixture removes their directory.
            dao::Workspace workspace;
            auto db = workspace.OpenDatabase(fixture.path);
            state.ResumeTiming();
            PassLayer(workspace, *db, fixture.folder, int(state.range(0)));
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Units_Raw(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Fixture fixture(int(state.range(0)));
        QList<Row> rows;
        // The rows are read ahead with the clock stopped, so PassRaw has just the inserting to do.
        ReadUnits(fixture.folder, [&](const Row& row) { rows << row; });
        sqlite3* db = OpenPlain(fixture.path, SQLITE_OPEN_READWRITE);
        dao::RegisterSqlFunctions(db);
        state.ResumeTiming();
        PassRaw(db, rows);
        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The reading alone, to tell its share of the layer's time.
void BM_Units_Read(benchmark::State& state) {
    Fixture fixture(int(state.range(0)));
    for (auto _ : state) {
        qsizetype chars = 0;
        ReadUnits(fixture.folder, [&](const Row& row) { chars += row.interno.size() + row.chiave.size(); });
        benchmark::DoNotOptimize(chars);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

QString Proprietario(int n) { return QStringLiteral("PROPRIETARIO %1").arg(n); }
QString Inquilino(int n) { return QStringLiteral("INQUILINO %1").arg(n); }
bool HaInquilino(int n) { return n % 2 == 0; }
// The position counts: kImpegni[0] belongs to the first band and kImpegni[1] to the second, as in
// fasce of RawHydrova5; kLetture holds the previous value first, then the current one.
constexpr qint16 kImpegni[2] = {30, 10};
constexpr qint16 kLetture[2] = {1200, 1350};
// RawHydrova5 writes 10.0 for this amount, so the two have to change together.
constexpr float kImporto = 19362.7f;

// The staircase of file f: buildings A and B of ten staircases "0" to "9".
QChar Palazzina(int f) { return QChar('A' + f / (kFiles / 2)); }
QChar Scala(int f) { return QChar('0' + f % (kFiles / 2)); }

// The archive of condominium ABC, its units dealt over the files in turn.
QString ArchivioHydrova5(const QTemporaryDir& dir, int units) {
    archive_fixture::CondominioH5 c{.Codice = "ABC", .Denominazione = "Bench"};
    for (int f = 0; f < kFiles; ++f) c.Scale.append({.Palazzina = Palazzina(f), .Scala = Scala(f)});
    // Unit 1 goes to file 0, unit 20 to file 19, and unit 21 to file 0 again as its second record.
    // RawHydrova5 has to reach the same division with its own loops.
    for (int n = 1; n <= units; ++n)
        c.Scale[(n - 1) % kFiles].Unita.append(
            {.Interno = QString::number(n), .NominativoProprietario = Proprietario(n),
             .NominativoInquilino = HaInquilino(n) ? Inquilino(n) : QString(), .ImpegnoMinimo1 = kImpegni[0],
             .ImpegnoMinimo2 = kImpegni[1], .LetturaPrecedente = kLetture[0], .LetturaAttuale = kLetture[1],
             .Importo = kImporto});
    const QString root = dir.filePath("HYDROVA5");
    archive_fixture::Write(root, archive_fixture::Hydrova5{.Condomini = {c}});
    return root;
}

// Two committed bands for every new supplier.
void FasceImpegnate(import_bench::Database& database) {
    // Progressivo fixes which band is the first: RawHydrova5 copies these rows in that order and
    // pairs them with kImpegni by position.
    dao::Connection::Open(database.path)->exec(
        "INSERT INTO [Hyd_Fascia (default)] (Progressivo, Fascia, [Richiesta di impegno]) VALUES (1, 'Prima', -1), "
        "(2, 'Seconda', -1);");
}

void BM_Hydrova5_Layer(benchmark::State& state) {
    import_bench::MisuraImportazione(state, imports::Tipo::Hydrova5, "Hyd_Ripartizione", ArchivioHydrova5,
                                     imports::hydrova5::Passi, FasceImpegnate);
}

// The same rows, inserted with prepared statements.
void RawHydrova5(sqlite3* db, int units) {
    import_bench::Inserimenti ins(db, "SysH5Key");
    ins.Exec("BEGIN");
    const sqlite3_int64 condominio = ins.Condominio();
    ins.Exec("INSERT INTO Ana_Fornitore ([Codice fornitore], Fornitore, [Ragione sociale]) VALUES (1, 'ACEA', 'ACEA')");
    const QByteArray c = QByteArray::number(condominio);
    // The rowid must be read before another insert runs on this connection. Both ids are turned
    // into text because the next statements join them into their SQL.
    const QByteArray f = QByteArray::number(sqlite3_last_insert_rowid(db));
    ins.Exec("INSERT INTO [Ana_Fornitore/Condominio] ([Id Condominio], [Id Fornitore]) VALUES (" + c + ", " + f + ")");
    ins.Exec("INSERT INTO Hyd_Fornitore ([Id Fornitore]) VALUES (" + f + ")");
    ins.Exec("INSERT INTO Hyd_Fascia ([Id Fornitore], Progressivo, Fascia, [Richiesta di impegno]) SELECT " + f +
             ", Progressivo, Fascia, [Richiesta di impegno] FROM [Hyd_Fascia (default)] ORDER BY Progressivo");
    // The copy above adds its rows in the order of Progressivo, so the last key is the second
    // band's and the one before it the first's: keys 7 and 8 give fasce {7, 8}. This holds for two
    // default bands; with a third, these would be the second and the third.
    const sqlite3_int64 fasce[2] = {sqlite3_last_insert_rowid(db) - 1, sqlite3_last_insert_rowid(db)};
    ins.Exec("INSERT INTO [Hyd_Misuratore generale] ([Id Condominio], [Id Fornitore], [Numero di cifre intere]) VALUES (" +
             c + ", " + f + ", 4)");
    const sqlite3_int64 generale = sqlite3_last_insert_rowid(db);
    sqlite3_stmt* lettura = ins.Prepara("INSERT INTO Hyd_Lettura ([Id Misuratore generale], Lettura, Data, [Costo del "
                                        "servizio], Nota) VALUES (?1, ?2, ?3, 0, ?2)");
    sqlite3_int64 letture[2];
    // The previous reading comes first and is dated a day earlier, so letture[0] goes with
    // kLetture[0] and letture[1] with the current value.
    for (int l = 0; l < 2; ++l) {
        sqlite3_bind_int64(lettura, 1, generale);
        ins.Testo(lettura, 2, l == 0 ? "Lettura precedente" : "Lettura");
        ins.Testo(lettura, 3, l == 0 ? "2026-12-13 00:00:00" : "2026-12-14 00:00:00");
        letture[l] = ins.Esegui(lettura);
    }
    sqlite3_stmt* collega = ins.Prepara("INSERT INTO [Hyd_Misuratore generale/Scala] ([Id Misuratore generale], [Id Scala]) "
                                        "VALUES (?1, ?2)");
    sqlite3_stmt* impegno = ins.Prepara("INSERT INTO [Hyd_Impegno minimo] ([Id Fascia], [Id Misuratore generale], [Id Unità "
                                        "immobiliare], [Impegno minimo]) VALUES (?1, ?2, ?3, ?4)");
    sqlite3_stmt* consumo = ins.Prepara("INSERT INTO Hyd_Consumo ([Id Lettura], [Id Misuratore], [Lettura attuale]) VALUES "
                                        "(?1, ?2, ?3)");
    sqlite3_stmt* importo = ins.Prepara("INSERT INTO Hyd_Ripartizione ([Id Unità immobiliare], [Id Lettura], Importo) "
                                        "VALUES (?1, ?2, ?3)");
    sqlite3_int64 idPalazzina = 0;
    for (int file = 0; file < kFiles; ++file) {
        const QByteArray p = QString(Palazzina(file)).toUtf8();
        const QByteArray s = QString(Scala(file)).toUtf8();
        // True for files 0 and 10, the first ones of buildings A and B; the staircase insert below
        // needs the building's id.
        if (file % (kFiles / 2) == 0) idPalazzina = ins.Palazzina(condominio, p);
        const QByteArray chiaveScala = "ABC/" + p + "/" + s;
        const sqlite3_int64 idScala = ins.Scala(idPalazzina, s, chiaveScala);
        // The code restarts in each staircase: unit 41 is the third of file 0 and gets code 3 and
        // the key ABC/A/0/3.
        int codice = 0;
        // Goes staircase by staircase, while ArchivioHydrova5 deals the units out in turn.
        // Starting at file + 1 and stepping by 20 gives file 0 the units 1, 21, 41 and so on, the
        // same as there.
        for (int n = file + 1; n <= units; n += kFiles) {
            ++codice;
            const sqlite3_int64 idUnita =
                ins.Unita(idScala, codice, QByteArray::number(n), chiaveScala + "/" + QByteArray::number(codice));
            ins.Persona(condominio, idUnita, Proprietario(n), true, !HaInquilino(n), 1);
            if (HaInquilino(n)) ins.Persona(condominio, idUnita, Inquilino(n), false, true, 2);
            for (int k = 0; k < 2; ++k) {
                sqlite3_bind_int64(impegno, 1, fasce[k]);
                sqlite3_bind_int64(impegno, 2, generale);
                sqlite3_bind_int64(impegno, 3, idUnita);
                sqlite3_bind_int(impegno, 4, kImpegni[k]);
                ins.Esegui(impegno);
            }
            const sqlite3_int64 idMisuratore = ins.Misuratore(idUnita);
            for (int l = 0; l < 2; ++l) {
                sqlite3_bind_int64(consumo, 1, letture[l]);
                sqlite3_bind_int64(consumo, 2, idMisuratore);
                sqlite3_bind_int(consumo, 3, kLetture[l]);
                ins.Esegui(consumo);
            }
            sqlite3_bind_int64(importo, 1, idUnita);
            // The amount hangs on the current reading only; the previous one gets a consumption
            // row for the unit but no amount.
            sqlite3_bind_int64(importo, 2, letture[1]);
            sqlite3_bind_double(importo, 3, 10.0);
            ins.Esegui(importo);
        }
        sqlite3_bind_int64(collega, 1, generale);
        sqlite3_bind_int64(collega, 2, idScala);
        ins.Esegui(collega);
    }
    ins.Exec("COMMIT");
}

void BM_Hydrova5_Raw(benchmark::State& state) {
    import_bench::MisuraSqlite(state, "Hyd_Ripartizione", RawHydrova5, FasceImpegnate);
}

}  // namespace

int main(int argc, char** argv) {
    // These three leave the number of iterations to the library, while RegisterSizes fixes it at
    // 10 for 1,000 records and 1 for 10,000. The endings Read, Layer and Raw are what the report
    // looks for after the last '_'.
    for (const auto& [name, side] : {std::pair{"BM_Units_Read", &BM_Units_Read}, std::pair{"BM_Units_Layer", &BM_Units_Layer},
                                     std::pair{"BM_Units_Raw", &BM_Units_Raw}})
        WithFastest(benchmark::RegisterBenchmark(name, side))->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
    RegisterSizes("BM_Hydrova5_Layer", BM_Hydrova5_Layer);
    RegisterSizes("BM_Hydrova5_Raw", BM_Hydrova5_Raw);
    return RunWithRatios(argc, argv, "HYDROVA5 unit records read and written (Units), imported whole (Hydrova5)", "records");
}
