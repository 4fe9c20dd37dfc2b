#pragma once
#include <QColor>

class QWidget;

namespace tools {

// The text colour of a label, list or text box, as the windows were designed.
void SetForeColor(QWidget* control, const QColor& color);

}  // namespace tools
