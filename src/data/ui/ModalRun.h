#pragma once

#include <functional>

class QWidget;

namespace data {

// Shows a window modally over the whole program, runs onShown once it is
// shown, and returns when it is hidden or closed.
void RunModal(QWidget& window, const std::function<void()>& onShown = {});

}  // namespace data
