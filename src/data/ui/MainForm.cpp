#include "data/ui/MainForm.h"

#include "data/ui/ChildForm.h"
#include "data/ui/DataEvents.h"
#include "platform/Installable.h"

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
    form.show();
    form.raise();
}

MainForm& frmMain() { return ProgramMainForm::Get(); }

MainForm* SetFrmMain(MainForm* form) {
    SetMainWindow(form);
    return ProgramMainForm::Set(form);
}

}  // namespace data
