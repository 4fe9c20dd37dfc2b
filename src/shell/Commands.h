#pragma once

namespace shell {

class frmMain;

// Routes the commands of the menus and the toolbar to the dispatcher of their
// menu (MenuShell.h). A command cancelled in a save prompt simply does not
// happen; other errors go to the error handler.
void InstallCommands(frmMain& main);

inline const char* const kCloseOthers = "Chiudere le altre finestre attive";
inline const char* const kNotPrinted = "La finestra non è stata stampata: nessuna stampante predefinita disponibile.";
inline const char* const kHelpMissing = "La pagina \"%1\" della guida non è stata trovata.";

}  // namespace shell
