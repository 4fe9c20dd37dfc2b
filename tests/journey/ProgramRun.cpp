#include "ProgramRun.h"

#include "Composition.h"
#include "support/ProgramDatabase.h"
#include "support/WizardInput.h"

#include "data/frmDatabase.h"
#include "data/ui/DataEvents.h"
#include "platform/settings/Keys.h"
#include "platform/settings/Paths.h"
#include "platform/settings/Store.h"
#include "registry/state/CurrentIds.h"
#include "shell/Startup.h"
#include "shell/frmMain.h"
#include "shell/frmPassword.h"
#include "shell/frmSplash.h"
#include "water/readings/WizardCreate.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>

namespace {

bool MainWindowFree(QWidget& widget) {
    return dynamic_cast<shell::frmMain*>(&widget) && !QApplication::activeModalWidget();
}

}  // namespace

void ProgramRun::SetUpTestSuite() {
    static const bool installed = [] {
        InstallProgram();
        return true;
    }();
    (void)installed;
}


int ProgramRun::Run(const std::function<void(shell::frmMain&, UserDriver&)>& user) {
    // The splash closes on a typed key, as a user closes it.
    UserDriver::WhenShown<shell::frmSplash>([](shell::frmSplash& splash) { QTest::keyClick(&splash, Qt::Key_Space); });
    UserDriver::WhenShown(MainWindowFree, [this, user](QWidget& window) {
        auto& main = dynamic_cast<shell::frmMain&>(window);
        UserDriver driver(main, *dialogs_);
        user(main, driver);
        if (!main.Ended() && main.isVisible()) main.close();
        QApplication::exit(0);
    }, 30000, [] {
        // The program is stuck before its main window is free: it is ended, so that the test goes on.
        for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
        QApplication::exit(1);
    });
    // A new run starts from the program's first state, as a new process does:
    // no current condominium, the password window in login mode, the data
    // folder read from the settings.
    registry::frmAnaCondominio().IdCondominio.clear();
    registry::frmAnaAmministratore().IdAmministratore.clear();
    data::QueryUnload_Cancel = false;
    shell::frmPasswordState() = {};
    // The end of a previous run left the application quitting: a new process is not.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    data::frmDatabase& databases = data::DatabaseForm();
    databases.DBPath = settings::GetSetting(databases.keyDBPath);
    if (databases.DBPath.isEmpty()) databases.DBPath = settings::DefaultDataFolder();
    return shell::Main(*qApp);
}

void ProgramRun::SeedCondominium() {
    ProgramDatabase db;
    water::CreatedIds ids;
    ASSERT_TRUE(water::Wizard_AddNew(WizardInput({{"A", "A", 2, true}, {"A", "B", 2, true}}), ids));
    settings::SaveSetting(settings::keys::UltimoCondominio, ids.IdCondominio, settings::App::Product);
    // Closed first, so that the copy holds every row written.
    data::DatabaseForm().Wrk.reset();
    db.db().Close();
    const QString folder = settings::DefaultDataFolder();
    QDir().mkpath(folder);
    ASSERT_TRUE(QFile::copy(db.path(), QDir(folder).filePath(QStringLiteral("Hydrova.MDB"))));
}
