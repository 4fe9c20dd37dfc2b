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
// What a window holds, by the contract it implements (never by the names of
// its controls); false for no window.
// True for a report window, which holds the preview vspRpt.
bool FormHasVspRpt(const QWidget* window);
// True for a data window, which holds the data control Data.
bool FormHasData(const QWidget* window);
// True for a data window that declared its grid dbgData.
bool FormHasDbgData(const QWidget* window);

}  // namespace data
