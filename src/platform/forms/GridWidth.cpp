#include "platform/forms/GridWidth.h"

#include "platform/forms/DbGrid.h"
#include "platform/forms/GridColumn.h"

#include <QStyle>
#include <QStyleOptionViewItem>

#include <algorithm>

namespace forms {

void WideEnoughForColumns(DbGrid& grid) { grid.setMinimumWidth(grid.ColumnsWidth()); }

void WideEnoughForText(DbGrid& grid, int column, const QString& text) {
    // Measured as the grid's cells measure their text, margins included; the
    // grid line takes the cell's last pixel.
    QStyleOptionViewItem option;
    option.initFrom(&grid);
    option.font = grid.font();
    option.fontMetrics = grid.fontMetrics();
    option.text = text;
    option.features = QStyleOptionViewItem::HasDisplay;
    const int needs = grid.style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), &grid).width() +
                      (grid.showGrid() ? 1 : 0);
    GridColumn* target = grid.Columns(column);
    target->setWidth(std::max(target->Width(), needs));
}

}  // namespace forms
