#pragma once

namespace reports::sheets {

// Registers the reading-sheet and summary windows in the window registry.
void Install();

}  // namespace reports::sheets
