/*
 * Drives the form that opens, closes and backs up the program's two databases, using real files in
 * a temporary home. A test sets Execute, calls Show, and then looks at four results: the boxes
 * shown, the status texts sent to the main window, the log, and the files on disk. Opening first
 * puts in place whatever is missing, then opens the main and the per-installation database;
 * closing releases both, copies the main one to a numbered backup and compacts it. Much of the
 * code damages, locks or removes files beforehand, to prove that a failure is told once and leaves
 * the user's data and earlier copies as they were.
 */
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
#include <QRandomGenerator>
#include <QRegularExpression>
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
    // Registers itself as the main window and keeps the link it replaced, which the destructor
    // puts back. Instances must therefore be destroyed in reverse order of creation.
    RecordingMainWindow() : previous_(data::SetMainWindow(this)) {}
    ~RecordingMainWindow() override { data::SetMainWindow(previous_); }
    void ShowStatusText(const QString& text) override { statuses << text; }
    void Menu_Activate() override { ++activations; }

    QStringList statuses;
    int activations = 0;

private:
    // Held to be restored, not owned: the destructor hands it back and does not delete it.
    data::MainWindowLink* previous_;
};

// A file that cannot be opened reads as empty, just like an empty file, so existence needs its own
// check.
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
        // SQLite answers a sound file with one row holding ok, and a damaged one with descriptions
        // of the problems, so the first row is enough.
        dao::Statement check(*connection, "PRAGMA integrity_check");
        if (!check.step() || check.text(0) != "ok") return -1;
        // A missing filler table raises an error and also gives -1, so a sound database with the
        // wrong contents is not mistaken for one with 0 rows.
        dao::Statement count(*connection, "SELECT count(*) FROM Riempitivo");
        return count.step() ? count.int64(0) : -1;
    } catch (const dao::DaoError&) {
        return -1;
    }
}

