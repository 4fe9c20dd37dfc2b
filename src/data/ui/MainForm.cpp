/*
 * Holds the main window's shared non-virtual helpers and the installed instance behind frmMain(),
 * so callers work through the defaults when no window is installed.
 */
#include "data/ui/MainForm.h"

#include "data/ui/ChildForm.h"
#include "data/ui/DataEvents.h"
#include "platform/Installable.h"

#include <QAction>
#include <QCursor>

namespace data {

using ProgramMainForm = platform::Installable<MainForm>;

void MainForm::Initialize() {
    SetStatusMessage(kNoMessage);
    QueryUnload_Cancel = false;
}

QString MainForm::ActiveFormCaption() const {
    const ChildForm* form = ActiveForm();
    return form ? form->Caption() : QString{};
}

void MainForm::ShowChild(ChildForm& form) {
    form.Load();
    form.show();
    // Needed for a child already on screen: show() alone does nothing to a visible window and
    // would leave it behind the others.
    form.raise();
}

void MainForm::SetRecordItemVisible(int index, bool visible) const {
    if (QAction* item = mnRecItem(index)) item->setVisible(visible);
}

void MainForm::SetRecordItemEnabled(int index, bool enabled) const {
    if (QAction* item = mnRecItem(index)) item->setEnabled(enabled);
}

bool MainForm::RecordItemVisible(int index) const {
    const QAction* item = mnRecItem(index);
    // Reads the item's own flag, so the answer holds while the menu is closed; an index with no
    // item gives false.
    return item && item->isVisible();
}

void MainForm::PopupRecordMenu() { PopupRecordMenu(QCursor::pos()); }

MainForm& frmMain() { return ProgramMainForm::Get(); }

MainForm* SetFrmMain(MainForm* form) {
    SetMainWindow(form);
    return ProgramMainForm::Set(form);
}

}  // namespace data
