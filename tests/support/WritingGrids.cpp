/*
 * Picks a window's writing grids out of its whole child tree in one pass, and answers separately,
 * from the form's own list, whether a grid was registered.
 */
#include "support/WritingGrids.h"

#include "data/ui/DataForm.h"
#include "data/ui/PendingRow.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbGrid.h"

#include <QWidget>

#include <algorithm>

namespace writinggrids {

QList<WritingGrid> Of(QWidget& window) {
    const QList<data::PendingRow*> pending = window.findChildren<data::PendingRow*>();
    QList<WritingGrid> writing;
    for (forms::DbGrid* grid : window.findChildren<forms::DbGrid*>()) {
        const forms::DataControl* data = grid->DataSource();
        // A grid without a data source counts as unbound; with one that writes, the grid still
        // needs one of the three permissions.
        const bool bound =
            data && !data->ReadOnly() && (grid->AllowUpdate() || grid->AllowDelete() || grid->AllowAddNew());
        const bool rows =
            std::any_of(pending.cbegin(), pending.cend(), [&](const data::PendingRow* p) { return &p->Grid() == grid; });
        // A grid on a read-only control that has a pending row is kept as {grid, false}.
        if (bound || rows) writing.append({grid, bound});
    }
    return writing;
}

bool Registered(QWidget& window, const forms::DbGrid& grid) {
    const auto* form = dynamic_cast<const data::DataForm*>(&window);
    if (!form) return false;
    const QList<forms::DbGrid*> grids = form->Grids();
    return std::any_of(grids.cbegin(), grids.cend(), [&](const forms::DbGrid* g) { return g == &grid; });
}

}  // namespace writinggrids
