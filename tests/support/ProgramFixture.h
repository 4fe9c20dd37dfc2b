#pragma once
#include "data/ui/WindowRegistry.h"
#include "platform/dao/Variant.h"
#include "support/RecordingProgramEnd.h"
#include "support/ScriptedDialogs.h"
#include "support/TempHome.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QAction;
class QToolButton;

namespace dao {
class Database;
}
namespace shell {
class frmMain;
}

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

// The whole program as its composition root puts it together, for the tests
// that go through its windows as a user does: every subsystem installed in a
// window registry of the test's own, the real main window with its commands,
// the dialogs scripted, the program's end-at-once recorded, in a fresh home
// whose data folder is as asked. The menu sweeps open every registered window
// through it:
//
//   ProgramFixture program(DataFolder::Unreachable);
//   program.dialogs.answer(dialogs::Answer::Ok);  // the failed open's box
//   program.Start();
//   for (const QString& name : program.RegisteredWindows()) program.Open(name);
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
    // The open main database; the test fails when none is open.
    dao::Database& Db() const;
    // Makes the condominium the one used last, as the chooser stores it.
    static void SetUltimoCondominio(const QString& idCondominio);
    // Writes a row into the open main database and returns its counter as text.
    QString Insert(const QString& table, const QStringList& fields, const std::vector<dao::Variant>& values) const;
    // The administrator "Rossi" and his condominium "C01", made the one used
    // last; returns the condominium's id.
    QString AddCondominio() const;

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
    // The toolbar's button of a key ("Record.Salva") where it is laid out now; none when unknown.
    QToolButton* ToolbarButton(const QString& key) const;
    // Clicks a toolbar button with the mouse, as a user does.
    void ClickToolbar(const QString& key) const;

    TempHome home;
    ScriptedDialogs dialogs;
    RecordingProgramEnd endedNow;
    data::WindowRegistry windows;

private:
    data::WindowRegistry* previousWindows_;
    std::unique_ptr<shell::frmMain> main_;
    bool loaded_ = false;
};
