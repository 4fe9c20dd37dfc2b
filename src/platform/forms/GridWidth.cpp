#include "platform/forms/GridWidth.h"

#include "platform/forms/DbGrid.h"

#include <QHeaderView>
#include <QScrollBar>

namespace forms {

void WideEnoughForColumns(DbGrid& grid) {
    int width = grid.verticalHeader()->sizeHint().width() + 2 * grid.frameWidth() +
                grid.verticalScrollBar()->sizeHint().width();
    for (const GridColumn* column : grid.AllColumns())
        if (column->Visible()) width += column->Width();
    grid.setMinimumWidth(width);
}

}  // namespace forms
