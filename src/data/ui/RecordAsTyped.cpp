#include "data/ui/RecordAsTyped.h"

#include "data/PrimaryKey.h"
#include "data/ui/DataForm.h"
#include "data/ui/Frmt.h"
#include "data/ui/MainForm.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/BoundControl.h"
#include "platform/forms/DataControl.h"

namespace data {

namespace {

// The record set read again without what was rolled back, on the record as it
// was: a new one started again, or the stored one in edit.
void StartAgain(forms::DataControl& data, bool adding, const QString& key) {
    dao::Recordset* rs = data.Recordset();
    if (!rs) return;
    rs->Requery();
    if (adding) {
        rs->AddNew();
    } else {
        rs->FindFirst(key);
        if (!rs->NoMatch()) rs->Edit();
    }
}

}  // namespace

RecordAsTyped::RecordAsTyped(DataForm& form) : form_(form) {
    form_.updateFailed_ = false;
    forms::DataControl& data = *form_.Data();
    adding_ = data.EditMode() == dao::dbEditAdd;
    key_ = PrimaryKey_GetCriteria(QStringLiteral("="));
    if (const auto& waiting = form_.recordToPutBack_) {
        adding_ = waiting->adding;
        key_ = waiting->key;
    }
    for (forms::BoundControl* control : data.BoundControls())
        shown_.append({control, control->BoundValue(), control->DataChanged()});
    testata_ = form_.TestataParts();
    status_ = frmMain().StatusMessage();
}

// The save had shown the header and the bound labels as written, and said it
// was under way, before the failure took it back.
void RecordAsTyped::Restore() {
    form_.updateFailed_ = false;
    frmMain().SetStatusMessage(status_);
    for (const Shown& shown : shown_) {
        shown.control->LoadValue(shown.value);
        shown.control->setDataChanged(shown.typed);
    }
    SetTestata(form_, testata_);
    form_.recordToPutBack_ = DataForm::RecordToPutBack{adding_, key_};
    try {
        PutBackPending(form_);
    } catch (const dao::DaoError&) {
        // Kept for the next save: what is typed stays on screen to be saved.
    }
}

// What the controls show of the record started again is its own (a new
// record's counter, the stored values), except what is typed.
void RecordAsTyped::PutBackPending(DataForm& form) {
    if (!form.recordToPutBack_) return;
    forms::DataControl& data = *form.Data();
    QList<Shown> typed;
    for (forms::BoundControl* control : data.BoundControls())
        if (control->DataChanged()) typed.append({control, control->BoundValue(), true});
    StartAgain(data, form.recordToPutBack_->adding, form.recordToPutBack_->key);
    form.recordToPutBack_.reset();
    data.UpdateControls();
    for (const Shown& shown : typed) {
        shown.control->LoadValue(shown.value);
        shown.control->setDataChanged(true);
    }
}

void RecordAsTyped::Forget(DataForm& form) { form.recordToPutBack_.reset(); }

}  // namespace data
