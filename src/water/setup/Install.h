#pragma once

namespace water::setup {

// Registers the water set-up windows by name. Called once by main(), in the
// program's order of subsystems.
void Install();

}  // namespace water::setup
