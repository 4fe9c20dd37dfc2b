#include "data/ui/ChildForm.h"

#include "data/ui/ShellHelpers.h"
#include "platform/dialogs/DialogService.h"

#include <QCloseEvent>

namespace data {

ChildForm::ChildForm(QWidget* parent) : QWidget(parent) {}

ChildForm::~ChildForm() = default;

void ChildForm::Form_Unload() { ChildForm_Unload(*this); }

QWidget* ChildForm::ActiveControl() const {
    if (activeOverride_) return activeOverride_;
    QWidget* focus = focusWidget();
    return focus && isAncestorOf(focus) ? focus : nullptr;
}

void ChildForm::setActiveControl(QWidget* control) {
    activeOverride_ = control;
    if (control) control->setFocus();
}

void ChildForm::setMousePointer(int pointer) {
    mousePointer_ = pointer;
    if (pointer == dialogs::kPointerHourglass) setCursor(Qt::WaitCursor);
    else unsetCursor();
}

void ChildForm::closeEvent(QCloseEvent* event) {
    if (Form_QueryUnload()) {
        event->ignore();
        return;
    }
    Form_Unload();
    event->accept();
}

}  // namespace data
