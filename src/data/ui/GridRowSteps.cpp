#include "data/ui/GridRowSteps.h"

#include "data/Steps.h"
#include "data/ui/DataForm.h"
#include "data/ui/MainForm.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbGrid.h"

namespace data {

void TrapGridRows(DataForm& form, forms::DbGrid& grid) {
    grid.setRowSteps([&form, &grid](forms::DbGrid::RowStep kind, const std::function<void()>& step) {
        const Trap trap{form.Caption() + QStringLiteral(" - ") + grid.objectName()};
        if (RunStepsWhole(trap, {step}) == StepsEnd::Completed) return true;
        // The delete question's Sì said the row was deleted: it is not.
        if (kind == forms::DbGrid::RowStep::Delete) frmMain().SetStatusMessage(QString());
        return false;
    });
    QObject::connect(&grid, &forms::DbGrid::Error, &form, [](int, int& Response) { Response = forms::vbDataErrContinue; });
}

}  // namespace data
