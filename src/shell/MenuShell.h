#pragma once
#include "shell/CommandKeys.h"

// The dispatchers of the main window's commands, one per menu. Each runs a
// command of its own menu on the main window and its active child window, and
// answers false, doing nothing, for any other command.
namespace shell {

class frmMain;

bool MenuShell_File(frmMain& main, Command command);
bool MenuShell_Record(frmMain& main, Command command);
bool MenuShell_OrdinamentoRapido(frmMain& main, Command command);
bool MenuShell_Albero(frmMain& main, Command command);
bool MenuShell_Anteprima(frmMain& main, Command command);
bool MenuShell_Principale(frmMain& main, Command command);
bool MenuShell_Strumenti(frmMain& main, Command command);
bool MenuShell_Finestra(frmMain& main, Command command);
bool MenuShell_Info(frmMain& main, Command command);

}  // namespace shell
