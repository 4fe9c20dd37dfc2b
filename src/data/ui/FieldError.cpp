#include "data/ui/FieldError.h"

#include "data/MainWindowLink.h"
#include "platform/forms/Colors.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/GridColumn.h"

#include <QCheckBox>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QWidget>

namespace data {

bool flagFieldError = false;
QPointer<QObject> FieldErrorControl;
QString FieldErrorText;

namespace {

// A grid column is marked in the cell of the row the check read: the
// column's other rows passed their checks when they were written.
void Mark(QObject* control, const QColor& back, const QColor& fore) {
    if (auto* column = qobject_cast<forms::GridColumn*>(control)) column->MarkCell(back, fore);
    else if (auto* widget = qobject_cast<QWidget*>(control)) forms::SetControlColors(widget, back, fore);
}

void RestoreIfMinimized(QWidget* window) {
    if (!window) return;
    QWidget* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()) ? window->parentWidget() : window;
    if (frame->isMinimized()) frame->showNormal();
}

bool BelongsTo(QObject* control, QWidget* window) {
    QObject* owner = control;
    if (auto* column = qobject_cast<forms::GridColumn*>(control)) owner = column->Grid();
    for (QObject* o = owner; o; o = o->parent())
        if (o == window) return true;
    return false;
}

// A marked cell shows its column's and its row's own colours again (a
// locked column keeps its background).
void Unmark(QObject* control, std::optional<QColor> back = std::nullopt, std::optional<QColor> fore = std::nullopt) {
    if (auto* column = qobject_cast<forms::GridColumn*>(control)) {
        column->UnmarkCell();
    } else if (auto* widget = qobject_cast<QWidget*>(control)) {
        const bool checkBox = qobject_cast<QCheckBox*>(widget) != nullptr;
        const QColor normalBack = forms::ColorFromBgr(checkBox ? forms::kSysButtonFace : forms::kSysWindowBackground);
        const QColor normalFore = forms::ColorFromBgr(checkBox ? forms::kSysButtonText : forms::kSysWindowText);
        forms::SetControlColors(widget, back.value_or(normalBack), fore.value_or(normalFore));
    }
}

}  // namespace

void FieldErrorShow(QWidget* window, QObject* control, const Switches& switches) {
    if (!switches.noHighlight) {
        dialogs::Dialogs().beep();
        RestoreIfMinimized(window);
        if (control && !qobject_cast<QRadioButton*>(control))
            Mark(control, forms::ColorFromBgr(forms::kColorRed), forms::ColorFromBgr(forms::kColorWhite));
        if (auto* widget = qobject_cast<QWidget*>(control)) widget->setFocus();
    }
    if (!switches.noMessage) dialogs::MsgBox(FieldErrorText, dialogs::Buttons::Ok, dialogs::Icon::Critical);
    if (!switches.noStatus) MainWindow().SetStatusMessage(FieldErrorText);
}

void FieldErrorRestore(std::optional<QColor> back, std::optional<QColor> fore) {
    if (!FieldErrorControl || !flagFieldError) return;
    Unmark(FieldErrorControl.data(), back, fore);
    MainWindow().SetStatusMessage(QString());
}

void FieldErrorUnload(QWidget* window) {
    if (!FieldErrorControl || !flagFieldError) return;
    if (!BelongsTo(FieldErrorControl.data(), window)) return;
    FieldErrorControl = nullptr;
    flagFieldError = false;
}

void FieldCheckFailed(QObject* control, QWidget* window, const QString& text, const Switches& switches) {
    FieldErrorText = text;
    flagFieldError = true;
    FieldErrorShow(window, control, switches);
    FieldErrorControl = control;
}

// A check passes only in a run where none failed yet: a control an earlier
// run marked (a check that could not read then, or one the user went back
// to without typing) is forgotten now, and nothing could take its mark and
// its message away later.
void FieldCheckPassed() {
    if (FieldErrorControl) {
        Unmark(FieldErrorControl.data());
        if (MainWindow().StatusText() == FieldErrorText) MainWindow().SetStatusMessage(QString());
    }
    FieldErrorText.clear();
    flagFieldError = false;
    FieldErrorControl = nullptr;
}

void FieldErrorFocusGrid(forms::DbGrid& grid) {
    if (auto* column = qobject_cast<forms::GridColumn*>(FieldErrorControl.data())) grid.setCol(column->ColIndex());
    grid.setFocus();
}

}  // namespace data
