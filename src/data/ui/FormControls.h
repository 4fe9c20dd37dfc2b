#pragma once
class QWidget;

namespace forms {
class BoundControl;
}

// The controls of a window as the engine sees them.
namespace data {

// A control that shows text: a text box, a label or a bound combo box (not a check box).
bool ShowsText(const forms::BoundControl& control);
// A control the find window can search on: a text box or a bound combo box.
bool IsFindable(QWidget* control);

}  // namespace data
