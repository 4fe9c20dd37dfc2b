/*
 * Raises a grid's minimum width to the sum of its row header, both frame edges, vertical scroll
 * bar and visible columns; hidden columns add nothing.
 */
#include "water/setup/GridWidth.h"

#include "platform/forms/DbGrid.h"

#include <QHeaderView>
#include <QScrollBar>

namespace water::setup {

void WideEnoughForColumns(forms::DbGrid& grid) {
    int width = grid.verticalHeader()->sizeHint().width() + 2 * grid.frameWidth() +
                grid.verticalScrollBar()->sizeHint().width();
    for (const forms::GridColumn* column : grid.AllColumns())
        if (column->Visible()) width += column->Width();
    grid.setMinimumWidth(width);
}

}  // namespace water::setup
