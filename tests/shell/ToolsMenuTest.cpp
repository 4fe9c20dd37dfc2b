/*
 * Drives the tools menu of an installed shell: the commands are run by caption on a visible main
 * window, and the checks look at the window that opens or at the state left once it closes. The
 * password form's state is shared beyond one test, so the fixture clears it before and after. The
 * installation guards are members, hence in place before the constructor body calls Install().
 */
#include "ShellFixture.h"

#include "data/ui/WindowRegistry.h"
#include "platform/Installable.h"
#include "platform/settings/Keys.h"
#include "platform/settings/Store.h"
#include "shell/Install.h"
#include "shell/Startup.h"
#include "shell/frmConvertiValuta.h"
#include "shell/frmOpzioni.h"
#include "shell/frmPassword.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

// The shell installed on a registry of its own, as main() installs it.
class ToolsMenuTest : public ShellTest {
protected:
    ToolsMenuTest() {
        shell::Install();
        LoadMain();
        main->show();
        shell::frmPasswordState() = {};
    }
    ~ToolsMenuTest() override { shell::frmPasswordState() = {}; }

    data::WindowRegistry registry;
    platform::Installation<data::WindowRegistry> registryInstalled{data::SetWindows, &registry};
    // What Install() puts in place is taken away again when the test ends.
    platform::Installation<shell::LoginWindow> loginInstalled{shell::SetLoginWindow, nullptr};
    platform::Installation<shell::MainMenuPanel> panelInstalled{shell::SetMainMenuPanel, nullptr};
};

TEST_F(ToolsMenuTest, TheItemsOfTheShellsWindowsAreEnabled) {
    for (QAction* item : main->Menus().mnStrumentiItem.items) {
        const QString caption = item->text().remove('&');
        if (caption == "Opzioni..." || caption == "Converti valuta" || caption == "Password di accesso") {
            EXPECT_TRUE(item->isEnabled()) << caption.toStdString();
        }
    }
}

TEST_F(ToolsMenuTest, TheConverterOpensOnceAndComesToTheFront) {
    main->RunCommand("Converti valuta");
    main->RunCommand("Converti valuta");
    ASSERT_EQ(main->mdiArea()->subWindowList().size(), 1);
    EXPECT_TRUE(qobject_cast<shell::frmConvertiValuta*>(main->ActiveForm()));
}

TEST_F(ToolsMenuTest, ThePasswordItemOpensTheWindowInChangeMode) {
    bool changeMode = false;
    // The handler is set before the command: it acts while the window is up, notes the mode and
    // cancels. The results can only be checked once RunCommand() has returned.
    OnWindow<shell::frmPassword>([&](shell::frmPassword& w) {
        changeMode = shell::frmPasswordState().EditPassword && w.txtVerifica->isVisible();
        w.cmdCancel_Click();
    });
    main->RunCommand("Password di accesso");
    EXPECT_TRUE(changeMode);
    // Cancelling a password change must not count as a failed login.
    EXPECT_TRUE(shell::frmPasswordState().LoginSucceeded);
}

TEST_F(ToolsMenuTest, TheLastCondominioIsOpenedAgainAfterTheOptionsClose) {
    const QString id = AddCondominio(AddAdministrator("Rossi"), "C1", "Via Roma 1");
    // Only the setting names C1 here; the test opens no condominium itself, so the id must come
    // from the step after the options close.
    settings::SaveSetting(settings::keys::UltimoCondominio, id, settings::App::Product);
    OnWindow<shell::frmOpzioni>([](shell::frmOpzioni& w) { w.cmdOption_Click(0); });
    main->RunCommand("Opzioni...");
    EXPECT_EQ(main->IdCondominio(), id);
}

}  // namespace
