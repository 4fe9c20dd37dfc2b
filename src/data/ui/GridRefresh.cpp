#include "data/ui/GridRefresh.h"

#include "data/ui/DataForm.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbGrid.h"

namespace data {

bool RefreshRows(DataForm& form, forms::DataControl& data) {
    // The grid's own write answers a failure and a record gone meanwhile, as
    // leaving the row does.
    for (forms::DbGrid* grid : form.Grids())
        if (grid->DataSource() == &data && grid->DataChanged() && !grid->Update()) return false;
    data.Refresh();
    return true;
}

}  // namespace data
