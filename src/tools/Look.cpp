/*
 * Sets two palette roles because labels draw with WindowText, lists and text boxes with Text.
 */
#include "tools/Look.h"

#include <QWidget>

namespace tools {

void SetForeColor(QWidget* control, const QColor& color) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    control->setPalette(palette);
}

}  // namespace tools