void Overwrite(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // A failed ASSERT returns from this function, not from the test that called it; the test goes
    // on, already marked as failed.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A fresh database file made by another program: SQLite, but not ours.
void Recreate(const QString& path, const QString& sql) {
    // The old file has to go first, or the statements would run on its existing tables. The
    // connection is a temporary, let go at the end of the statement.
    QFile::remove(path);
    dao::Connection::Open(path, true)->exec(sql);
}

// Ways a database file can be unusable, applied to a sound one.
struct Damage {
    const char* name;
    // Receives the path of the database, which must be closed when the damage is applied.
    std::function<void(const QString&)> apply;
};

// The order matters: the test on the per-installation database picks entries 0, 2 and 3 by index,
// so new entries belong at the end.
const Damage kDamages[] = {
    {"random bytes", [](const QString& path) {
         // The fixed seed gives the same bytes on each run, so a failure can be repeated.
         QRandomGenerator random(13);
         QByteArray bytes(50000, '\0');
         for (char& byte : bytes) byte = char(random.bounded(256));
         Overwrite(path, bytes);
     }},
    {"truncated", [](const QString& path) {
         QFile f(path);
         ASSERT_TRUE(f.resize(f.size() / 2));
     }},
    {"empty file", [](const QString& path) { Overwrite(path, QByteArray()); }},
    {"database without tables", [](const QString& path) { Recreate(path, "PRAGMA user_version = 7"); }},
    {"another program's database",
     [](const QString& path) { Recreate(path, "CREATE TABLE Clienti (Id INTEGER PRIMARY KEY, Nome TEXT)"); }},
};

// The error numbers of the log's records written with the given context, in order.
QList<int> LoggedNumbers(const QString& log, const QString& context) {
    // Group 1 is the error number and group 2 the context. The description may contain quotes and
    // commas, so it is skipped with a loose match, and the context is found by counting back from
    // the end of the record: a line number and five quoted fields follow it.
    static const QRegularExpression record(
        R"re(^"[^"]*","[^"]*",(-?\d+),.*,"([^"]*)",-?\d+,"[^"]*","[^"]*","[^"]*","[^"]*","[^"]*"$)re");
    QList<int> numbers;
    for (const QString& line : log.split("\r\n", Qt::SkipEmptyParts)) {
        const auto match = record.match(line);
        if (match.hasMatch() && match.captured(2) == context) numbers << match.captured(1).toInt();
    }
    return numbers;
}

// Gives each test its own home, scripted dialogs, recording main window and form. The helpers
// build the starting state on disk: ShipWithoutTemplate changes what the program finds as its
// shipped files, Prepare makes a main database with rows to count, and Close runs the closing
// through Show. Tests that loop over several cases reset the folders, the log and the dialogs
// themselves.
class FrmDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without the shipped files nothing can be prepared, so the test stops here with a message
        // that names the variable to set.
        ASSERT_TRUE(QFile::exists(data::frmDatabase::ShippedDb())) << "HYDROVA_SHARE_DIR must hold the shipped files";
        // Options are global, so they are loaded again for each test; one test switches the backup
        // option off.
        settings::Options().Load();
    }
    void TearDown() override {
        // The databases are closed while the temporary home still exists.
        form.CloseDb();
        // An empty share means that the variable was not replaced, so there is nothing to restore.
        if (!share.isEmpty()) qputenv("HYDROVA_SHARE_DIR", share);
    }

    // Ships only the empty main database, as an installation missing its template.
    void ShipWithoutTemplate() {
        // The old folder is saved before the variable changes. Besides TearDown, the retry test
        // reads it to find the real template.
        share = qgetenv("HYDROVA_SHARE_DIR");
        QFile::copy(data::frmDatabase::ShippedDb(), shipped.path() + "/Hydrova.MDB");
        qputenv("HYDROVA_SHARE_DIR", shipped.path().toLocal8Bit());
    }

    // A data folder holding a main database with `rows` rows of filler.
    void Prepare(int rows) {
        ASSERT_TRUE(QDir().mkpath(form.DBPath));
        // QFile::copy does not overwrite, so the data folder must not already hold a main
        // database; loops remove the folder before calling this again.
        ASSERT_TRUE(QFile::copy(data::frmDatabase::ShippedDb(), form.NameDb()));
        // The copy takes over the permissions of the shipped file, which may be read-only, and the
        // statements below have to write to it.
        QFile::setPermissions(form.NameDb(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        auto c = dao::Connection::Open(form.NameDb());
        c->exec("CREATE TABLE Riempitivo (Id INTEGER PRIMARY KEY, Testo TEXT)");
        // The recursive query counts from 1 up to the given number and inserts one row per step.
        // Use at least 1, because the starting row is produced whatever the limit.
        c->exec(QString("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                        "INSERT INTO Riempitivo (Testo) SELECT printf('%%.200c', 'x') FROM n").arg(rows));
    }

    void Close() {
        // Closing through Show is the route that brings the status texts and the backup with it.
        form.Execute = form.ActionClose;
        form.Show();
    }

    // Must be declared before the form, which takes its folders from the home when it is
    // constructed.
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
    // The main database is a byte for byte copy of the shipped one: opening it for the first time
    // must not write to it.
    EXPECT_EQ(Read(form.NameDb()), Read(data::frmDatabase::ShippedDb()));
    EXPECT_TRUE(QFile::exists(form.NameDbU()));
    EXPECT_TRUE(form.Db && form.DbU && form.Wrk);
    EXPECT_TRUE(form.Inserimento && form.Aggiornamento && form.Eliminazione && form.Lettura);
    EXPECT_EQ(mainWindow.activations, 1);
    // The log is created by its first record, so its absence proves that no error was logged on
    // the way.
    EXPECT_FALSE(QFile::exists(data::Errore::LogFile()));
}

TEST_F(FrmDatabaseTest, StoredDataFolderIsUsed) {
    // Saved before the second form is built, because the fixture's own form has already taken its
    // folder. The trailing slash must not lead to a doubled separator in the names below.
    settings::SaveSetting("DBPath", home.path() + "/altrove/");
    data::frmDatabase other;
    EXPECT_EQ(other.NameDb(), home.path() + "/altrove/Hydrova.MDB");
    EXPECT_EQ(other.BackupPath(), home.path() + "/altrove/Backup");
}

TEST_F(FrmDatabaseTest, MissingPerInstallationDatabaseFailsTheOpen) {
    ShipWithoutTemplate();
    // The answers are used in order: Abort for the error box of the failed step, Ok for the
    // message that the open has failed.
    dialogs.answer(Answer::Abort).answer(Answer::Ok);
    form.Show();

    // One failure, one box: the open that fails after it is only logged.
    const QStringList boxes = dialogs.messages();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[0].endsWith("Nel modulo 'OpenDb_Initialize'.")) << boxes[0].toStdString();
    EXPECT_TRUE(Log().contains(R"(,3024,")")) << Log().toStdString();
    EXPECT_TRUE(Log().contains(R"("OpenDb",0,"calvira")")) << Log().toStdString();
    const auto failure = dialogs.shown(Kind::Message)[1];
    // The one box of the failure says which file, what went wrong and where the backups are.
    EXPECT_TRUE(failure.text.startsWith("Si è verificato un errore nel'apertura del Database\n\nFile: " + form.NameDbU() +
                                        "\nErrore: 3024 "))
        << failure.text.toStdString();
    EXPECT_TRUE(failure.text.endsWith("\n\nNella cartella " + form.BackupPath() + " non c'è alcuna copia di backup dei dati."))
        << failure.text.toStdString();
    EXPECT_EQ(failure.icon, dialogs::Icon::Critical);
    EXPECT_EQ(failure.title, "Hydrova");
    EXPECT_EQ(mainWindow.statuses.last(), "Si è verificato un errore nel'apertura del Database");
    EXPECT_EQ(mainWindow.activations, 0);
    EXPECT_FALSE(form.DbU);
    // Two records for one cause: the copy that failed, which was shown, and the open that failed
    // after it, which was not.
    EXPECT_EQ(Log().count("\r\n"), 2);
}

TEST_F(FrmDatabaseTest, DataFolderThatCannotBeMadeIsReportedAndTheOpenFails) {
    form.DBPath = home.path() + "/manca/calvira";  // only one level is created
    // Ignore makes the remaining steps run. The copy into the missing folder and the opening of
    // the main database then fail as well, and both reuse this answer without asking again.
    dialogs.answer(Answer::Ignore).answer(Answer::Ok);
    form.Show();

    // One failure, one box: the steps that fail after the answered one are
    // logged, and take the same answer.
    const QStringList boxes = dialogs.messages();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[0].startsWith("ERRORE '76 ")) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].endsWith("Nel modulo 'OpenDb_Initialize'."));
    EXPECT_TRUE(boxes[1].startsWith("Si è verificato un errore nel'apertura del Database\n\nFile: " + form.NameDb()))
        << boxes[1].toStdString();
    EXPECT_EQ(LoggedNumbers(Log(), "OpenDb_Initialize").size(), 2);  // the copy still tried after the answer
    EXPECT_EQ(LoggedNumbers(Log(), "OpenDb"), QList<int>({dao::err::FileNotFound}));
    // Three records in all: the first was shown, while the copy and the open after it were logged
    // silently with the answer already given.
    EXPECT_EQ(Log().count("\"Non visualizzato\",\"Ignora\""), 2);
    EXPECT_FALSE(form.Db);
    EXPECT_TRUE(form.DbU);  // "Ignora" went on to the per-installation database
}

TEST_F(FrmDatabaseTest, RetryThatSucceedsIsASuccessfulOpen) {
    // The user puts the missing file back before answering "Riprova".
    class RestoringDialogs : public ScriptedDialogs {
    public:
        QString from, to;
        Answer message(const dialogs::Message& box) override {
            // The file is put back before the scripted answer is returned, so it is already there
            // when the step runs again.
            if (box.text.contains("'OpenDb_Initialize'")) QFile::copy(from, to);
            return ScriptedDialogs::message(box);
        }
    };
    ShipWithoutTemplate();
    RestoringDialogs retrying;
    // Valid only after ShipWithoutTemplate, which fills share with the real folder.
    retrying.from = QString::fromLocal8Bit(share) + "/HydrovaU.Mdb";
    retrying.to = form.NameDbU();
    // "Riprova" on the template that cannot be copied runs that step again,
    // which finds the file put back: nothing else fails.
    retrying.answer(Answer::Retry);
    form.Show();

    // The Retry is the single queued answer, and one box is the proof that the repeated step and
    // the open after it both succeeded.
    EXPECT_EQ(retrying.messages().size(), 1);  // the one error box, no failure message
    EXPECT_TRUE(form.Db && form.DbU);
    EXPECT_EQ(mainWindow.activations, 1);
    EXPECT_FALSE(mainWindow.statuses.contains("Si è verificato un errore nel'apertura del Database"));
    EXPECT_TRUE(Log().endsWith("\"Visualizzato\",\"Riprova\"\r\n"));
}

TEST_F(FrmDatabaseTest, DamagedMainDatabaseFailsTheOpenWithTheProgramsMessage) {
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        // Each round starts without the folder and the log, so that Prepare can copy again and the
        // count of log records covers one kind of damage.
        QDir(form.DBPath).removeRecursively();
        QFile::remove(data::Errore::LogFile());
        Prepare(3000);
        damage.apply(form.NameDb());
        dialogs.clear();
        dialogs.answer(Answer::Abort).answer(Answer::Ok);
        form.Show();
        const QStringList boxes = dialogs.messages();
        ASSERT_EQ(boxes.size(), 2);
        EXPECT_TRUE(boxes[0].endsWith("\rNel modulo 'OpenDb'.")) << boxes[0].toStdString();
        EXPECT_TRUE(boxes[1].startsWith("Si è verificato un errore nel'apertura del Database\n\nFile: "))
            << boxes[1].toStdString();
        EXPECT_FALSE(form.Db);
        // A single record: the second box tells the user about the same failure and adds nothing
        // to the log.
        EXPECT_EQ(Log().count("\r\n"), 1);
        // Releases whatever the failed open may have left open, before the next round removes the
        // folder.
        form.CloseDb();
    }
}

