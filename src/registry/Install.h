#pragma once

namespace registry {

// Registers the registry's windows and the openers of its data windows.
// Called once by main(), in the program's order of subsystems.
void Install();

}  // namespace registry
