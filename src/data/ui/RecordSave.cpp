#include "data/ui/RecordSave.h"

#include "data/PrimaryKey.h"
#include "data/RowMissing.h"
#include "data/UnitOfWork.h"
#include "data/ui/DataForm.h"
#include "data/ui/MainForm.h"
#include "data/ui/PendingRow.h"
#include "data/ui/RecordAsTyped.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbGrid.h"

#include <exception>
#include <utility>

namespace data {

namespace {

// The record's own steps, each run whole under the trap. A record another
// user deleted meanwhile is not the save's to report: the failure goes on to
// the caller once the save is rolled back.
StepsEnd RunRecordSteps(const Trap& trap, std::initializer_list<Step> steps) {
    for (const Step& step : steps) {
        std::exception_ptr gone;
        const StepsEnd end = RunStepsWhole(trap, {PassingRecordGone(gone, step)});
        if (gone) std::rethrow_exception(gone);
        if (end == StepsEnd::Left) return end;
    }
    return StepsEnd::Completed;
}

// A stored record deleted meanwhile elsewhere is looked for before the
// window's checks, which would tell of it as of a record with a field left
// empty (a list whose entry went with it): the caller answers it gone, as
// when the record's own write finds it so. The key read is the active
// window's: another window's record is left to its own write. A record the
// window deleted itself is not looked for: what is saved on leaving it (a
// row typed for it) meets the checks as before.
void RecordStillThere(DataForm& form) {
    const dao::RecordsetPtr& rs = form.Data()->Recordset();
    if (frmMain().ActiveForm() != &form || !rs || rs->EditMode() == dao::dbEditAdd || rs->CurrentDeletedHere()) return;
    if (RecordMissing(PrimaryKey)) dao::Raise(dao::err::RecordDeleted, QStringLiteral("SaveRecord"));
}

}  // namespace

Step PassingRecordGone(std::exception_ptr& gone, Step step) {
    return [&gone, step = std::move(step)] {
        if (gone) return;
        try {
            step();
        } catch (const dao::DaoError& e) {
            if (e.Number() != dao::err::RecordDeleted) throw;
            gone = std::current_exception();
        }
    };
}

QList<forms::DbGrid*> ChangedBoundGrids(DataForm& form) {
    QList<forms::DbGrid*> grids;
    for (forms::DbGrid* grid : form.Grids())
        if (grid->DataSource() == form.Data() && grid->DataChanged()) grids << grid;
    return grids;
}

RecordSaved SaveRecord(DataForm& form, const QString& Contesto, RecordWritten& written,
                       std::initializer_list<Step> record) {
    RecordAsTyped typed(form);
    const Trap trap{Contesto};
    // What an earlier save of the window could not put back comes first, as
    // the unit would do it: a record it finds deleted meanwhile elsewhere is
    // the caller's to answer, as when the record's own write finds it gone.
    if (RunRecordSteps(trap, {[&] { PutBackPending(&form); }}) == StepsEnd::Left) return RecordSaved::GivenUp;
    const auto work = [&] {
        written = {};
        typed.Note();
        const bool whole =
            RunRecordSteps(trap, {[&] { RecordStillThere(form); }}) == StepsEnd::Completed &&
            RunRecordSteps(trap, record) == StepsEnd::Completed && !written.refused &&
            RunStepsWhole(trap, {[&] {
                                     for (forms::DbGrid* grid : ChangedBoundGrids(form)) grid->Update();
                                 },
                                 [&] {
                                     if (written.followUp) form.DataUpdateAfter();
                                 },
                                 [&] { CommitPendingRows(form); }}) == StepsEnd::Completed;
        return whole && !form.UpdateFailed();
    };
    const UnitResult result = RunUnit({QStringLiteral("DataUpdate"), work,
                                       [&] {
                                           if (!written.refused) typed.Restore();
                                       },
                                       false, &form});
    if (result.end == UnitEnd::Written) return RecordSaved::Written;
    return written.refused ? RecordSaved::Refused : RecordSaved::GivenUp;
}

}  // namespace data
