#pragma once

namespace registry::millesimal {

// Registers the millesimal tables window and the window of each unit's values.
void Install();

}  // namespace registry::millesimal
