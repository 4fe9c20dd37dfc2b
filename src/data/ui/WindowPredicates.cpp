/*
 * Picks the program's own windows out of all the widgets Qt knows, and tells what a window holds
 * from its class. Forms builds the list anew at each call, and the loaded test and the visible
 * count both work on it.
 */
#include "data/ui/WindowPredicates.h"

#include "data/ui/DataForm.h"
#include "data/ui/ReportForm.h"

#include <QApplication>
#include <QDialog>

namespace data {

namespace {

bool IsForm(QWidget* widget) {
    // Accepted first, because a child window placed inside the main window is not top-level and
    // would fail the isWindow() test below.
    if (dynamic_cast<ChildForm*>(widget)) return true;
    // Windows of the toolkit's own (menus, tool tips, the buttons of a
    // maximized child window) are no windows of the program.
    if (!widget->isWindow() || (widget->parentWidget() && !qobject_cast<QDialog*>(widget))) return false;
    if (QLatin1String(widget->metaObject()->className()).startsWith(QLatin1String("QMdi::"))) return false;
    // Popups and tool tips have window types of their own and drop out here.
    const Qt::WindowType type = widget->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool || type == Qt::SplashScreen ||
           type == Qt::Sheet;
}

}  // namespace

QList<QWidget*> Forms() {
    QList<QWidget*> forms;
    for (QWidget* widget : QApplication::allWidgets())
        if (IsForm(widget)) forms.append(widget);
    return forms;
}

bool FormIsLoaded(const QWidget* window) {
    if (!window) return false;
    // The pointer is compared but not followed.
    for (QWidget* form : Forms())
        if (form == window) return true;
    return false;
}

int FormVisibleCount() {
    int count = 0;
    for (QWidget* form : Forms())
        if (form->isVisible()) ++count;
    return count;
}

bool FormHasVspRpt(const QWidget* window) { return dynamic_cast<const ReportForm*>(window) != nullptr; }

bool FormHasData(const QWidget* window) { return dynamic_cast<const DataForm*>(window) != nullptr; }

bool FormHasDbgData(const QWidget* window) {
    // The cast gives null for no window and for other classes, so dbgData() is asked of data
    // windows alone.
    const auto* form = dynamic_cast<const DataForm*>(window);
    return form && form->dbgData();
}

}  // namespace data
