#include "platform/printer/FontCache.h"

#include "platform/printer/Measure.h"

#include <QHashFunctions>
#include <algorithm>
#include <cmath>

namespace printer {

size_t qHash(const FontKey& k, size_t seed) {
    return qHashMulti(seed, k.name, k.size, k.bold, k.italic, k.underline, k.strike);
}

namespace {

// Sizes of 0 or less (a font shrunk by -100 % or more) are drawn at 1 point
// rather than refused, so a report with an extreme percentage still builds.
constexpr float kSmallestSize = 1.0f;

QFont makeFont(const FontKey& k) {
    QFont f(k.name);
    f.setPixelSize(std::max(1, int(std::lround(std::max(k.size, kSmallestSize) * kTwipsPerPoint))));
    f.setBold(k.bold);
    f.setItalic(k.italic);
    f.setUnderline(k.underline);
    f.setStrikeOut(k.strike);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::ForceOutline);
    return f;
}

}  // namespace

double FontEntry::width(const QString& text) const {
    if (const auto it = widths.constFind(text); it != widths.cend()) return *it;
    // A report of many different texts keeps the memo small.
    constexpr qsizetype kMostWidths = 4096;
    if (widths.size() >= kMostWidths) widths.clear();
    const double advance = metrics.horizontalAdvance(text);
    widths.insert(text, advance);
    return advance;
}

int FontCache::index(const FontKey& key) {
    if (auto it = byKey_.constFind(key); it != byKey_.constEnd()) return *it;
    QFont font = makeFont(key);
    QFontMetricsF m(font);
    entries_.push_back({key, font, m, m.ascent(), m.descent(), m.lineSpacing()});
    const int i = int(entries_.size() - 1);
    byKey_.insert(key, i);
    return i;
}

void FontCache::clear() {
    entries_.clear();
    byKey_.clear();
}

}  // namespace printer
