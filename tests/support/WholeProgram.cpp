/*
 * Starts the complete program for a test and takes it down afterwards. The database form, the
 * options and the current ids are reached through global accessors and outlive the fixture, so the
 * constructor sets them before the main window loads and the destructor clears the ids again. The
 * program's services are installed first, then replaced by the scripted dialogs and the recording
 * desktop, and the main window is made last. Menu lookups walk its real actions.
 */
#include "support/WholeProgram.h"

#include "Composition.h"
#include "data/frmDatabase.h"
#include "data/ui/DataEvents.h"
#include "data/ui/WindowRegistry.h"
#include "platform/settings/Options.h"
#include "platform/settings/Keys.h"
#include "platform/settings/Paths.h"
#include "platform/settings/Store.h"
#include "registry/state/CurrentIds.h"
#include "shell/Commands.h"
#include "shell/MenuItems.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>

WholeProgramTest::Installed::Installed() { InstallProgram(); }

WholeProgramTest::WholeProgramTest() {
    // The folder must be set before Form_Load, which opens the databases checked just after it.
    data::DatabaseForm().DBPath = settings::DefaultDataFolder();
    settings::Options().WindowMaximized = false;
    settings::Options().WindowCascade = false;
    registry::frmAnaCondominio().IdCondominio.clear();
    registry::frmAnaAmministratore().IdAmministratore.clear();
    main = std::make_unique<shell::frmMain>();
    shell::InstallCommands(*main);
    main->Form_Load();
    EXPECT_TRUE(data::DatabaseForm().Db) << "the databases did not open";
    main->setGeometry(0, 0, 1280, 900);
    main->show();
    QApplication::processEvents();
    dialogs.clear();
}

WholeProgramTest::~WholeProgramTest() {
    // The windows close with the main window, unasked: nothing is left to save.
    data::QueryUnload_Cancel = false;
    // The window goes first, while the database it works on is still open.
    main.reset();
    data::DatabaseForm().CloseDb();
    registry::frmAnaCondominio().IdCondominio.clear();
    registry::frmAnaAmministratore().IdAmministratore.clear();
}

void WholeProgramTest::MakeCurrent(const QString& idCondominio) {
    registry::frmAnaCondominio().IdCondominio = idCondominio;
    settings::SaveSetting(settings::keys::UltimoCondominio, idCondominio, settings::App::Product);
    main->SetCaption();
}

QAction* WholeProgramTest::MenuItem(const QStringList& path) const {
    QList<QAction*> actions = main->menuBar()->actions();
    QAction* found = nullptr;
    for (const QString& caption : path) {
        found = nullptr;
        // There is no break, so among equal captions the last one wins. An item without a menu
        // leaves an empty list, and a longer path then ends in null.
        for (QAction* action : actions)
            if (!action->isSeparator() && shell::StripAccessKeys(action->text()) == caption) found = action;
        if (!found) return nullptr;
        actions = found->menu() ? found->menu()->actions() : QList<QAction*>();
    }
    return found;
}

void WholeProgramTest::Click(const QStringList& path) {
    QAction* item = MenuItem(path);
    // ASSERT leaves this function only; the calling test goes on.
    ASSERT_NE(item, nullptr) << path.join(" > ").toStdString();
    ASSERT_TRUE(item->isEnabled()) << path.join(" > ").toStdString();
    item->trigger();
    QApplication::processEvents();
    // A window closed by the click is gone once it returns, as after a user's click.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QWidget* LoadedWindow(const QString& name) { return data::Windows().Loaded(name); }
