#include "data/frmDatabase.h"

#include "data/BackupRotation.h"
#include "data/DatabaseMaintenance.h"
#include "data/ErrInfo.h"
#include "data/Errore.h"
#include "data/FileOps.h"
#include "data/MainWindowLink.h"
#include "data/OneBoxPerFailure.h"
#include "data/Steps.h"
#include "platform/dao/DaoError.h"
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

const QString kDatabaseSource = QStringLiteral("DAO.Database");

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

// Closing goes on past whatever fails, a database never opened included; the
// failure is kept in the log, not shown, since the user can do nothing about it.
template <typename T>
void CloseQuietly(std::shared_ptr<T>& object) {
    try {
        if (object) object->Close();
    } catch (...) {
        ObjErrore().Intercetta(QStringLiteral("CloseDb"), kDisplaySilent, QString(), ErrorOf(std::current_exception()));
    }
    object.reset();
}

// True when the folder holds at least one numbered backup copy ("Hydrova.001").
bool HoldsBackups(const QString& folder) {
    const QString pattern = settings::kProgramTitle + QStringLiteral(".[0-9][0-9][0-9]");
    return !QDir(folder).entryList({pattern}, QDir::Files).isEmpty();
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
        ObjErrore().setDataUnavailable(false);
        if (OpenDb()) {
            Autorizzazioni();
            MainWindow().Menu_Activate();
        } else {
            MainWindow().SetStatusMessage(kOpenFailed);
            dialogs::MsgBox(OpenFailedText(), dialogs::Buttons::Ok, dialogs::Icon::Critical);
            ObjErrore().setDataUnavailable(true);
        }
    } else if (Execute == ActionClose) {
        CloseDb();
        if (settings::Options().BackupOn()) BackupDb();
        earlierFolders_.removeAll(DBPath);
        earlierFolders_.prepend(DBPath);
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
    RunSteps({QStringLiteral("OpenWrk"), kDisplayDialog,
              [this](const ErrInfo& error) { openFailure_ = OpenFailure{QString(), error}; }},
             {[this] { Wrk = std::make_shared<dao::Workspace>(Utente); }});
    return Wrk != nullptr;
}

// The one box of a failed open: which file, what went wrong with it, and where
// the copies made at earlier closings are, from which the user can take the
// data back.
QString frmDatabase::OpenFailedText() const {
    QString text = kOpenFailed;
    if (openFailure_) {
        text += QStringLiteral("\n\n");
        if (!openFailure_->File.isEmpty()) text += QStringLiteral("File: ") + openFailure_->File + u'\n';
        text += QStringLiteral("Errore: %1 %2").arg(openFailure_->Error.Number).arg(openFailure_->Error.Description);
    }
    return text + QStringLiteral("\n\n") + BackupsText();
}

// The copies are looked for in the data folder's Backup, then in those of the
// data folders closed earlier in this run (the one left by a change of data
// folder), latest first.
QString frmDatabase::BackupsFolder() const {
    QStringList folders{DBPath};
    folders += earlierFolders_;
    for (const QString& folder : folders) {
        const QString backups = settings::JoinPath(folder, QStringLiteral("Backup"));
        if (HoldsBackups(backups)) return backups;
    }
    return {};
}

QString frmDatabase::BackupsText() const {
    const QString folder = BackupsFolder();
    if (folder.isEmpty())
        return QStringLiteral("Nella cartella %1 non c'è alcuna copia di backup dei dati.").arg(BackupPath());
    return QStringLiteral("Le copie di backup dei dati si trovano nella cartella %1.").arg(folder);
}

// The open succeeds exactly when both databases are open at the end, so a
// retry that then succeeds counts as success. A main database that fails the
// checks (truncated, overwritten, empty, of another program) is refused here,
// before any window reads it, and is remembered so that it is not backed up.
bool frmDatabase::OpenDb() {
    const OneBoxPerFailure oneBox;
    mainNotOpened_.reset();
    openFailure_.reset();
    if (OpenWrk()) {
        OpenDb_Initialize();
        QString opening;
        const Trap trap{QStringLiteral("OpenDb"), kDisplayDialog, [this, &opening](const ErrInfo& error) {
                            if (!Db) mainNotOpened_ = error;
                            if (!openFailure_) openFailure_ = OpenFailure{opening, error};
                        }};
        RunSteps(trap, {[&] {
                            opening = NameDb();
                            maintenance::CheckUsable(NameDb(), ShippedDb());
                            Db = Wrk->OpenDatabase(NameDb());
                        },
                        [&] {
                            opening = NameDbU();
                            DbU = Wrk->OpenDatabase(NameDbU());
                        }});
    }
    if (Db)
        mainNotOpened_.reset();
    else if (!mainNotOpened_)
        mainNotOpened_ = ErrInfo{dao::err::ObjectClosed, dao::ErrorText(dao::err::ObjectClosed), kDatabaseSource};
    return Db && DbU;
}