// Started and closed three times on an unusable main database: every close
// tells the user once, logs why, and leaves the good copies and the file alone.
TEST_F(FrmDatabaseTest, UnusableMainDatabaseNeverReachesTheBackups) {
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        QDir(form.DBPath).removeRecursively();
        QFile::remove(data::Errore::LogFile());
        Prepare(3000);
        QDir().mkpath(form.BackupPath());
        // Recognizable texts stand in for three good copies, filling the three places, so a
        // rotation or an overwrite would change at least one of them.
        for (int k = 1; k <= 3; ++k)
            Overwrite(form.BackupPath() + QString("/Hydrova.00%1").arg(k), "copia " + QByteArray::number(k));
        damage.apply(form.NameDb());
        // Read after the damage, because the point is that the program leaves the damaged file as
        // it found it.
        const QByteArray before = Read(form.NameDb());
        dialogs.clear();
        for (int run = 0; run < 3; ++run) {
            // Three boxes per run: the error, the failed open, and at closing the backup that was
            // not made.
            dialogs.answer(Answer::Abort).answer(Answer::Ok).answer(Answer::Ok);
            form.Execute = form.ActionOpen;
            form.Show();
            EXPECT_FALSE(form.Db);
            Close();
        }
        const auto boxes = dialogs.shown(Kind::Message);
        // Three runs of three boxes. The backup message is the third of each run, at indexes 2, 5
        // and 8.
        ASSERT_EQ(boxes.size(), 9u);
        for (int run = 0; run < 3; ++run) {
            EXPECT_TRUE(boxes[run * 3 + 2].text.startsWith("Copia di backup non riuscita\n\nIl database " + form.NameDb() +
                                                         " non si è aperto: non ne è stata fatta alcuna copia"))
                << boxes[run * 3 + 2].text.toStdString();
            EXPECT_EQ(boxes[run * 3 + 2].icon, dialogs::Icon::Exclamation);
        }
        EXPECT_EQ(QDir(form.BackupPath()).entryList(QDir::Files),
                  QStringList({"Hydrova.001", "Hydrova.002", "Hydrova.003"}));
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(Read(form.BackupPath() + QString("/Hydrova.00%1").arg(k)), "copia " + QByteArray::number(k));
        EXPECT_EQ(Read(form.NameDb()), before);
        const QString log = Log();
        EXPECT_EQ(LoggedNumbers(log, "BackupDb").size(), 3);
        // The backup is refused for the reason that the open failed, so both contexts must list
        // the same numbers in the same order.
        EXPECT_EQ(LoggedNumbers(log, "BackupDb"), LoggedNumbers(log, "OpenDb"));
    }
}

