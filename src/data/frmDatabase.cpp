#include "data/frmDatabase.h"

#include "data/BackupRotation.h"
#include "data/DatabaseMaintenance.h"
#include "data/FileOps.h"
#include "data/MainWindowLink.h"
#include "data/Steps.h"
#include "platform/dao/Database.h"
#include "platform/dao/Workspace.h"
#include "platform/dialogs/DialogService.h"
#include "platform/settings/Options.h"
#include "platform/settings/Paths.h"
#include "platform/settings/Program.h"
#include "platform/settings/Store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace data {

namespace {

QString MainFileName() {
    return settings::kProgramTitle + QStringLiteral(".MDB");
}

QString PerInstallationFileName() {
    return settings::kProgramTitle.left(7) + QStringLiteral("U.Mdb");
}

void Busy(const QString& status) {
    dialogs::Dialogs().mousePointer(dialogs::kPointerHourglass);
    MainWindow().SetStatusMessage(status);
}

void Done(const QString& status) {
    MainWindow().SetStatusMessage(status);
    dialogs::Dialogs().mousePointer(dialogs::kPointerDefault);
}

// Closing passes over whatever fails: a database never opened included.
template <typename T>
void CloseQuietly(std::shared_ptr<T>& object) {
    try {
        if (object) object->Close();
    } catch (...) {
    }
    object.reset();
}

}  // namespace

frmDatabase::frmDatabase() {
    DBPath = settings::GetSetting(keyDBPath);
    if (DBPath.isEmpty()) DBPath = settings::DefaultDataFolder();
}

void frmDatabase::Show() {
    dialogs::Dialogs().mousePointer(dialogs::kPointerHourglass);
    dialogs::Dialogs().status({Message(), settings::Options().DrawBackColorCode()}, [this] { RunAction(); });
    dialogs::Dialogs().mousePointer(dialogs::kPointerDefault);
}

QString frmDatabase::Message() const {
    if (Execute == ActionClose)
        return QStringLiteral("Chiusura dei dati in corso...").toUpper() + u'\n' +
               QStringLiteral("Attendere il completamento della scrittura dei dati di backup su disco, e la "
                              "chiusura dei database aperti.");
    if (Execute == ActionOpen)
        return QStringLiteral("Apertura dei dati in corso...").toUpper() + u'\n' +
               QStringLiteral("Attendere il completamento dell'apertura dei database.");
    return {};
}

void frmDatabase::RunAction() {
    if (Execute == ActionOpen) {
        if (OpenDb()) {
            Autorizzazioni();
            MainWindow().Menu_Activate();
        } else {
            MainWindow().SetStatusMessage(kOpenFailed);
            dialogs::MsgBox(kOpenFailed, dialogs::Buttons::Ok, dialogs::Icon::Critical);
        }
    } else if (Execute == ActionClose) {
        CloseDb();
        if (settings::Options().BackupOn()) BackupDb();
    }
}

void frmDatabase::Autorizzazioni(const QString&) {
    Inserimento = true;
    Aggiornamento = true;
    Eliminazione = true;
    Lettura = true;
}

QString frmDatabase::NameDb() const {
    return settings::JoinPath(DBPath, MainFileName());
}

QString frmDatabase::NameDbU() const {
    return settings::JoinPath(settings::ProgramFolder(), PerInstallationFileName());
}

QString frmDatabase::ShippedDb() {
    return settings::JoinPath(settings::ShareFolder(), MainFileName());
}

QString frmDatabase::ShippedDbU() {
    return settings::JoinPath(settings::ShareFolder(), PerInstallationFileName());
}

QString frmDatabase::BackupPath() const {
    return settings::JoinPath(DBPath, QStringLiteral("Backup"));
}

bool frmDatabase::OpenWrk() {
    RunSteps({QStringLiteral("OpenWrk")}, {[this] { Wrk = std::make_shared<dao::Workspace>(Utente); }});
    return Wrk != nullptr;
}

// The open succeeds exactly when both databases are open at the end, so a
// retry that then succeeds counts as success. A file that opens but fails the
// quick check (truncated, overwritten) is refused here, before any window reads it.
bool frmDatabase::OpenDb() {
    if (!OpenWrk()) return false;
    OpenDb_Initialize();
    RunSteps({QStringLiteral("OpenDb")},
             {[this] {
                  auto db = Wrk->OpenDatabase(NameDb());
                  maintenance::QuickCheck(NameDb());
                  Db = std::move(db);
              },
              [this] { DbU = Wrk->OpenDatabase(NameDbU()); }});
    return Db && DbU;
}

// A new data folder gets the empty main database, and a new program folder
// the per-installation one from its template; each step goes on whatever the answer.
void frmDatabase::OpenDb_Initialize() {
    RunStepsGoingOn({QStringLiteral("OpenDb_Initialize")},
                    {[this] { files::MakeFolder(DBPath); },
                     [this] {
                         if (!QFileInfo::exists(NameDb())) files::CopyWhole(ShippedDb(), NameDb());
                     },
                     [this] {
                         if (QFileInfo::exists(NameDbU())) return;
                         if (!QDir().mkpath(settings::ProgramFolder())) Raise(errs::PathFileAccessError,
                                                                              settings::ProgramFolder());
                         files::CopyWhole(ShippedDbU(), NameDbU());
                     }});
}

void frmDatabase::CloseDb() {
    Busy(kClosing);
    CloseQuietly(Db);
    CloseQuietly(DbU);
    CloseQuietly(Wrk);
    Done(kClosed);
}

void frmDatabase::BackupDb() {
    Busy(kBackingUp);
    Done(MakeBackupCopy() ? kBackupDone : kBackupFailed);
}

QString frmDatabase::BackupFileName() {
    return RotateBackups(BackupPath(), settings::kProgramTitle, settings::Options().BackupBound());
}

// The main database is never deleted or replaced: after a check it is copied
// whole to a side file, the side file takes its number in the rotation, and
// only then is the main database compacted in place, in one transaction of the
// engine. A failure at any point leaves the main database as it was; it is
// logged without a box, and only a missing copy counts as a failed backup.
bool frmDatabase::MakeBackupCopy() {
    bool copied = true;
    const Trap trap{QStringLiteral("BackupDb"), kDisplaySilent, [&copied](const ErrInfo&) { copied = false; }};
    if (RunSteps(trap, {[this] { files::MakeFolder(BackupPath()); }}) == StepsEnd::Left) return false;
    if (!QFileInfo::exists(NameDb())) return true;

    const QString fresh = settings::JoinPath(BackupPath(), settings::kProgramTitle + QStringLiteral(".new"));
    QString target;
    RunSteps(trap, {[this] { maintenance::CheckIntegrity(NameDb()); },
                    [&] { maintenance::CopyDatabase(NameDb(), fresh); },
                    [&] { target = BackupFileName(); },
                    [&] { files::Rename(fresh, target); }});
    QFile::remove(fresh);
    if (!copied) return false;
    RunSteps({QStringLiteral("BackupDb"), kDisplaySilent}, {[this] { maintenance::CompactInPlace(NameDb()); }});
    return true;
}

frmDatabase& DatabaseForm() {
    static frmDatabase form;
    return form;
}

}  // namespace data
