#pragma once
#include <QString>

#include <vector>

class QWidget;
class UserDriver;
namespace shell {
class frmMain;
}

// A window as a user reaches it: the menu item, then, in the window each step
// leaves in front, "Apri: ..." buttons (by their tooltip), "tab:" tabs or the
// tree's nodes. The window reached, null when a step could not be taken.
//
//   QWidget* categories = Reach(Main(), user, {"Anagrafiche > Unità immobiliari", "Apri: UNITA' IMMOBILIARE",
//                                              "tab:altri dati...", "Apri: CATEGORIA CATASTALE"});
QWidget* Reach(shell::frmMain& main, UserDriver& user, const std::vector<const char*>& route);

// A click on the node of the window's tree and the space bar, as a user opens
// the node's window; fails the test when the tree has no such node.
bool ChooseNode(QWidget& window, const QString& text);
