#include "data/ui/RecordAsTyped.h"

#include "data/PrimaryKey.h"
#include "data/ui/DataForm.h"
#include "data/ui/Frmt.h"
#include "data/ui/MainForm.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/BoundControl.h"
#include "platform/forms/DataControl.h"

namespace data {

RecordAsTyped::RecordAsTyped(DataForm& form) : form_(form) {
    form_.updateFailed_ = false;
    forms::DataControl& data = *form_.Data();
    adding_ = data.EditMode() == dao::dbEditAdd;
    key_ = PrimaryKey_GetCriteria(QStringLiteral("="));
    for (forms::BoundControl* control : data.BoundControls())
        if (control->DataChanged()) typed_.append({control, control->BoundValue()});
    testata_ = form_.TestataParts();
    status_ = frmMain().StatusMessage();
}

// The save had shown the header and the bound labels as written, and said it
// was under way, before the failure took it back.
void RecordAsTyped::Restore() {
    form_.updateFailed_ = false;
    frmMain().SetStatusMessage(status_);
    forms::DataControl& data = *form_.Data();
    dao::Recordset* rs = data.Recordset();
    if (!rs) return;
    rs->Requery();
    if (adding_) {
        rs->AddNew();
    } else {
        rs->FindFirst(key_);
        if (!rs->NoMatch()) rs->Edit();
    }
    data.UpdateControls();
    for (const Typed& typed : typed_) {
        typed.control->LoadValue(typed.value);
        typed.control->setDataChanged(true);
    }
    SetTestata(form_, testata_);
}

}  // namespace data
