#pragma once
#include "platform/dao/Variant.h"

#include <QString>

namespace forms {
class DbGrid;
}

// Typing into the grids of the registry windows as a user does: keys go
// through the cell editor (and so through the window's key filters); a cell
// may also be filled as pasted text is.
namespace gridtyping {

// Opens the editor of the cell and types the keys into it.
void TypeKeys(forms::DbGrid& grid, int row, int col, const QString& keys);
// The cell takes the value as pasted text would (no key filter).
void Paste(forms::DbGrid& grid, int row, int col, const dao::Variant& value);
// Starts a row on the grid's empty last line and pastes the cells, by column.
void NewRow(forms::DbGrid& grid, const QList<QPair<int, dao::Variant>>& cells);

}  // namespace gridtyping
