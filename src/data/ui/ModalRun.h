#pragma once

class QWidget;

namespace data {

// Shows a window modally over the whole program and returns when it is hidden
// or closed.
void RunModal(QWidget& window);

}  // namespace data
