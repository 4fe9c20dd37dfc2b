#pragma once
#include <QList>

class QWidget;

// Tests about the program's windows and the controls they hold.
namespace data {

// The program's loaded windows: every child window of the main window and
// every other window that exists (shown or hidden), menus, tool tips and the
// frames of the child windows aside. A window object exists only once loaded:
// the public variables that outlive a window live apart from it, so reading
// them loads nothing.
QList<QWidget*> Forms();

// True when the window is among the loaded windows (compared by identity).
bool FormIsLoaded(const QWidget* window);
// The loaded windows that are visible, the main window included.
int FormVisibleCount();
// True when one of the window's controls is a print preview named "vspRpt"
// (letter case ignored); false for no window.
bool FormHasVspRpt(const QWidget* window);
// True when one of the window's controls is a data control named "Data".
bool FormHasData(const QWidget* window);
// True when one of the window's controls is a grid named "dbgData".
bool FormHasDbgData(const QWidget* window);

}  // namespace data
