#pragma once

namespace shell {

class frmMain;

// Routes the commands of the menus and the toolbar to the dispatcher of their
// menu (MenuShell.h). A command cancelled in a save prompt simply does not
// happen; other errors go to the error handler.
void InstallCommands(frmMain& main);

inline const char* const kCloseOthers = "Chiudere le altre finestre attive";

}  // namespace shell