// Checked at closing even when this run never opened it: a file that lacks
// the program's tables is not copied.
TEST_F(FrmDatabaseTest, DatabaseWithoutTheProgramsTablesIsNotBackedUp) {
    Prepare(10);
    // The new file is a sound SQLite database that even has the filler table, so a check of
    // integrity alone would accept it.
    Recreate(form.NameDb(), "CREATE TABLE Riempitivo (Id INTEGER PRIMARY KEY)");
    dialogs.answer(Answer::Ok);
    Close();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith("Copia di backup non riuscita\n\nErrore: 3343 "))
        << dialogs.messages()[0].toStdString();
    EXPECT_TRUE(QDir(form.BackupPath()).isEmpty());
    EXPECT_EQ(LoggedNumbers(Log(), "BackupDb"), QList<int>({dao::err::UnrecognizedFormat}));
    EXPECT_TRUE(Log().contains("manca la tabella")) << Log().toStdString();
}

// An unusable per-installation database is reported, kept aside under a
// dated name and replaced by the shipped template; the open then succeeds.
TEST_F(FrmDatabaseTest, UnusablePerInstallationDatabaseIsSetAsideAndReplaced) {
    const QByteArray mainShipped = Read(data::frmDatabase::ShippedDb());
    // Adds a case of its own: a sound database of this program, but the wrong one of the two. Its
    // bytes are captured by value, so the entry does not depend on the variable above.
    const Damage perInstallation[] = {
        kDamages[0], kDamages[2], kDamages[3],
        {"the main database in its place", [mainShipped](const QString& path) { Overwrite(path, mainShipped); }},
    };
    const QDir programFolder = QFileInfo(form.NameDbU()).dir();
    for (const Damage& damage : perInstallation) {
        SCOPED_TRACE(damage.name);
        // Opening first puts a good per-installation database in place, and closing it lets the
        // file be damaged with nobody holding it.
        ASSERT_TRUE(form.OpenDb());
        form.CloseDb();
        damage.apply(form.NameDbU());
        // Kept to prove that the file set aside is the damaged one, byte for byte, and not a
        // repaired or empty copy.
        const QByteArray damaged = Read(form.NameDbU());
        dialogs.clear();
        dialogs.answer(Answer::Abort).answer(Answer::Ok);
        form.Show();
        EXPECT_TRUE(form.Db && form.DbU);
        const QStringList boxes = dialogs.messages();
        ASSERT_EQ(boxes.size(), 2);
        EXPECT_TRUE(boxes[0].endsWith("Nel modulo 'OpenDb_Initialize'.")) << boxes[0].toStdString();
        form.CloseDb();
        EXPECT_EQ(Read(form.NameDbU()), Read(data::frmDatabase::ShippedDbU()));
        const QStringList aside = programFolder.entryList({"HydrovaU-danneggiato-*.Mdb"}, QDir::Files);
        ASSERT_EQ(aside.size(), 1);
        // The name carries eight digits for the date and six for the time.
        EXPECT_TRUE(QRegularExpression(R"(^HydrovaU-danneggiato-\d{8}-\d{6}\.Mdb$)").match(aside[0]).hasMatch());
        EXPECT_EQ(Read(programFolder.filePath(aside[0])), damaged);
        EXPECT_TRUE(boxes[1].contains(programFolder.filePath(aside[0]))) << boxes[1].toStdString();
        // Removed so that the next round again finds exactly one file, even if it falls within the
        // same second.
        QFile::remove(programFolder.filePath(aside[0]));
    }
}

