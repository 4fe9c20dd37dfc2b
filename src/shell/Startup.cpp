#include "shell/Startup.h"

#include "data/ProgramEnd.h"
#include "data/ValueQueries.h"
#include "data/frmDatabase.h"
#include "platform/Installable.h"
#include "platform/dialogs/DialogService.h"
#include "platform/settings/Keys.h"
#include "platform/settings/Program.h"
#include "platform/settings/Store.h"
#include "registry/state/CurrentIds.h"
#include "shell/Commands.h"
#include "shell/SingleInstance.h"
#include "shell/frmMain.h"
#include "shell/frmSceltaCondominio.h"
#include "shell/frmSplash.h"
#include "water/readings/frmHydWizard.h"

#include <QApplication>
#include <QScreen>
#include <QStringList>
#include <cstdlib>
#include <optional>

namespace shell {

namespace {

class NoLoginWindow : public LoginWindow {
public:
    bool Login() override {
        qCritical("An access password is stored but the program has no window to ask it: not starting.");
        return false;
    }
};

class NoMainMenuPanel : public MainMenuPanel {
public:
    void Show(frmMain&) override {}
};

using LoginWindows = platform::Installable<LoginWindow, NoLoginWindow>;
using MainMenuPanels = platform::Installable<MainMenuPanel, NoMainMenuPanel>;

const QString kSetAside = QStringLiteral("Il file delle impostazioni %1 non si legge: è stato conservato come %2. ");
const QString kDataSought = QStringLiteral("I dati vengono cercati nella cartella %1.");
const QString kLastUnknown = QStringLiteral("L'ultimo condominio aperto non è noto.");

// How many times this run asked to end at once; the program is gone after the
// first, unless a test ender keeps it going.
int endsAsked = 0;

// The stored id when it is a whole number that names a condominium; "" otherwise.
QString ExistingCondominio(const QString& stored) {
    bool whole = false;
    const qlonglong id = stored.trimmed().toLongLong(&whole);
    if (!whole) return {};
    return data::GetValueField(QStringLiteral("Ana_Condominio"), QStringLiteral("Id Condominio"),
                               QStringLiteral("[Id Condominio]=") + QString::number(id), QString());
}

// Settings that cannot be read are kept aside before anything reads them as
// missing or writes over them, and the user is told so in one box: where each
// file now is, and what the program does without it (where the data are sought
// now that the data folder is no longer set; which condominium it opens).
void SetAsideUnreadableSettings() {
    QStringList told;
    const QString makers = settings::SetAsideUnreadable(settings::App::Maker);
    if (!makers.isEmpty())
        told << kSetAside.arg(settings::SettingsFile(settings::App::Maker), makers) +
                    kDataSought.arg(data::DatabaseForm().DBPath);
    const QString products = settings::SetAsideUnreadable(settings::App::Product);
    if (!products.isEmpty()) told << kSetAside.arg(settings::SettingsFile(settings::App::Product), products) + kLastUnknown;
    if (!told.isEmpty())
        dialogs::MsgBox(told.join(QStringLiteral("\n\n")), dialogs::Buttons::Ok, dialogs::Icon::Exclamation);
}

}  // namespace

void EndProgramNow() {
    ++endsAsked;
    data::ProgramEnder().EndNow(EXIT_SUCCESS);
}

LoginWindow& Login() { return LoginWindows::Get(); }
LoginWindow* SetLoginWindow(LoginWindow* window) { return LoginWindows::Set(window); }

MainMenuPanel& MainMenu() { return MainMenuPanels::Get(); }
MainMenuPanel* SetMainMenuPanel(MainMenuPanel* panel) { return MainMenuPanels::Set(panel); }

bool OpenUltimoCondominio(frmMain& main) {
    QString& current = registry::frmAnaCondominio().IdCondominio;
    current = settings::GetSetting(settings::keys::UltimoCondominio, settings::App::Product);
    if (!current.isEmpty()) current = ExistingCondominio(current);
    // The caption and the panels follow what is current now: a condominium of
    // the data closed meanwhile is no longer shown as open.
    main.SetCaption();
    if (!current.isEmpty()) return true;
    const std::optional<int> administrators =
        data::ReadValueCount(QStringLiteral("Ana_Amministratore"), QStringLiteral("Id Amministratore"), QString());
    const std::optional<int> condominiums =
        data::ReadValueCount(QStringLiteral("Ana_Condominio"), QStringLiteral("Id Condominio"), QString());
    // Counts that could not be made (no open database, or a disk that fails
    // its reads) say nothing of its contents: the program stays up without a
    // condominium, and the user is not asked to create one in a database that
    // cannot be written, nor ends the program by declining to.
    if (!administrators || !condominiums) return true;
    if (*administrators != 0 || *condominiums != 0) {
        const int ends = endsAsked;
        frmSceltaCondominio chooser(main);
        chooser.ShowModal();
        return !main.Ended() && endsAsked == ends;
    }
    water::frmHydWizard wizard(&main);
    wizard.IdAmministratore.clear();
    wizard.ShowModal();
    if (!wizard.Ok_NuovoCondominio) {
        main.close();
        return false;
    }
    return true;
}

int Main(QApplication& app) {
    InstanceLock instance;
    if (!instance.Acquire()) {
        dialogs::MsgBox(AlreadyRunningText(), dialogs::Buttons::Ok, dialogs::Icon::Critical);
        return 0;
    }
    SetAsideUnreadableSettings();
    dialogs::Dialogs().mousePointer(dialogs::kPointerHourglass);
    {
        frmSplash splash;
        splash.ShowModal();
    }
    const bool password = !settings::GetSetting(settings::keys::Password).isEmpty();
    if (password && !Login().Login()) return 0;
    frmMain main;
    InstallCommands(main);
    main.Form_Load();
    // Without a window manager (a bare X server) maximizing does nothing: take the screen first.
    if (const QScreen* screen = main.screen()) main.setGeometry(screen->availableGeometry());
    main.showMaximized();
    MainMenu().Show(main);
    const bool running = OpenUltimoCondominio(main);
    dialogs::Dialogs().mousePointer(dialogs::kPointerDefault);
    if (!running || main.Ended()) return 0;
    return app.exec();
}

}  // namespace shell
