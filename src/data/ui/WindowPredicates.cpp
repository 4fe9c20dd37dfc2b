#include "data/ui/WindowPredicates.h"

#include "data/ui/ChildForm.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbGrid.h"

#include <QApplication>
#include <QDialog>

namespace data {

namespace {

bool IsForm(QWidget* widget) {
    if (dynamic_cast<ChildForm*>(widget)) return true;
    // Windows of the toolkit's own (menus, tool tips, the buttons of a
    // maximized child window) are no windows of the program.
    if (!widget->isWindow() || (widget->parentWidget() && !qobject_cast<QDialog*>(widget))) return false;
    if (QLatin1String(widget->metaObject()->className()).startsWith(QLatin1String("QMdi::"))) return false;
    const Qt::WindowType type = widget->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool || type == Qt::SplashScreen ||
           type == Qt::Sheet;
}

// The first control of the window, in creation order, that passes the test and bears the name.
template <typename Test>
bool HasControl(const QWidget* window, const QString& name, Test isKind) {
    if (!window) return false;
    for (QObject* control : window->findChildren<QObject*>()) {
        if (isKind(control) && control->objectName().compare(name, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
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

bool FormHasVspRpt(const QWidget* window) {
    return HasControl(window, QStringLiteral("vspRpt"),
                      [](QObject* control) { return control->inherits("printer::Preview"); });
}

bool FormHasData(const QWidget* window) {
    return HasControl(window, QStringLiteral("Data"),
                      [](QObject* control) { return qobject_cast<forms::DataControl*>(control) != nullptr; });
}

bool FormHasDbgData(const QWidget* window) {
    return HasControl(window, QStringLiteral("dbgData"),
                      [](QObject* control) { return qobject_cast<forms::DbGrid*>(control) != nullptr; });
}

}  // namespace data
