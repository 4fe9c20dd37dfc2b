/*
 * Chooses the rows, columns and gaps of a button grid, from which Cell and Panel derive positions
 * and outer size.
 */
#include "shell/MenuGrid.h"

#include <cmath>

namespace shell {

MenuGrid LoadMenu_Grid(int buttons, QSize button) {
    MenuGrid grid;
    grid.Button = button;
    // Ten buttons go from 4 x 1 through 4 x 2 to 4 x 3; seventeen reach 4 x 5. Zero buttons keep 4
    // x 1.
    while (buttons > grid.Rows * grid.Columns) {
        if (grid.Rows < grid.Columns) ++grid.Rows;
        else ++grid.Columns;
    }
    const double horizontal = grid.Columns == 1 ? button.width() : button.width() / 2.0;
    grid.HorizontalGap = static_cast<int>(std::lround(horizontal));
    grid.VerticalGap = static_cast<int>(std::lround(button.height() / 2.0));
    return grid;
}

QPoint MenuGrid::Cell(int index) const {
    const int row = index / Columns;
    const int column = index % Columns;
    return {column * (Button.width() + HorizontalGap) + HorizontalGap,
            2 * VerticalGap + row * (Button.height() + VerticalGap)};
}

// The Rows + 3 vertical gaps are two above, two below and Rows - 1 between.
QSize MenuGrid::Panel() const {
    return {Columns * (Button.width() + HorizontalGap) + HorizontalGap,
            Rows * Button.height() + (Rows + 3) * VerticalGap};
}

}  // namespace shell
