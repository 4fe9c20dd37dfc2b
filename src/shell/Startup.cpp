#include "shell/Startup.h"

#include "data/ValueQueries.h"
#include "platform/dialogs/DialogService.h"
#include "platform/settings/Keys.h"
#include "platform/settings/Program.h"
#include "platform/settings/Store.h"
#include "registry/CurrentIds.h"
#include "shell/Commands.h"
#include "shell/SingleInstance.h"
#include "shell/frmMain.h"
#include "shell/frmSceltaCondominio.h"
#include "shell/frmSplash.h"
#include "water/readings/frmHydWizard.h"

#include <QApplication>
#include <QScreen>
#include <cstdlib>

namespace shell {

namespace {

struct Hooks {
    std::function<void()> end;
    std::function<bool()> login;
    std::function<void(frmMain&)> mainMenu;
    bool endedNow = false;
};

Hooks& Installed() {
    static Hooks hooks;
    return hooks;
}

// The stored id when it is a whole number that names a condominium; "" otherwise.
QString ExistingCondominio(const QString& stored) {
    bool whole = false;
    const qlonglong id = stored.trimmed().toLongLong(&whole);
    if (!whole) return {};
    return data::GetValueField(QStringLiteral("Ana_Condominio"), QStringLiteral("Id Condominio"),
                               QStringLiteral("[Id Condominio]=") + QString::number(id), QString());
}

}  // namespace

void EndProgramNow() {
    Installed().endedNow = true;
    if (Installed().end) Installed().end();
    else std::exit(0);
}

void SetEndProgramNow(std::function<void()> end) {
    Installed().end = std::move(end);
    Installed().endedNow = false;
}

bool EndedNow() { return Installed().endedNow; }

void SetLoginWindow(std::function<bool()> login) { Installed().login = std::move(login); }
void SetMainMenuPanel(std::function<void(frmMain&)> show) { Installed().mainMenu = std::move(show); }

bool OpenUltimoCondominio(frmMain& main) {
    QString& current = registry::frmAnaCondominio().IdCondominio;
    current = settings::GetSetting(settings::keys::UltimoCondominio, settings::App::Product);
    if (!current.isEmpty()) current = ExistingCondominio(current);
    if (!current.isEmpty()) {
        main.SetCaption();
        return true;
    }
    const int administrators = data::GetValueCount(QStringLiteral("Ana_Amministratore"),
                                                   QStringLiteral("Id Amministratore"), QString());
    const int condominiums =
        data::GetValueCount(QStringLiteral("Ana_Condominio"), QStringLiteral("Id Condominio"), QString());
    if (administrators != 0 || condominiums != 0) {
        frmSceltaCondominio chooser(&main);
        chooser.ShowModal();
        return !main.Ended() && !EndedNow();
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
    dialogs::Dialogs().mousePointer(dialogs::kPointerHourglass);
    {
        frmSplash splash;
        splash.ShowModal();
    }
    const bool password = !settings::GetSetting(settings::keys::Password).isEmpty();
    if (password && Installed().login && !Installed().login()) return 0;
    frmMain main;
    InstallCommands(main);
    main.Form_Load();
    // Without a window manager (a bare X server) maximizing does nothing: take the screen first.
    if (const QScreen* screen = main.screen()) main.setGeometry(screen->availableGeometry());
    main.showMaximized();
    if (Installed().mainMenu) Installed().mainMenu(main);
    const bool running = OpenUltimoCondominio(main);
    dialogs::Dialogs().mousePointer(dialogs::kPointerDefault);
    if (!running || main.Ended()) return 0;
    return app.exec();
}

}  // namespace shell
