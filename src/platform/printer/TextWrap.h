#pragma once

#include "platform/printer/FontCache.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace printer {

// The lines of a text, broken at CR LF, LF or CR.
QStringList SplitLines(const QString& text);

// Splits text into lines at CR LF, LF or CR, then, when wrap is set, breaks
// each line between words so that it fits the width (the first line of the
// text fits firstWidth). A word wider than a whole line is broken between
// letters. Always gives at least one line.
std::vector<QString> WrapText(const QString& text, double firstWidth, double width, const FontEntry& font,
                              bool wrap);

}  // namespace printer
