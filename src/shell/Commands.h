#pragma once

namespace shell {

class frmMain;

// Routes the commands of the menus and the toolbar that the main window runs
// itself: closing, leaving, the condominium chooser and the wizard, the record
// commands on the active data window, the window arrangements and the About
// box. Keys with no command yet do nothing.
void InstallCommands(frmMain& main);

inline const char* const kCloseOthers = "Chiudere le altre finestre attive";

}  // namespace shell
