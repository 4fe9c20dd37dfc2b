#pragma once
class QApplication;

// The life of the program from its start to its end.
namespace shell {

class frmMain;

// The entry procedure: refuses a second running copy, shows the splash, asks
// the access password when one is stored, shows the main window (which opens
// the databases), the main-menu panel and the last condominium. Returns the
// program's exit code once the main window's event loop has ended.
int Main(QApplication& app);

// Makes the condominium used last the current one again; without one, opens
// the chooser, or the new-condominium wizard on a database without
// administrators and condominiums; with no main database open, neither. False
// when the program ended meanwhile (the wizard cancelled: the shut-down ran; or
// the chooser closed with nothing to open).
bool OpenUltimoCondominio(frmMain& main);

// Ends the program at once, without the shut-down (no databases closed, no
// backup), through data::ProgramEnder().
void EndProgramNow();

// The access-password window in login mode, installed by the password's own
// module. Login() is true when the user gave the password.
class LoginWindow {
public:
    virtual ~LoginWindow() = default;
    virtual bool Login() = 0;
};
// The one installed; none installed refuses every login, so that a stored
// password is never passed over by a program built without its window.
LoginWindow& Login();
LoginWindow* SetLoginWindow(LoginWindow* window);

// The main-menu panel, shown after the main window; none installed: none shown.
class MainMenuPanel {
public:
    virtual ~MainMenuPanel() = default;
    virtual void Show(frmMain& main) = 0;
};
MainMenuPanel& MainMenu();
MainMenuPanel* SetMainMenuPanel(MainMenuPanel* panel);

}  // namespace shell