// A file that another program holds exclusively is reported as in use, and
// neither database is touched for it.
TEST_F(FrmDatabaseTest, FileHeldByAnotherProgramIsReportedInUse) {
    // A first open and close creates both files, so the lock below is the one thing wrong with
    // them.
    ASSERT_TRUE(form.OpenDb());
    form.CloseDb();
    for (const QString& path : {form.NameDb(), form.NameDbU()}) {
        SCOPED_TRACE(path.toStdString());
        const QByteArray before = Read(path);
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        // A second SQLite connection with an exclusive transaction keeps others from reading as
        // well as from writing.
        ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        dialogs.clear();
        dialogs.answer(Answer::Abort).answer(Answer::Ok);
        form.Show();
        // The lock is released before the files are compared, and before the next round tries the
        // other database.
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        const QStringList boxes = dialogs.messages();
        ASSERT_EQ(boxes.size(), 2);
        EXPECT_TRUE(boxes[0].startsWith("ERRORE '3045 ")) << boxes[0].toStdString();
        EXPECT_TRUE(boxes[0].endsWith("Nel modulo 'OpenDb'."));
        EXPECT_TRUE(boxes[1].startsWith("Si è verificato un errore nel'apertura del Database\n\nFile: "))
            << boxes[1].toStdString();
        form.CloseDb();
        EXPECT_EQ(Read(path), before);
        // Being in use is not damage: the per-installation database must not be set aside and
        // replaced because someone holds it.
        EXPECT_TRUE(QFileInfo(form.NameDbU()).dir().entryList({"*danneggiato*"}).isEmpty());
    }
}

