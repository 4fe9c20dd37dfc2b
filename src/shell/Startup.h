#pragma once
#include <functional>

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
// administrators and condominiums. False when the program ended meanwhile (the
// wizard cancelled: the shut-down ran; or the chooser closed with nothing to open).
bool OpenUltimoCondominio(frmMain& main);

// Ends the program at once, without the shut-down (no databases closed, no
// backup). The default exits the process; tests install one that records.
void EndProgramNow();
void SetEndProgramNow(std::function<void()> end);
// True once EndProgramNow was called in this run.
bool EndedNow();

// The access-password window in login mode, installed by the password's own
// module: true when the login succeeded. None installed: no login is asked.
void SetLoginWindow(std::function<bool()> login);
// The main-menu panel, shown after the main window; none installed: none shown.
void SetMainMenuPanel(std::function<void(frmMain&)> show);

}  // namespace shell
