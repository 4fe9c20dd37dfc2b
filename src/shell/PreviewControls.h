#pragma once
#include "data/ui/MainForm.h"

namespace shell {

class frmMain;

// The preview's controls of the main window that are no menu command: the
// border and pen menus, the pen colour, the font box and the font-size
// percentage box. Each acts on the active report window's preview and
// rebuilds it when the option ReportRefresh is on; none acts while the
// window builds.
void ConnectPreviewControls(frmMain& main);

// The clicked item of a border or pen menu alone bears the check mark and
// sets the preview's value; the table border goes through the preview's
// table-border event, as the user's choice.
void Anteprima_BordoClick(frmMain& main, data::CheckedMenu menu, int index);
void Anteprima_BordoColor(frmMain& main);
// The percentage box's text changed: held to -500..500 and stored in the
// active window's FontSizePerc (0 when it is no number).
void txtFontSizePerc_Change(frmMain& main);
// Enter in the font box or the percentage box.
void cmbFontName_Click(frmMain& main);
void RebuildIfOption(frmMain& main);

}  // namespace shell
