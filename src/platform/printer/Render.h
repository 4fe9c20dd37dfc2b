#pragma once

#include "platform/printer/Page.h"

#include <QBrush>
#include <QPen>

namespace printer {

// Pens keep their look on every device: a width of 0 is drawn as the
// thinnest line that still shows (10 twips, and never under one device
// pixel, given in twips as onePixel), and dashes and dots are measured in
// twips, not in widths of the pen.
QPen ToQPen(const Pen& pen, double onePixel = 0);
QBrush ToQBrush(const Brush& brush);

}  // namespace printer