TEST_F(FrmDatabaseTest, ClosingClosesBothAndMakesTheBackup) {
    Prepare(2000);
    ASSERT_TRUE(form.OpenDb());
    // Leaves 1000 of the 2000 rows and a good number of free pages, which give the compaction
    // something to reclaim.
    form.Db->Execute("DELETE FROM Riempitivo WHERE Id > 1000");
    // Measured after the deletion, since deleting rows frees pages inside the file and the size
    // must be that of the file as it will be copied.
    const qint64 before = QFileInfo(form.NameDb()).size();
    Close();

    EXPECT_EQ(dialogs.shown(Kind::Status)[0].text,
              "CHIUSURA DEI DATI IN CORSO...\nAttendere il completamento della scrittura dei dati di backup su "
              "disco, e la chiusura dei database aperti.");
    // The order shows the sequence: the databases are closed first, and the copy is made from a
    // file that the form no longer has open.
    EXPECT_EQ(mainWindow.statuses, QStringList({"Chiusura del database in corso...", "Chiusura completata",
                                                "Creazione copia di backup in corso...", "Copia completata"}));
    EXPECT_FALSE(form.Db || form.DbU || form.Wrk);
    EXPECT_EQ(dialogs.pointer(), 0);
    const QString copy = form.BackupPath() + "/Hydrova.001";
    EXPECT_EQ(QFileInfo(copy).size(), before);  // the copy is taken before the compaction
    EXPECT_EQ(SoundRows(copy), 1000);
    EXPECT_LT(QFileInfo(form.NameDb()).size(), before);
    EXPECT_EQ(SoundRows(form.NameDb()), 1000);
    // The working name used during the copy must be gone once the backup has its number.
    EXPECT_FALSE(QFile::exists(form.BackupPath() + "/Hydrova.new"));
    EXPECT_FALSE(QFile::exists(data::Errore::LogFile()));
}

TEST_F(FrmDatabaseTest, BackupRotatesWithinTheBound) {
    Prepare(10);
    QDir().mkpath(form.BackupPath());
    // Each file contains its own number, so its contents tell where it has moved. Five are made,
    // more than the three the rotation keeps, to show that higher numbers are left alone.
    for (int k = 1; k <= 5; ++k) {
        QFile f(form.BackupPath() + QString("/Hydrova.00%1").arg(k));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::number(k));
    }
    Close();
    // The oldest copy is dropped, 2 moves to 001 and 3 to 002, and the new copy takes 003.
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
    // With the option off not even the backup folder is created.
    EXPECT_FALSE(QDir(form.BackupPath()).exists());
    EXPECT_EQ(mainWindow.statuses, QStringList({"Chiusura del database in corso...", "Chiusura completata"}));

    // The option is given as text this time, and must count as on just like a boolean.
    settings::Options().DBBackupOk = "True";
    QFile::remove(form.NameDb());
    mainWindow.statuses.clear();
    Close();
    // A missing database leaves nothing to copy and is not an error: the closing still ends with
    // the normal status.
    EXPECT_TRUE(QDir(form.BackupPath()).isEmpty());
    EXPECT_EQ(mainWindow.statuses.last(), "Copia completata");
}

