#include "data/Errore.h"
#include "data/frmDatabase.h"
#include "data/MainWindowLink.h"

#include "platform/dao/Connection.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/Database.h"
#include "platform/dao/Statement.h"
#include "platform/settings/Options.h"
#include "platform/settings/Paths.h"
#include "platform/settings/Store.h"
#include "support/ScriptedDialogs.h"
#include "support/TempHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <sqlite3.h>

using dialogs::Answer;
using Kind = dialogs::ScriptedDialogService::Kind;

namespace {

// The main window as the data layer sees it: what it was told.
class RecordingMainWindow : public data::MainWindowLink {
public:
    RecordingMainWindow() : previous_(data::SetMainWindow(this)) {}
    ~RecordingMainWindow() override { data::SetMainWindow(previous_); }
    void SetStatusMessage(const QString& text) override { statuses << text; }
    void Menu_Activate() override { ++activations; }

    QStringList statuses;
    int activations = 0;

private:
    data::MainWindowLink* previous_;
};

QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString Log() {
    return QString::fromUtf8(Read(data::Errore::LogFile()));
}

// Opens the file as a fresh program would (rolling back what a crash left
// half done) and checks it whole; returns the rows of the filler table, or -1
// when the file does not open or is damaged.
qint64 SoundRows(const QString& path) {
    try {
        const auto connection = dao::Connection::Open(path);
        dao::Statement check(*connection, "PRAGMA integrity_check");
        if (!check.step() || check.text(0) != "ok") return -1;
        dao::Statement count(*connection, "SELECT count(*) FROM Riempitivo");
        return count.step() ? count.int64(0) : -1;
    } catch (const dao::DaoError&) {
        return -1;
    }
}

class FrmDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QFile::exists(data::frmDatabase::ShippedDb())) << "HYDROVA_SHARE_DIR must hold the shipped files";
        settings::Options().Load();
    }
    void TearDown() override {
        form.CloseDb();
        if (!share.isEmpty()) qputenv("HYDROVA_SHARE_DIR", share);
    }

    // Ships only the empty main database, as an installation missing its template.
    void ShipWithoutTemplate() {
        share = qgetenv("HYDROVA_SHARE_DIR");
        QFile::copy(data::frmDatabase::ShippedDb(), shipped.path() + "/Hydrova.MDB");
        qputenv("HYDROVA_SHARE_DIR", shipped.path().toLocal8Bit());
    }

    // A data folder holding a main database with `rows` rows of filler.
    void Prepare(int rows) {
        ASSERT_TRUE(QDir().mkpath(form.DBPath));
        ASSERT_TRUE(QFile::copy(data::frmDatabase::ShippedDb(), form.NameDb()));
        QFile::setPermissions(form.NameDb(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        auto c = dao::Connection::Open(form.NameDb());
        c->exec("CREATE TABLE Riempitivo (Id INTEGER PRIMARY KEY, Testo TEXT)");
        c->exec(QString("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                        "INSERT INTO Riempitivo (Testo) SELECT printf('%%.200c', 'x') FROM n").arg(rows));
    }

    void Close() {
        form.Execute = form.ActionClose;
        form.Show();
    }

    TempHome home;
    ScriptedDialogs dialogs;
    RecordingMainWindow mainWindow;
    data::frmDatabase form;
    QTemporaryDir shipped;
    QByteArray share;
};

}  // namespace

TEST_F(FrmDatabaseTest, FirstRunPreparesTheDataFolderAndOpensBoth) {
    EXPECT_EQ(form.DBPath, home.path() + "/calvira");
    EXPECT_EQ(form.NameDb(), home.path() + "/calvira/Hydrova.MDB");
    EXPECT_EQ(form.NameDbU(), home.path() + "/.local/share/calvira/Hydrova/HydrovaU.Mdb");
    EXPECT_EQ(form.Utente, "admin");
    EXPECT_EQ(form.keyDBPath, "DBPath");

    form.Execute = form.ActionOpen;
    form.Show();

    ASSERT_EQ(dialogs.shown(Kind::Status).size(), 1u);
    EXPECT_EQ(dialogs.shown(Kind::Status)[0].text,
              "APERTURA DEI DATI IN CORSO...\nAttendere il completamento dell'apertura dei database.");
    EXPECT_EQ(dialogs.shown(Kind::Status)[0].gradientCode, 4);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(dialogs.pointer(), 0);
    EXPECT_EQ(Read(form.NameDb()), Read(data::frmDatabase::ShippedDb()));
    EXPECT_TRUE(QFile::exists(form.NameDbU()));
    EXPECT_TRUE(form.Db && form.DbU && form.Wrk);
    EXPECT_TRUE(form.Inserimento && form.Aggiornamento && form.Eliminazione && form.Lettura);
    EXPECT_EQ(mainWindow.activations, 1);
    EXPECT_FALSE(QFile::exists(data::Errore::LogFile()));
}

TEST_F(FrmDatabaseTest, StoredDataFolderIsUsed) {
    settings::SaveSetting("DBPath", home.path() + "/altrove/");
    data::frmDatabase other;
    EXPECT_EQ(other.NameDb(), home.path() + "/altrove/Hydrova.MDB");
    EXPECT_EQ(other.BackupPath(), home.path() + "/altrove/Backup");
}

TEST_F(FrmDatabaseTest, MissingPerInstallationDatabaseFailsTheOpen) {
    ShipWithoutTemplate();
    dialogs.answer(Answer::Abort).answer(Answer::Abort).answer(Answer::Ok);
    form.Show();

    const QStringList boxes = dialogs.messages();
    ASSERT_EQ(boxes.size(), 3);
    EXPECT_TRUE(boxes[0].endsWith("Nel modulo 'OpenDb_Initialize'.")) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[1].startsWith("ERRORE '3024 ")) << boxes[1].toStdString();
    EXPECT_TRUE(boxes[1].endsWith("\rNel modulo 'OpenDb'."));
    const auto failure = dialogs.shown(Kind::Message)[2];
    EXPECT_EQ(failure.text, "Si è verificato un errore nel'apertura del Database");
    EXPECT_EQ(failure.icon, dialogs::Icon::Critical);
    EXPECT_EQ(failure.title, "Hydrova");
    EXPECT_EQ(mainWindow.statuses.last(), "Si è verificato un errore nel'apertura del Database");
    EXPECT_EQ(mainWindow.activations, 0);
    EXPECT_FALSE(form.DbU);
    EXPECT_EQ(Log().count("\r\n"), 2);
}

TEST_F(FrmDatabaseTest, DataFolderThatCannotBeMadeIsReportedAndTheOpenFails) {
    form.DBPath = home.path() + "/manca/calvira";  // only one level is created
    dialogs.answer(Answer::Abort).answer(Answer::Abort).answer(Answer::Ignore).answer(Answer::Ok);
    form.Show();

    const QStringList boxes = dialogs.messages();
    ASSERT_EQ(boxes.size(), 4);
    EXPECT_TRUE(boxes[0].startsWith("ERRORE '76 ")) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].endsWith("Nel modulo 'OpenDb_Initialize'."));
    EXPECT_TRUE(boxes[1].endsWith("Nel modulo 'OpenDb_Initialize'."));  // the copy still tried after "Termina"
    EXPECT_TRUE(boxes[2].endsWith("Nel modulo 'OpenDb'."));
    EXPECT_EQ(boxes[3], "Si è verificato un errore nel'apertura del Database");
    EXPECT_FALSE(form.Db);
    EXPECT_TRUE(form.DbU);  // "Ignora" went on to the per-installation database
}

