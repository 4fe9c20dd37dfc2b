#include "data/ui/GridRowSteps.h"

#include "data/Steps.h"
#include "data/ui/DataForm.h"
#include "data/ui/MainForm.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbGrid.h"

namespace data {

void TrapGridRows(DataForm& form, forms::DbGrid& grid) {
    grid.setRowSteps([&form, &grid](forms::DbGrid::RowStep, const std::function<void()>& step) {
        const Trap trap{form.Caption() + QStringLiteral(" - ") + grid.objectName()};
        if (RunStepsWhole(trap, {step}) == StepsEnd::Completed) return true;
        // Nothing the status line says stands for the row: the delete
        // question's Sì said it was deleted, a save under way that it is being
        // written, an earlier save that the window's data are stored.
        frmMain().SetStatusMessage(QString());
        return false;
    });
    QObject::connect(&grid, &forms::DbGrid::Error, &form, [&grid](int, int& Response) {
        const forms::DataControl* data = grid.DataSource();
        if (data && !data->ReadOnly()) Response = forms::vbDataErrContinue;
    });
}

}  // namespace data
