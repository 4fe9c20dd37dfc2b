#pragma once

namespace forms {

class DbGrid;

// Makes the grid ask for the width that shows every visible column side by
// side, so that its window opens wide enough instead of hiding the last
// columns behind the scroll bar.
void WideEnoughForColumns(DbGrid& grid);

}  // namespace forms
