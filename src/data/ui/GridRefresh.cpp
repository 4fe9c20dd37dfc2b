#include "data/ui/GridRefresh.h"

#include "data/Steps.h"
#include "data/ui/DataForm.h"
#include "data/ui/RowVanished.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbGrid.h"

namespace data {

bool WritePendingRows(DataForm& form, forms::DataControl& data) {
    for (forms::DbGrid* grid : form.Grids()) {
        if (grid->DataSource() != &data || !grid->DataChanged()) continue;
        bool gone = false;
        const Trap trap{form.Caption() + QStringLiteral(" - ") + grid->objectName()};
        if (RunStepsWhole(trap, {[&] { gone = grid->RowGone(grid->EditRow()); }}) != StepsEnd::Completed) return false;
        if (!gone) {
            if (!grid->Update()) return false;
            continue;
        }
        dialogs::MsgBox(kRigaNonPiuPresente, dialogs::Buttons::Ok, dialogs::Icon::Information);
        grid->setDataChanged(false);
        data.Refresh();
    }
    return true;
}

bool RefreshRows(DataForm& form, forms::DataControl& data) {
    if (!WritePendingRows(form, data)) return false;
    data.Refresh();
    return true;
}

}  // namespace data
