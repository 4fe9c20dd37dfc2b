#pragma once

class QString;

namespace forms {

class DbGrid;

// Makes the grid ask for the width that shows every visible column side by
// side, so that its window opens wide enough instead of hiding the last
// columns behind the scroll bar.
void WideEnoughForColumns(DbGrid& grid);

// Makes the column at least as wide as a cell needs to show the text whole in
// the grid's font: a text the program itself writes into the column (a marker,
// a fixed note) is read whole, not cut at the column's edge.
void WideEnoughForText(DbGrid& grid, int column, const QString& text);

}  // namespace forms