// A new data folder gets the empty main database, and a new program folder
// the per-installation one from its template; a per-installation database
// that is unusable is reported, set aside under a dated name and replaced
// from the template. Each step goes on whatever the answer.
void frmDatabase::OpenDb_Initialize() {
    bool unusable = false;
    QString aside;
    RunStepsGoingOn({QStringLiteral("OpenDb_Initialize")},
                    {[this] { files::MakeFolder(DBPath); },
                     [this] {
                         if (!QFileInfo::exists(NameDb()))
                             files::CopyWhole(ShippedDb(), NameDb(), files::CopyAccess::AsNewFile);
                     },
                     [&] { CheckDbU(unusable); },
                     [&] {
                         if (unusable) aside = SetAsideDbU();
                     },
                     [this] {
                         if (QFileInfo::exists(NameDbU())) return;
                         if (!QDir().mkpath(settings::ProgramFolder())) Raise(errs::PathFileAccessError,
                                                                              settings::ProgramFolder());
                         files::CopyWhole(ShippedDbU(), NameDbU(), files::CopyAccess::AsNewFile);
                     }});
    if (!aside.isEmpty() && QFileInfo::exists(NameDbU()))
        dialogs::MsgBox(QStringLiteral("Il database %1 non era utilizzabile ed è stato sostituito con quello fornito con "
                                     "il programma.\nIl file precedente è stato conservato come %2.")
                          .arg(NameDbU(), aside),
                      dialogs::Buttons::Ok, dialogs::Icon::Exclamation);
}

// Raises the reason when the per-installation database is there but empty,
// damaged or of another schema, and tells so through unusable. A file in use
// or unreadable passes: the open that follows reports it.
void frmDatabase::CheckDbU(bool& unusable) const {
    if (!QFileInfo::exists(NameDbU())) return;
    try {
        maintenance::CheckUsable(NameDbU(), ShippedDbU());
    } catch (const dao::DaoError& error) {
        if (!maintenance::IsUnusableFile(error.Number())) return;
        unusable = true;
        throw;
    }
}

// Moves the unusable per-installation database beside itself under a name
// with the date and time, once the template that replaces it is known to be there.
QString frmDatabase::SetAsideDbU() const {
    if (!QFileInfo::exists(ShippedDbU())) Raise(errs::FileNotFound, ShippedDbU());
    const QString aside = settings::AsideName(NameDbU(), QStringLiteral("danneggiato"));
    files::Rename(NameDbU(), aside);
    return aside;
}

void frmDatabase::CloseDb() {
    ObjErrore().setDataUnavailable(false);
    Busy(kClosing);
    CloseQuietly(Db);
    CloseQuietly(DbU);
    CloseQuietly(Wrk);
    Done(kClosed);
}

// A failed backup is told to the user once, with its reason; the log keeps it too.
void frmDatabase::BackupDb() {
    Busy(kBackingUp);
    const std::optional<ErrInfo> failure = MakeBackupCopy();
    Done(failure ? kBackupFailed : kBackupDone);
    if (failure) dialogs::MsgBox(BackupFailedText(*failure), dialogs::Buttons::Ok, dialogs::Icon::Exclamation);
}

// Why no copy was made, and that the copies made before are untouched.
QString frmDatabase::BackupFailedText(const ErrInfo& failure) const {
    QString text = kBackupFailed + QStringLiteral("\n\n");
    if (mainNotOpened_)
        text += QStringLiteral("Il database %1 non si è aperto: non ne è stata fatta alcuna copia e le copie "
                               "precedenti restano come erano.")
                    .arg(NameDb());
    else
        text += QStringLiteral("Errore: %1 %2\nLe copie precedenti restano come erano.")
                    .arg(failure.Number)
                    .arg(failure.Description);
    return text + QStringLiteral("\n\n") + BackupsText();
}

QString frmDatabase::BackupFileName() {
    return RotateBackups(BackupPath(), settings::kProgramTitle, settings::Options().BackupBound());
}

// The main database is never deleted or replaced: after the checks it is
// copied whole to a side file, the side file takes its number in the rotation,
// and only then is the main database compacted in place, in one transaction of
// the engine. A database refused at this run's open, or one that fails the
// integrity check or lacks the program's tables, is neither copied nor
// compacted, so no good copy leaves the rotation for it. A failure at any point
// leaves the main database as it was and is logged without a box; only a
// missing copy counts as a failed backup.
std::optional<ErrInfo> frmDatabase::MakeBackupCopy() {
    if (!QFileInfo::exists(NameDb())) return std::nullopt;
    std::optional<ErrInfo> failure;
    const Trap trap{QStringLiteral("BackupDb"), kDisplaySilent, [&failure](const ErrInfo& error) {
                        if (!failure) failure = error;
                    }};
    const QString fresh = settings::JoinPath(BackupPath(), settings::kProgramTitle + QStringLiteral(".new"));
    QString target;
    RunSteps(trap, {[this] {
                        if (mainNotOpened_) throw ProgramError(*mainNotOpened_);
                    },
                    [this] { maintenance::CheckIntegrity(NameDb()); },
                    [this] { maintenance::CheckTables(NameDb(), ShippedDb()); },
                    [this] { files::MakeFolder(BackupPath()); },
                    [&] { maintenance::CopyDatabase(NameDb(), fresh); },
                    [&] { target = BackupFileName(); },
                    [&] { files::Rename(fresh, target); }});
    QFile::remove(fresh);
    if (failure) return failure;
    RunSteps({QStringLiteral("BackupDb"), kDisplaySilent}, {[this] { maintenance::CompactInPlace(NameDb()); }});
    return std::nullopt;
}

frmDatabase& DatabaseForm() {
    static frmDatabase form;
    return form;
}

}  // namespace data
