#pragma once

namespace forms {

// Installs the Qt side of the platform: the real dialogs and the desktop services.
// Called once by main(), in the program's order of subsystems.
void Install();

}  // namespace forms
