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

// The stored record the save started from, no longer in the file: another
// window deleted it once the save was rolled back. Read again where the
// record set holds it; a record set read again since finds it by its key.
bool DeletedMeanwhile(dao::Recordset& rs, const dao::Bookmark& bookmark) {
    if (bookmark.isEmpty()) return false;
    const dao::RecordsetPtr probe = rs.Clone();
    try {
        probe->setBookmark(bookmark);
        probe->Move(0);
        probe->Fields(0).Value();
        return false;
    } catch (const dao::DaoError& e) {
        if (e.Number() == dao::err::RecordDeleted) return true;
        if (e.Number() == dao::err::InvalidBookmark) return false;
        throw;
    }
}

// The record set read again without what was rolled back, on the record as it
// was: a new one started again, or the stored one in edit. A stored record
// deleted meanwhile is not looked for among the others, where the typed
// values would land on another record: the record set stands on it again as
// it read it, as it stood had nothing been refused, and the window's next
// write finds it gone and answers as for any record deleted elsewhere.
// False then: what the window shows stays as it is.
bool StartAgain(forms::DataControl& data, bool adding, const QString& key, const dao::Bookmark& bookmark) {
    const dao::RecordsetPtr& rs = data.Recordset();
    if (!rs) return false;
    if (!adding && DeletedMeanwhile(*rs, bookmark)) {
        rs->setBookmark(bookmark);
        return false;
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

// Where the record set stands on a record: a new one has none yet, nor has a
// record set that stands on no record (read again in vain).
dao::Bookmark BookmarkOf(const dao::Recordset* rs) {
    if (!rs) return {};
    try {
        return rs->Bookmark();
    } catch (const dao::DaoError&) {
        return {};
    }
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
    bookmark_ = adding_ ? dao::Bookmark() : BookmarkOf(form_.Data()->Recordset().get());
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
    PutBackNowOrLater(&form_, [&form = form_, adding = adding_, key = key_, bookmark = bookmark_] {
        forms::DataControl& data = *form.Data();
        QList<Shown> typed;
        for (forms::BoundControl* control : data.BoundControls())
            if (control->DataChanged()) typed.append({control, control->BoundValue(), true});
        if (!StartAgain(data, adding, key, bookmark)) return;
        data.UpdateControls();
        for (const Shown& shown : typed) {
            shown.control->LoadValue(shown.value);
            shown.control->setDataChanged(true);
        }
    }, PutBackOf::Record);
}

}  // namespace data
