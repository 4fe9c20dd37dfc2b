#include "data/ui/RecordAsTyped.h"

#include "data/PrimaryKey.h"
#include "data/UnitOfWork.h"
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
// was: a new one started again, or the stored one, found by its key, in edit.
// A stored record whose key the records read again no longer hold was
// deleted meanwhile elsewhere, whatever a bookmark of the records read before
// says (the save itself may have read them again): the typed values would
// land on another record. The put-back then fails as the write would (3167),
// the record set untouched, and stays kept until the window leaves the
// record: the save, a move and a close answer it as any record deleted
// elsewhere. False when the record set holds nothing to start again.
bool StartAgain(forms::DataControl& data, bool adding, const QString& key) {
    const dao::RecordsetPtr& rs = data.Recordset();
    if (!rs) return false;
    if (!adding) {
        const dao::RecordsetPtr probe = rs->Clone();
        probe->Requery();
        probe->FindFirst(key);
        if (probe->NoMatch()) dao::Raise(dao::err::RecordDeleted, QStringLiteral("RecordAsTyped"));
    }
    rs->Requery();
    if (adding) {
        rs->AddNew();
    } else {
        rs->FindFirst(key);
        // A source that cannot be written (a query over several tables) is
        // never edited: its window writes what it shows through its grid.
        if (!rs->NoMatch() && rs->Updatable()) rs->Edit();
    }
    return true;
}

}  // namespace

RecordAsTyped::RecordAsTyped(DataForm& form) : form_(form) {
    form_.updateFailed_ = false;
    for (forms::BoundControl* control : form_.Data()->BoundControls())
        shown_.append({control, control->BoundValue(), control->DataChanged()});
    testata_ = form_.TestataParts();
    position_ = form_.Data()->Caption();
    positionTip_ = form_.Data()->ToolTipText();
}

void RecordAsTyped::Note() {
    noted_ = true;
    adding_ = form_.Data()->EditMode() == dao::dbEditAdd;
    key_ = PrimaryKey_GetCriteria(QStringLiteral("="));
}

// The save had shown the header and the bound labels as written, and said it
// was under way, before the failure took it back; status panel 1 says nothing
// was saved rather than what it said before.
void RecordAsTyped::Restore() {
    form_.updateFailed_ = false;
    frmMain().SetStatusMessage(QString());
    for (const Shown& shown : shown_) {
        shown.control->LoadValue(shown.value);
        shown.control->setDataChanged(shown.typed);
    }
    SetTestata(form_, testata_);
    // A new record the save had counted among the stored ones is not stored.
    form_.Data()->setCaption(position_);
    form_.Data()->setToolTipText(positionTip_);
    // What the controls show of the record started again is its own (a new
    // record's counter, the stored values), except what is typed. A file
    // that cannot be read now leaves that to the window's next write.
    if (!noted_) return;
    PutBackNowOrLater(&form_, [&form = form_, adding = adding_, key = key_] {
        forms::DataControl& data = *form.Data();
        QList<Shown> typed;
        for (forms::BoundControl* control : data.BoundControls())
            if (control->DataChanged()) typed.append({control, control->BoundValue(), true});
        if (!StartAgain(data, adding, key)) return;
        data.UpdateControls();
        for (const Shown& shown : typed) {
            shown.control->LoadValue(shown.value);
            shown.control->setDataChanged(true);
        }
    }, PutBackOf::Record);
}

}  // namespace data
