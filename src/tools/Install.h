#pragma once

namespace data {
class WindowRegistry;
}

namespace tools {

// Puts the list tools' windows (sort, pick list, find, export) in the record
// engine's hands and registers the reorder window and the tree window in the
// window registry. Called once by main(), in the program's order of subsystems.
void Install();

// Registers the reorder window and the tree window in a window registry.
void RegisterWindows(data::WindowRegistry& registry);

}  // namespace tools
