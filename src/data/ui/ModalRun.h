#pragma once

#include <functional>

class QWidget;

namespace data {

// Shows a window modally over the whole program, centred on the window it
// opens over, runs onShown once it is shown, and returns when it is hidden or
// closed.
void RunModal(QWidget& window, const std::function<void()>& onShown = {});

// Puts a dialog at the centre of the window it opens over (its parent's
// window, else the active window, else the program's main window), or of the
// screen when none is shown; run each time the dialog opens, so that it
// follows its owner wherever that has moved since.
void CenterOnOwner(QWidget& dialog);

}  // namespace data
