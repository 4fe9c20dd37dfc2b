#pragma once

namespace forms {

// Installs the Qt side of the platform: the real dialogs and the desktop
// services, and Qt's own Italian texts (the buttons and captions of the
// file, print, page set-up, colour and input dialogs). Called once by main(),
// in the program's order of subsystems, once the application exists.
void Install();

}  // namespace forms
