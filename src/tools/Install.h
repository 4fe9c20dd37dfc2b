#pragma once

namespace tools {

// Puts the list tools' windows (sort, pick list, find, export) in the record
// engine's hands. Called once by main(), in the program's order of subsystems.
void Install();

}  // namespace tools
