#include "data/ui/RecordSave.h"

#include "data/UnitOfWork.h"
#include "data/ui/DataForm.h"
#include "data/ui/PendingRow.h"
#include "data/ui/RecordAsTyped.h"
#include "platform/dao/DaoError.h"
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
    const auto work = [&] {
        written = {};
        typed.Note();
        const bool whole =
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
