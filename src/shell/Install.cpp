/*
 * Connects the shell to the rest of the program: it sets the login and main-menu services, then
 * registers three windows by name, each with a factory that makes a new window per call.
 */
#include "shell/Install.h"

#include "data/ui/WindowRegistry.h"
#include "shell/Startup.h"
#include "shell/frmConvertiValuta.h"
#include "shell/frmMenu.h"
#include "shell/frmMain.h"
#include "shell/frmOpzioni.h"
#include "shell/frmPassword.h"

namespace shell {

namespace {

// The value goes into shared password state, not into a window, so the instance is unused. False
// means the preset has another name.
bool SetPasswordPreset(data::Instance, const data::Preset& preset) {
    if (preset.Name.compare(QStringLiteral("EditPassword"), Qt::CaseInsensitive) != 0) return false;
    frmPasswordState().EditPassword = preset.Value.toBool();
    return true;
}

}  // namespace

void Install() {
    SetLoginWindow(&PasswordLogin());
    SetMainMenuPanel(&MenuPanelService());
    data::WindowRegistry& windows = data::Windows();
    // The main window is looked up when the factory runs, not here, so it must exist by the time
    // this window is opened.
    windows.Register(QStringLiteral("frmOpzioni"),
                     {[](data::Instance) -> QWidget* { return new frmOpzioni(*MainWindowInstance()); }, {}});
    windows.Register(QStringLiteral("frmPassword"),
                     {[](data::Instance) -> QWidget* { return new frmPassword(MainWindowInstance()); },
                      SetPasswordPreset});
    windows.Register(QStringLiteral("frmConvertiValuta"),
                     {[](data::Instance) -> QWidget* { return new frmConvertiValuta; }, {}});
}

}  // namespace shell