TEST_F(FrmDatabaseTest, FailedBackupIsToldOnceAndLoggedAndLeavesTheMainDatabaseAlone) {
    // The obstruction gets the form because the paths it needs come from there, and it runs after
    // Prepare.
    struct Case { const char* name; std::function<void(data::frmDatabase&)> obstruct; };
    const Case cases[] = {
        {"backup folder blocked by a file", [](data::frmDatabase& f) {
             // A plain file with the folder's name prevents the folder from being created.
             QFile blocker(f.BackupPath());
             ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
         }},
        {"damaged main database", [](data::frmDatabase& f) {
             QFile db(f.NameDb());
             ASSERT_TRUE(db.open(QIODevice::ReadWrite));
             // Overwrites the last 3000 bytes without changing the size, so the damage shows in
             // the contents and not in the length.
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
        dialogs.clear();
        // One answer is enough, because a failed backup shows its own message and no error box
        // before it.
        dialogs.answer(Answer::Ok);
        Close();
        EXPECT_EQ(mainWindow.statuses.last(), "Copia di backup non riuscita");
        ASSERT_EQ(dialogs.messages().size(), 1);
        // The box says why, in the words of the error.
        EXPECT_TRUE(dialogs.messages()[0].startsWith("Copia di backup non riuscita\n\nErrore: "))
            << dialogs.messages()[0].toStdString();
        EXPECT_EQ(Read(form.NameDb()), before);
        // A copy that failed must not take a number, or it would pass for a usable backup.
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
    // The BEGIN takes no lock by itself. The SELECT takes a shared one, which lasts until the
    // COMMIT: others can still read the file and copy it, but cannot finish writing to it.
    sqlite3_exec(other, "BEGIN; SELECT count(*) FROM Riempitivo;", nullptr, nullptr, nullptr);
    Close();
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // The copy was complete before the compaction failed, so the user sees a success and the
    // failure goes to the log alone.
    EXPECT_EQ(mainWindow.statuses.last(), "Copia completata");
    EXPECT_EQ(Read(form.NameDb()), before);
    EXPECT_EQ(SoundRows(form.NameDb()), 1000);
    EXPECT_EQ(SoundRows(form.BackupPath() + "/Hydrova.001"), 1000);
    EXPECT_TRUE(Log().contains(",\"BackupDb\",0,"));
}

// The child closes and backs up the data in a loop; it is killed at growing
// delays, round after round (a slow build spends less of its loop compacting),
// until three kills have landed inside the compaction (a hot journal left
// beside the main database), and after every kill the main database must
// open and hold every row.
TEST_F(FrmDatabaseTest, ProcessKilledWhileClosingLeavesADatabaseThatOpens) {
    constexpr int kRows = 20000;
    Prepare(kRows);
    // The parent must not hold the databases while the child works on them.
    form.CloseDb();
    const QString child = QCoreApplication::applicationDirPath() + "/test_data_close_child";
    ASSERT_TRUE(QFile::exists(child));
    int insideCompaction = 0;
    // The limit of 200 rounds ends the loop on a machine where the kills rarely land inside the
    // compaction.
    for (int kill = 0; kill < 200 && insideCompaction < 3; ++kill) {
        // The delay grows by 9 ms and wraps at 600: round 66 waits 594 ms, round 67 waits 3 ms.
        // The second pass therefore hits other moments than the first.
        const int delayMs = kill * 9 % 600;
        SCOPED_TRACE(delayMs);
        QProcess process;
        process.start(child, {});
        // The delay counts from the child's first output, so the time it takes to start does not
        // eat into it.
        ASSERT_TRUE(process.waitForReadyRead(10000)) << process.readAllStandardError().toStdString();
        QThread::msleep(delayMs);
        process.kill();
        // The process must be gone before its files are examined, since its locks last as long as
        // it does.
        process.waitForFinished();
        // Looked for before SoundRows, because opening the database rolls the journal back and
        // removes it.
        if (QFile::exists(form.NameDb() + "-journal")) ++insideCompaction;
        ASSERT_EQ(SoundRows(form.NameDb()), kRows);
    }
    // Three hits are the aim, but one is enough to pass, so that a slow machine does not fail the
    // test. With none, the loop would have proved nothing about the compaction.
    EXPECT_GE(insideCompaction, 1);
    EXPECT_TRUE(QFile::exists(form.BackupPath() + "/Hydrova.001"));
}
