#include "platform/printer/FontCache.h"

#include "platform/printer/Measure.h"

#include <QHashFunctions>
#include <algorithm>
#include <cmath>
#include <string_view>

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

// What amounts, counts, codes and dates are written with: most cells of a
// table are made of these alone, and most fonts do not kern them.
constexpr std::u16string_view kFigureCharacters = u"0123456789.,:-+%/() ";

static_assert(kFigureCharacters.size() <= std::tuple_size_v<decltype(FigureAdvances::advance)>);

int FigureIndex(QChar c) {
    const auto at = kFigureCharacters.find(c.unicode());
    return at == std::u16string_view::npos ? -1 : int(at);
}

FigureAdvances MeasureFigures(const QFontMetricsF& metrics) {
    FigureAdvances figures;
    const auto n = kFigureCharacters.size();
    for (size_t i = 0; i < n; ++i) figures.advance[i] = metrics.horizontalAdvance(QChar(kFigureCharacters[i]));
    // Advances are whole fractions of a pixel: a pair sets exactly as its two
    // characters unless the font kerns or joins them.
    constexpr double kSame = 1e-9;
    for (size_t a = 0; a < n; ++a)
        for (size_t b = 0; b < n; ++b) {
            const QChar chars[] = {QChar(kFigureCharacters[a]), QChar(kFigureCharacters[b])};
            const QString pair(chars, 2);
            if (std::abs(metrics.horizontalAdvance(pair) - figures.advance[a] - figures.advance[b]) > kSame) return figures;
        }
    figures.additive = true;
    return figures;
}

// A font's figures are measured once in the program's run, whatever the
// documents that use it.
std::shared_ptr<const FigureAdvances> FiguresOf(const FontKey& key, const QFontMetricsF& metrics) {
    static QHash<FontKey, std::shared_ptr<const FigureAdvances>> measured;
    auto& figures = measured[key];
    if (!figures) figures = std::make_shared<const FigureAdvances>(MeasureFigures(metrics));
    return figures;
}

// The width of a text of figures alone in a font that does not kern them; -1 otherwise.
double FiguresWidth(const QString& text, const FigureAdvances& figures) {
    double sum = 0;
    for (const QChar c : text) {
        const int i = FigureIndex(c);
        if (i < 0) return -1;
        sum += figures.advance[size_t(i)];
    }
    return sum;
}

}  // namespace

double FontEntry::width(const QString& text) const {
    if (!text.isEmpty() && FigureIndex(text.front()) >= 0) {
        if (!figures) figures = FiguresOf(key, metrics);
        if (figures->additive)
            if (const double sum = FiguresWidth(text, *figures); sum >= 0) return sum;
    }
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
