#pragma once

namespace shell {

// Registers the shell's windows and services.
// Called once by main(), in the program's order of subsystems.
void Install();

}  // namespace shell