TEST_F(FrmDatabaseTest, RetryThatSucceedsIsASuccessfulOpen) {
    // The user puts the missing file back before answering "Riprova".
    class RestoringDialogs : public ScriptedDialogs {
    public:
        QString from, to;
        Answer message(const dialogs::Message& box) override {
            if (box.text.contains("'OpenDb'")) QFile::copy(from, to);
            return ScriptedDialogs::message(box);
        }
    };
    ShipWithoutTemplate();
    RestoringDialogs retrying;
    retrying.from = QString::fromLocal8Bit(share) + "/HydrovaU.Mdb";
    retrying.to = form.NameDbU();
    retrying.answer(Answer::Ignore).answer(Answer::Retry);
    form.Show();

    EXPECT_EQ(retrying.messages().size(), 2);  // the two error boxes, no failure message
    EXPECT_TRUE(form.Db && form.DbU);
    EXPECT_EQ(mainWindow.activations, 1);
    EXPECT_FALSE(mainWindow.statuses.contains("Si è verificato un errore nel'apertura del Database"));
    EXPECT_TRUE(Log().endsWith("\"Visualizzato\",\"Riprova\"\r\n"));
}

TEST_F(FrmDatabaseTest, DamagedMainDatabaseFailsTheOpenWithTheProgramsMessage) {
    struct Case { const char* name; std::function<void(const QString&)> damage; };
    const Case cases[] = {
        {"garbage", [](const QString& path) {
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write(QByteArray(50000, '\x7f'));
         }},
        {"truncated", [](const QString& path) {
             QFile f(path);
             ASSERT_TRUE(f.resize(f.size() / 2));
         }},
        {"empty", [](const QString& path) {
             QFile f(path);
             ASSERT_TRUE(f.resize(0));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(form.DBPath).removeRecursively();
        QFile::remove(data::Errore::LogFile());
        Prepare(3000);
        c.damage(form.NameDb());
        dialogs.clear();
        dialogs.answer(Answer::Abort).answer(Answer::Ok);
        form.Show();
        const QStringList boxes = dialogs.messages();
        ASSERT_EQ(boxes.size(), 2);
        EXPECT_TRUE(boxes[0].endsWith("\rNel modulo 'OpenDb'.")) << boxes[0].toStdString();
        EXPECT_EQ(boxes[1], "Si è verificato un errore nel'apertura del Database");
        EXPECT_FALSE(form.Db);
        EXPECT_EQ(Log().count("\r\n"), 1);
        form.CloseDb();
    }
}

TEST_F(FrmDatabaseTest, ClosingClosesBothAndMakesTheBackup) {
    Prepare(2000);
    ASSERT_TRUE(form.OpenDb());
    form.Db->Execute("DELETE FROM Riempitivo WHERE Id > 1000");
    const qint64 before = QFileInfo(form.NameDb()).size();
    Close();

    EXPECT_EQ(dialogs.shown(Kind::Status)[0].text,
              "CHIUSURA DEI DATI IN CORSO...\nAttendere il completamento della scrittura dei dati di backup su "
              "disco, e la chiusura dei database aperti.");
    EXPECT_EQ(mainWindow.statuses, QStringList({"Chiusura del database in corso...", "Chiusura completata",
                                                "Creazione copia di backup in corso...", "Copia completata"}));
    EXPECT_FALSE(form.Db || form.DbU || form.Wrk);
    EXPECT_EQ(dialogs.pointer(), 0);
    const QString copy = form.BackupPath() + "/Hydrova.001";
    EXPECT_EQ(QFileInfo(copy).size(), before);  // the copy is taken before the compaction
    EXPECT_EQ(SoundRows(copy), 1000);
    EXPECT_LT(QFileInfo(form.NameDb()).size(), before);
    EXPECT_EQ(SoundRows(form.NameDb()), 1000);
    EXPECT_FALSE(QFile::exists(form.BackupPath() + "/Hydrova.new"));
    EXPECT_FALSE(QFile::exists(data::Errore::LogFile()));
}

TEST_F(FrmDatabaseTest, BackupRotatesWithinTheBound) {
    Prepare(10);
    QDir().mkpath(form.BackupPath());
    for (int k = 1; k <= 5; ++k) {
        QFile f(form.BackupPath() + QString("/Hydrova.00%1").arg(k));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::number(k));
    }
    Close();
    EXPECT_EQ(Read(form.BackupPath() + "/Hydrova.001"), "2");
    EXPECT_EQ(Read(form.BackupPath() + "/Hydrova.002"), "3");
    EXPECT_EQ(SoundRows(form.BackupPath() + "/Hydrova.003"), 10);
    EXPECT_EQ(Read(form.BackupPath() + "/Hydrova.004"), "4");
    EXPECT_EQ(Read(form.BackupPath() + "/Hydrova.005"), "5");
}

TEST_F(FrmDatabaseTest, NoBackupWhenTheOptionIsOffOrTheDatabaseIsMissing) {
    Prepare(10);
    settings::Options().DBBackupOk = false;
    Close();
    EXPECT_FALSE(QDir(form.BackupPath()).exists());
    EXPECT_EQ(mainWindow.statuses, QStringList({"Chiusura del database in corso...", "Chiusura completata"}));

    settings::Options().DBBackupOk = "True";
    QFile::remove(form.NameDb());
    mainWindow.statuses.clear();
    Close();
    EXPECT_TRUE(QDir(form.BackupPath()).isEmpty());
    EXPECT_EQ(mainWindow.statuses.last(), "Copia completata");
}

TEST_F(FrmDatabaseTest, FailedBackupIsLoggedSilentlyAndLeavesTheMainDatabaseAlone) {
    struct Case { const char* name; std::function<void(data::frmDatabase&)> obstruct; };
    const Case cases[] = {
        {"backup folder blocked by a file", [](data::frmDatabase& f) {
             QFile blocker(f.BackupPath());
             ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
         }},
        {"damaged main database", [](data::frmDatabase& f) {
             QFile db(f.NameDb());
             ASSERT_TRUE(db.open(QIODevice::ReadWrite));
             db.seek(db.size() - 3000);
             db.write(QByteArray(3000, '\x55'));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(form.DBPath).removeRecursively();
        QFile::remove(data::Errore::LogFile());
        mainWindow.statuses.clear();
        Prepare(500);
        c.obstruct(form);
        const QByteArray before = Read(form.NameDb());
        Close();
        EXPECT_EQ(mainWindow.statuses.last(), "Copia di backup non riuscita");
        EXPECT_TRUE(dialogs.messages().isEmpty());
        EXPECT_EQ(Read(form.NameDb()), before);
        EXPECT_FALSE(QFile::exists(form.BackupPath() + "/Hydrova.001"));
        const QString log = Log();
        EXPECT_EQ(log.count("\r\n"), 1);
        EXPECT_TRUE(log.contains(",\"BackupDb\",0,")) << log.toStdString();
        EXPECT_TRUE(log.endsWith("\"Non visualizzato\",\"Termina\"\r\n"));
    }
}

TEST_F(FrmDatabaseTest, CompactionThatFailsKeepsTheCopyAndTheMainDatabase) {
    Prepare(1000);
    const QByteArray before = Read(form.NameDb());
    sqlite3* other = nullptr;  // another program reading the file holds its lock
    ASSERT_EQ(sqlite3_open_v2(form.NameDb().toUtf8().constData(), &other, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_exec(other, "BEGIN; SELECT count(*) FROM Riempitivo;", nullptr, nullptr, nullptr);
    Close();
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_EQ(mainWindow.statuses.last(), "Copia completata");
    EXPECT_EQ(Read(form.NameDb()), before);
    EXPECT_EQ(SoundRows(form.NameDb()), 1000);
    EXPECT_EQ(SoundRows(form.BackupPath() + "/Hydrova.001"), 1000);
    EXPECT_TRUE(Log().contains(",\"BackupDb\",0,"));
}

// The child closes and backs up the data in a loop; it is killed at growing
// delays until three kills have landed inside the compaction (a hot journal
// left beside the main database), and after every kill the main database must
// open and hold every row.
TEST_F(FrmDatabaseTest, ProcessKilledWhileClosingLeavesADatabaseThatOpens) {
    constexpr int kRows = 20000;
    Prepare(kRows);
    form.CloseDb();
    const QString child = QCoreApplication::applicationDirPath() + "/test_data_close_child";
    ASSERT_TRUE(QFile::exists(child));
    int insideCompaction = 0;
    for (int delayMs = 0; delayMs < 600 && insideCompaction < 3; delayMs += 9) {
        SCOPED_TRACE(delayMs);
        QProcess process;
        process.start(child, {});
        ASSERT_TRUE(process.waitForReadyRead(10000)) << process.readAllStandardError().toStdString();
        QThread::msleep(delayMs);
        process.kill();
        process.waitForFinished();
        if (QFile::exists(form.NameDb() + "-journal")) ++insideCompaction;
        ASSERT_EQ(SoundRows(form.NameDb()), kRows);
    }
    EXPECT_GE(insideCompaction, 1);
    EXPECT_TRUE(QFile::exists(form.BackupPath() + "/Hydrova.001"));
}
