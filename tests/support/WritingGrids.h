#pragma once
#include <QList>

class QWidget;

namespace forms {
class DbGrid;
}

// The grids of a window that write rows, looked for among all its children,
// whether the window registered them or not: the grid a window forgot to
// register is the one that writes outside its save prompt and its failure
// traps, and the nets over the program's grids exist to catch it. A grid
// writes when it is bound to a data control that writes and lets the user
// change, delete or add a row, or when its window writes its rows through a
// pending row (some grids do both).
//
//   for (const writinggrids::WritingGrid& w : writinggrids::Of(window))
//       if (w.bound) untested << w.grid->objectName();
namespace writinggrids {

struct WritingGrid {
    forms::DbGrid* grid;
    // It writes its rows through its own data control; false: only its window
    // writes them, through a pending row.
    bool bound;
};

QList<WritingGrid> Of(QWidget& window);

// The grid is one the window registered (a window that is no data window
// registers none).
bool Registered(QWidget& window, const forms::DbGrid& grid);

}  // namespace writinggrids
