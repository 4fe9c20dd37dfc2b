#pragma once
#include "PlainSqlite.h"
#include "data/frmDatabase.h"
#include "data/ui/LongWork.h"
#include "import/run/Attesa.h"
#include "import/run/Esecuzione.h"
#include "platform/dao/Connection.h"
#include "platform/dao/SqlFunctions.h"
#include "platform/dao/Workspace.h"
#include "registry/state/CurrentIds.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>
#include <functional>

#include <sqlite3.h>

// What the import benchmarks over a whole condominium share: a copy of the
// shipped database with an administrator, opened either as the program's
// (for the import's run) or as a plain sqlite3 handle (for the reference),
// and the run's window without a window.
namespace import_bench {

struct Database {
    QTemporaryDir dir;
    QString path = dir.filePath("Hydrova.MDB");

    Database() {
        QFile::copy(qEnvironmentVariable("HYDROVA_SHARE_DIR") + "/Hydrova.MDB", path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        dao::Connection::Open(path)->exec(
            "INSERT INTO Ana_Amministratore ([Codice amministratore], Amministratore) VALUES (1, 'Bench');");
    }

    // Opens the copy as the program's database, its administrator the current one.
    void Programma() {
        data::frmDatabase& form = data::DatabaseForm();
        form.DBPath = dir.path();
        form.Wrk = std::make_shared<dao::Workspace>();
        form.Db = form.Wrk->OpenDatabase(path);
        form.Autorizzazioni();
        registry::frmAnaAmministratore().IdAmministratore = "1";
    }
    void ChiudiProgramma() {
        data::frmDatabase& form = data::DatabaseForm();
        form.Db.reset();
        form.Wrk.reset();
    }

    // The rows of the table, for telling that both sides of a benchmark wrote the same.
    double Righe(const char* tabella) const {
        sqlite3* db = Sqlite();
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, QByteArray("SELECT Count(*) FROM [").append(tabella).append("]").constData(), -1, &s, nullptr);
        sqlite3_step(s);
        const double n = sqlite3_column_double(s, 0);
        sqlite3_finalize(s);
        sqlite3_close(db);
        return n;
    }

    // The copy as a plain sqlite3 handle, as the program's connections see it.
    sqlite3* Sqlite() const {
        sqlite3* db = OpenPlain(path, SQLITE_OPEN_READWRITE);
        dao::RegisterSqlFunctions(db);
        sqlite3_exec(db, "PRAGMA foreign_keys=ON", nullptr, nullptr, nullptr);
        return db;
    }
};

// The window as the run sees it: each check a long work's Yield, as the import window's.
class Finestra : public imports::FinestraImportazione {
public:
    bool Check() override { return work_.Yield(); }
    bool flagInterrompi() const override { return work_.Interrupted(); }
    void Aggiorna(std::optional<int>) override {}
    void Generale(int) override {}
    void Deseleziona(int) override {}

private:
    QWidget window_;
    data::LongWork work_{window_};
};

// No pause after the deletion of an earlier copy.
class SenzaPausa : public imports::Attesa {
public:
    void Attendi(std::chrono::milliseconds) override {}
};

// The import of condominium ABC of the archive in `root` as "Importa" runs
// it, with the steps given and no pause; the archive is read on construction.
class Importazione {
public:
    Importazione(imports::Tipo tipo, const QString& root, imports::PassiImportazione passi)
        : archivio_(tipo), passi_(std::move(passi)) {
        archivio_.percorsi().PathProgramma = root;
        archivio_.ReadPath(false);
        archivio_.ReadCondo();
        imports::SetAttesa(&senzaPausa_);
    }
    ~Importazione() { imports::SetAttesa(nullptr); }

    void Esegui() { imports::Esecuzione(archivio_, report_, finestra_, passi_, "ACEA").Importa_Esegui({{0, "ABC"}}); }

private:
    imports::Archivio archivio_;
    imports::PassiImportazione passi_;
    imports::Report report_;
    Finestra finestra_;
    SenzaPausa senzaPausa_;
};

// What a benchmark's two sides share: for each iteration a fresh copy of the
// database, prepared as given, then the side's work timed, then the rows of
// `tabella` reported, so that both sides show they wrote the same.
inline void Misura(benchmark::State& state, const char* tabella, const std::function<void(Database&)>& prepara,
                   const std::function<void(Database&, int)>& lavoro) {
    for (auto _ : state) {
        state.PauseTiming();
        Database database;
        if (prepara) prepara(database);
        state.ResumeTiming();
        lavoro(database, int(state.range(0)));
        state.PauseTiming();
        state.counters[tabella] = database.Righe(tabella);
        state.ResumeTiming();
    }
}

// The layer's side: the archive that `archivio` writes imported through the
// run with the steps given; only the run is timed.
inline void MisuraImportazione(benchmark::State& state, imports::Tipo tipo, const char* tabella,
                               const std::function<QString(const QTemporaryDir&, int)>& archivio,
                               const std::function<imports::PassiImportazione()>& passi,
                               const std::function<void(Database&)>& prepara = {}) {
    Misura(state, tabella, prepara, [&](Database& database, int unita) {
        state.PauseTiming();
        QTemporaryDir dir;
        database.Programma();
        {
            Importazione importazione(tipo, archivio(dir, unita), passi());
            state.ResumeTiming();
            importazione.Esegui();
            state.PauseTiming();
        }
        database.ChiudiProgramma();
        state.ResumeTiming();
    });
}

// The reference's side: `inserisci` over a plain sqlite3 handle of the copy;
// only the inserts are timed.
inline void MisuraSqlite(benchmark::State& state, const char* tabella, const std::function<void(sqlite3*, int)>& inserisci,
                         const std::function<void(Database&)>& prepara = {}) {
    Misura(state, tabella, prepara, [&](Database& database, int unita) {
        state.PauseTiming();
        sqlite3* db = database.Sqlite();
        state.ResumeTiming();
        inserisci(db, unita);
        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    });
}

}  // namespace import_bench
