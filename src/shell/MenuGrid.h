#pragma once
#include <QPoint>
#include <QSize>

namespace shell {

// Where the main-menu panel puts its buttons, in twips: a grid of at least
// four rows that grows a column first, up to four columns, then a row and a
// column by turns; the gaps follow the size of the designed button.
struct MenuGrid {
    int Rows = 4;
    int Columns = 1;
    int HorizontalGap = 0;
    int VerticalGap = 0;
    QSize Button;

    // The top left corner of the button with that index (from 0), row by row.
    QPoint Cell(int index) const;
    // The panel's outer size, border and caption included.
    QSize Panel() const;
};

MenuGrid LoadMenu_Grid(int buttons, QSize button);

}  // namespace shell
