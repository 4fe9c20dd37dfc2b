#pragma once
#include <QList>

class QWidget;

namespace forms {
class BoundControl;
class DbGrid;
}  // namespace forms

// The controls of a window as the engine sees them.
namespace data {

// Every grid among the window's controls, whatever its name.
QList<forms::DbGrid*> GridsOf(const QWidget& window);
// Every bound single-value control among the window's controls.
QList<forms::BoundControl*> BoundControlsOf(const QWidget& window);
// A control that shows text: a text box, a label or a bound combo box (not a check box).
bool ShowsText(const forms::BoundControl& control);
// A control the find window can search on: a text box or a bound combo box.
bool IsFindable(QWidget* control);

}  // namespace data
