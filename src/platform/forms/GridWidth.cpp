#include "platform/forms/GridWidth.h"

#include "platform/forms/DbGrid.h"

namespace forms {

void WideEnoughForColumns(DbGrid& grid) { grid.setMinimumWidth(grid.ColumnsWidth()); }

}  // namespace forms
