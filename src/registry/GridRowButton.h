#pragma once
#include <QString>

class QPushButton;
class QWidget;

namespace forms {
class DbGrid;
}

namespace registry {

// A small bold "..." button that opens another window.
QPushButton* OpenerButton(QWidget& parent, const QString& name, const QString& tip);

// Lays the grid out in its frame with a small bold "..." button beside its
// right edge, kept level with the grid's current row as the row changes, the
// rows scroll and the window lays the grid out; the button opens the record
// of that row.
QPushButton* GridRowButton(QWidget& frame, forms::DbGrid& grid, const QString& name, const QString& tip);

}  // namespace registry
