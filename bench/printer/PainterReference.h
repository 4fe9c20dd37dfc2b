#pragma once

#include <QString>

// The same bills as the sample drawn straight with QPainter on QPdfWriter:
// every line of text placed by hand at its spot, the frames drawn as
// rectangles and lines. It costs what painting the bills costs and nothing
// for laying them out: the fair floor for our layer, which lays them out
// and then paints the same runs.
namespace reference {

// Returns the pages written.
int BillsPainterPdf(int count, const QString& path);

}  // namespace reference
