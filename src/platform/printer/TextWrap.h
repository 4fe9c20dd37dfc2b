#pragma once

#include "platform/printer/FontCache.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace printer {

// The lines of a text, broken at CR LF, LF or CR.
QStringList SplitLines(const QString& text);

// A page header or footer is one text of three sections, "left|centre|right"
// (more "|" stay in the right section). BandText joins three sections so that
// a "|" inside one of them (a user's note, an address) stays text: it is
// written "\|", and a backslash "\\". BandSections reads either form back.
QString BandText(const QString& left, const QString& centre, const QString& right);
std::array<QString, 3> BandSections(const QString& text);

// Splits text into lines at CR LF, LF or CR, then, when wrap is set, breaks
// each line between words so that it fits the width (the first line of the
// text fits firstWidth). Words are parted by blanks; in a letter-spaced line
// ("T o t a l i   d e l l a", every letter standing alone) by the wider runs
// of blanks, so its words stay whole. A word wider than a whole line is
// broken between letters: a table cell avoids it by drawing such a text
// smaller (WidestWord). Always gives at least one line.
// The width of the widest word of the text, words read as WrapText reads them.
double WidestWord(const QString& text, const FontEntry& font);

std::vector<QString> WrapText(const QString& text, double firstWidth, double width, const FontEntry& font,
                              bool wrap);

}  // namespace printer
