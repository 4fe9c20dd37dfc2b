#pragma once
#include "data/ui/WindowRegistry.h"
#include "platform/dao/Variant.h"
#include "platform/desktop/RecordingDesktopService.h"
#include "support/RecordingProgramEnd.h"
#include "support/ScriptedDialogs.h"
#include "support/TempHome.h"
#include "support/UserDriver.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

class QAction;
class QToolButton;
class QWidget;

namespace dao {
class Database;
}
namespace data {
class ListTools;
}
namespace shell {
class frmMain;
}

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

// What the data folder of the program under test holds when it starts.
enum class DataFolder {
    // Nothing yet: the open copies the shipped empty database into it.
    Usable,
    // A folder that cannot be made (a file stands where its parent should be):
    // no database opens.
    Unreachable,
    // A main database that is not a database (its bytes overwritten): the open refuses it.
    Damaged,
};

// The whole program as its composition root puts it together, in a fresh
// home whose data folder is as asked: every subsystem installed in a window
// registry of the test's own, the dialogs scripted, the desktop recorded and
// the program's end-at-once recorded instead of ending the tests.
//
// A test reaches the main window in one of two ways. Load / Start put it
// together in the test, as the program does after the login, and leave it to
// the test's clicks:
//
//   ProgramFixture program(DataFolder::Unreachable);
//   program.dialogs.answer(dialogs::Answer::Ok);  // the failed open's box
//   program.Start();
//   for (const QString& name : program.RegisteredWindows()) program.Open(name);
//
// RunProgram starts the program as a user starts it (splash, password, main window,
// databases, last condominium, wizard) and hands the free main window to the
// user's keys and clicks:
//
//   program.RunProgram([](shell::frmMain& main, UserDriver& user) { user.Menu("Acqua > Fatture"); });
class ProgramFixture {
public:
    explicit ProgramFixture(DataFolder folder = DataFolder::Usable);
    ~ProgramFixture();
    ProgramFixture(const ProgramFixture&) = delete;
    ProgramFixture& operator=(const ProgramFixture&) = delete;

    // The main window loaded (its load opens the databases) and shown: a test
    // may write the rows it needs before the start goes on.
    shell::frmMain& Load();
    // The start-up after the login: the main window loaded and shown (unless
    // Load did it), the main-menu panel, the last condominium made current.
    // The boxes it shows are scripted by the test beforehand.
    shell::frmMain& Start();
    shell::frmMain& Main() const { return *main_; }

    // Starts the program as a user does and runs `user` once the main window
    // shows with no modal window over it; returns the program's exit code once
    // it ended. When `user` leaves the program running, it is closed for it.
    // Each run starts from a new process's state; the data folder is the one
    // the settings name, else the fixture's.
    int RunProgram(const std::function<void(shell::frmMain&, UserDriver&)>& user);
    // A condominium made as the wizard makes it (two staircases of two units,
    // each with its meters, a supplier and a general meter), stored in the data
    // folder before the program starts and made the one used last.
    void SeedCondominium() const;
    // The condominium `write` makes in a copy of the shipped database (the
    // copy open as the main database while it runs; it answers the
    // condominium's id), stored in the data folder before the program starts
    // and made the one used last.
    void Seed(const std::function<QString()>& write) const;
    // The dialog service that answers the boxes of RunProgram's user: the fixture's
    // scripted dialogs unless the test put another in their place.
    dialogs::ScriptedDialogService& Dialogs() { return *answering_; }
    void SetDialogs(dialogs::ScriptedDialogService& service) { answering_ = &service; }

    // The open main database; the test fails when none is open.
    dao::Database& Db() const;
    // Makes the condominium the one used last, as the chooser stores it.
    static void SetUltimoCondominio(const QString& idCondominio);
    // The condominium becomes the current one, as the chooser makes it, also
    // for the next start.
    void MakeCurrent(const QString& idCondominio);
    // The first field of the first row the query reads in the open main database, as text.
    QString First(const QString& sql) const;
    // Writes a row into the open main database and returns its counter as text.
    QString Insert(const QString& table, const QStringList& fields, const std::vector<dao::Variant>& values) const;
    // The administrator "Rossi" and his condominium "C01", made the one used
    // last; returns the condominium's id.
    QString AddCondominio() const;
    // That condominium with building "A", "Palazzina A", and no staircase; returns the condominium's id.
    QString AddCondominioWithBuilding() const;

    // The data folder in use, and the main database's file name in it.
    QString DataPath() const;
    QString MainDatabaseFile() const;

    // Every window class registered by the subsystems, by name.
    QStringList RegisteredWindows() const;
    // Opens a registered window as the user reaches it: by clicking the menu
    // item that opens it (the first one), else by its name as another window's
    // button does. A modal window is closed as soon as it shows. False when
    // its item is disabled: the user cannot open it now.
    bool Open(const QString& window);
    // The menu item of a command key ("Acqua.Misuratore generale"; "&" and
    // letter case ignored); none when no item has that key.
    QAction* MenuItem(const QString& key) const;
    // Triggers the menu item at the end of the path of captions, "&" left out
    // ({"Anagrafiche", "Vista ad albero per...", "Condominio"}), as a click
    // does; fails the test when there is none or it is disabled.
    void Click(const QStringList& path);
    // The toolbar's button of a key ("Record.Salva") where it is laid out now; none when unknown.
    QToolButton* ToolbarButton(const QString& key) const;
    // Clicks a toolbar button with the mouse, as a user does.
    void ClickToolbar(const QString& key) const;
    // The loaded default instance of a registered window, none when it is not loaded.
    template <class W>
    W* Loaded(const QString& name) const {
        return dynamic_cast<W*>(LoadedWindow(name));
    }

    TempHome home;

private:
    // The program's windows and services, installed in a registry of the
    // fixture's own before the doubles below replace some of them.
    struct Installed {
        Installed();
        ~Installed();
        data::WindowRegistry windows;
        data::WindowRegistry* previous;
        data::ListTools* previousTools;
    };
    static QWidget* LoadedWindow(const QString& name);
    // What a new process starts from: no current condominium or administrator,
    // nothing refused to close.
    static void ForgetCurrent();

    Installed installed_;
    QString dataFolder_;
    // The owner of the closers of modal windows that Open arms.
    QObject closers_;

public:
    ScriptedDialogs dialogs;
    desktop::RecordingDesktopService desktop;
    RecordingProgramEnd endedNow;

private:
    dialogs::ScriptedDialogService* answering_ = &dialogs;
    std::unique_ptr<shell::frmMain> main_;
};

// A test of the program loaded by its fixture: the main window is loaded and shown before the test begins.
class LoadedProgramTest : public ::testing::Test, public ProgramFixture {
protected:
    LoadedProgramTest();
};

// A test that starts the program with ProgramFixture::RunProgram.
class ProgramRunTest : public ::testing::Test, public ProgramFixture {};
