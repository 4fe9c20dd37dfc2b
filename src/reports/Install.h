#pragma once

namespace reports {

// Registers the report windows in the window registry.
void Install();

}  // namespace reports
