#include "data/ui/MainForm.h"

#include "data/ui/ChildForm.h"
#include "data/ui/DataEvents.h"

namespace data {

namespace {
MainForm* installed = nullptr;
}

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

MainForm& frmMain() {
    static MainForm none;
    return installed ? *installed : none;
}

MainForm* SetFrmMain(MainForm* form) {
    MainForm* previous = installed;
    installed = form;
    SetMainWindow(form);
    return previous;
}

}  // namespace data
