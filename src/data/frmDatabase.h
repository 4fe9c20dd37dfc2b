#pragma once
#include "data/ErrInfo.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace dao {
class Database;
class Workspace;
}  // namespace dao

namespace data {

// The owner of the program's workspace and of its two open databases: the main
// database Hydrova.MDB in the data folder and the per-installation database
// HydrovaU.Mdb in the program folder. It opens and closes them on request and
// makes the rotating backup of the main database on closing; every other part
// of the program reads its public members.
//
// Show() runs the action set in Execute inside the modal status window; the
// plain operations below can also be called directly.
class frmDatabase {
public:
    frmDatabase();

    const short ActionOpen = 0;   // opens the data
    const short ActionClose = 1;  // closes the data and makes the backup
    short Execute = ActionOpen;   // the action of the next Show()
    const QString keyDBPath = QStringLiteral("DBPath");
    QString DBPath;               // the data folder
    std::shared_ptr<dao::Workspace> Wrk;
    std::shared_ptr<dao::Database> Db;   // the main database; null when not open
    std::shared_ptr<dao::Database> DbU;  // the per-installation database; null when not open
    const QString Utente = QStringLiteral("admin");
    bool Inserimento = false;
    bool Aggiornamento = false;
    bool Eliminazione = false;
    bool Lettura = false;

    // Runs Execute in the modal status window and returns when it has closed.
    void Show();
    // The message the status window shows for Execute.
    QString Message() const;
    // What the status window runs: the open with its report of a failure, or
    // the close followed by the backup when that option is on.
    void RunAction();

    // Every right becomes true whatever the tables of the active window.
    void Autorizzazioni(const QString& Tabella = QString());
    void CloseDb();
    void BackupDb();
    QString NameDb() const;
    QString NameDbU() const;
    // True when the workspace and both databases are open at the end.
    bool OpenDb();
    bool OpenWrk();

    // The shipped files copied in on first use.
    static QString ShippedDb();
    static QString ShippedDbU();
    QString BackupPath() const;
    // The text of the box that reports a failed open.
    QString OpenFailedText() const;
    // Where the backup copies are: the Backup folder of the data folder, else of
    // a data folder left earlier in this run, that holds copies; "" when none does.
    QString BackupsFolder() const;

private:
    void OpenDb_Initialize();
    void CheckDbU(bool& unusable) const;
    QString SetAsideDbU() const;
    QString BackupFileName();
    // The first failure that kept the copy from being made; none when it was made.
    std::optional<ErrInfo> MakeBackupCopy();
    QString BackupFailedText(const ErrInfo& failure) const;
    // The sentence that names where the backup copies are, or that there are none.
    QString BackupsText() const;

    // Why the main database did not open in this run; it is then never backed up.
    std::optional<ErrInfo> mainNotOpened_;
    // The first failure of the latest open, with the file it was opening ("" for the workspace).
    struct OpenFailure {
        QString File;
        ErrInfo Error;
    };
    std::optional<OpenFailure> openFailure_;
    // The data folders closed in this run, latest first: their Backup folders
    // keep the copies made there.
    QStringList earlierFolders_;
};

// The one database window of the program, created on first use.
frmDatabase& DatabaseForm();

// The messages of the status bar and of the failed open.
inline const QString kOpenFailed = QStringLiteral("Si è verificato un errore nel'apertura del Database");
inline const QString kClosing = QStringLiteral("Chiusura del database in corso...");
inline const QString kClosed = QStringLiteral("Chiusura completata");
inline const QString kBackingUp = QStringLiteral("Creazione copia di backup in corso...");
inline const QString kBackupDone = QStringLiteral("Copia completata");
inline const QString kBackupFailed = QStringLiteral("Copia di backup non riuscita");

}  // namespace data
