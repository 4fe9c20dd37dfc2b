#include "data/ui/ChildForm.h"

#include "data/Steps.h"
#include "data/ui/ShellHelpers.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/BoundControl.h"
#include "platform/forms/DbGrid.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QTabBar>

namespace data {

ChildForm::ChildForm(QWidget* parent) : QWidget(parent) {}

ChildForm::~ChildForm() = default;

void ChildForm::Load() {
    if (loaded_) return;
    loaded_ = true;
    Guarded(QStringLiteral("Form_Load"), [this] { Form_Load(); });
}

void ChildForm::Activate() { Guarded(QStringLiteral("Form_Activate"), [this] { Form_Activate(); }); }

void ChildForm::Deactivate() { Guarded(QStringLiteral("Form_Deactivate"), [this] { Form_Deactivate(); }); }

bool ChildForm::QueryUnload() {
    bool refused = false;
    Guarded(QStringLiteral("Form_QueryUnload"), [&] { refused = Form_QueryUnload(); });
    return refused;
}

void ChildForm::Guarded(const QString& procedure, const std::function<void()>& body) {
    const QString caption = Caption();
    RunSteps(Trap{caption.isEmpty() ? procedure : caption + QStringLiteral(" - ") + procedure}, {body});
}

void ChildForm::Form_Unload() { ChildForm_Unload(*this); }

namespace {

// A tab bar only turns the pages of a tabbed panel: the keys typed into a
// window go to a field, the first one on the page shown.
bool TurnsPages(const QWidget* widget) {
    return qobject_cast<const QTabBar*>(widget->focusProxy() ? widget->focusProxy() : widget);
}

bool TakesKeys(const QWidget* widget) {
    return widget && widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) &&
           !TurnsPages(widget);
}

// The control a focused widget belongs to: a grid's cell editor (and its
// drop-down) is the grid, the line of a bound combo box is the combo box.
QWidget* OwningControl(QWidget* focus, const QWidget* window) {
    for (QWidget* widget = focus; widget && widget != window; widget = widget->parentWidget())
        if (qobject_cast<forms::DbGrid*>(widget) || dynamic_cast<forms::BoundControl*>(widget)) return widget;
    return focus;
}

}  // namespace

QWidget* ChildForm::ActiveControl() const {
    QWidget* focus = activeOverride_ ? activeOverride_.data() : focusWidget();
    if (!focus || (!activeOverride_ && !isAncestorOf(focus))) return nullptr;
    return OwningControl(focus, this);
}

// The frame's own choice may be a control never shown (a hidden lookup): the
// focus it gets stays off the main window's, which then gives the keys back
// to the window that had them before, and activates that one.
void ChildForm::FocusFirstControl() {
    if (TakesKeys(focusWidget()) && isAncestorOf(focusWidget())) return;
    for (QWidget* widget = nextInFocusChain(); widget && widget != this; widget = widget->nextInFocusChain())
        if (isAncestorOf(widget) && TakesKeys(widget)) return widget->setFocus(Qt::TabFocusReason);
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

bool ChildForm::CloseAgreed() {
    QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    agreed_ = true;
    const bool closed = frame->close();
    agreed_ = false;
    return closed;
}

bool ChildForm::CloseWindow() {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) return frame->close();
    return close();
}

void ChildForm::closeEvent(QCloseEvent* event) {
    if (!agreed_ && QueryUnload()) {
        event->ignore();
        return;
    }
    Guarded(QStringLiteral("Form_Unload"), [this] { Form_Unload(); });
    event->accept();
}

}  // namespace data
