#pragma once
#include <QFontMetrics>
#include <QString>

namespace forms {

// The width of `text`'s bounding box in the font of `metrics`, measured once
// per font and text for the whole program: lists of names (staircases,
// suppliers) are sized again at every opening of their window.
// `fontKey` is the font's QFont::key(), worked out once for a list of texts.
int BoundingWidth(const QFontMetrics& metrics, const QString& fontKey, const QString& text);

// The most widths BoundingWidth keeps: a program that lists ever other texts
// (persons, readings) would otherwise keep every one it ever showed.
inline constexpr qsizetype kMostBoundingWidths = 4096;

}  // namespace forms
