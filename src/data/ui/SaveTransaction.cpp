#include "data/ui/SaveTransaction.h"

#include "data/DefaultDatabase.h"
#include "data/PrimaryKey.h"
#include "data/ReportError.h"
#include "data/Steps.h"
#include "data/ui/DataForm.h"
#include "data/ui/Frmt.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/BoundControl.h"
#include "platform/forms/DataControl.h"

namespace data {

namespace {

dao::Connection& Connection() { return MainDatabase().connection(); }

}  // namespace

SaveTransaction::SaveTransaction(DataForm& form) : form_(form) {
    form_.updateFailed_ = false;
    forms::DataControl& data = *form_.Data();
    adding_ = data.EditMode() == dao::dbEditAdd;
    key_ = PrimaryKey_GetCriteria(QStringLiteral("="));
    for (forms::BoundControl* control : data.BoundControls())
        if (control->DataChanged()) typed_.append({control, control->BoundValue()});
    testata_ = form_.TestataParts();
    Connection().BeginTrans();
    open_ = true;
}

SaveTransaction::~SaveTransaction() {
    if (open_) RollBack();
}

void SaveTransaction::RollBack() {
    open_ = false;
    Connection().Rollback();
}

bool SaveTransaction::Finish() {
    if (!open_) return false;
    if (!form_.updateFailed_) {
        open_ = false;
        try {
            Connection().CommitTrans();
            return true;
        } catch (...) {
            // The disk refused the commit, which rolled the save back.
            Lost(QStringLiteral("DataUpdate"));
            return false;
        }
    }
    RollBack();
    Restore();
    return false;
}

bool SaveTransaction::Write(const QString& Contesto, const std::function<bool()>& write) {
    try {
        return write();
    } catch (const UnitLost& lost) {
        // A step of the write lost the save, and has shown why.
        RollBack();
        retry_ = lost.action == Action::Retry;
        Restore();
        return true;
    } catch (...) {
        if (Connection().InTransaction()) throw;
        // The engine rolled the save back by itself: its level only ends.
        RollBack();
        Lost(Contesto);
        return true;
    }
}

// The failure that lost the save is shown, and the record is put back as typed.
void SaveTransaction::Lost(const QString& Contesto) {
    retry_ = ActionOf(ReportError(Contesto, std::current_exception())) == Action::Retry;
    Restore();
}

// The record set forgets what was rolled back; the record is started again
// (a new one, or the stored one in edit) and shows what had been typed. The
// header and the bound labels show the stored record again: the save had
// shown them as written before the failure took it back.
void SaveTransaction::Restore() {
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
