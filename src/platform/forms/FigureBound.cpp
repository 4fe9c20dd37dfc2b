/*
 * Judges from font metrics alone whether a text fits a column width, so that a caller need not lay
 * it out. A yes rests on an upper bound; a no only means that the text has to be measured. Both
 * checks answer no until measured() has supplied a width, then add up the characters' advances and
 * leave the decision to boundFits.
 */
#include "platform/forms/FigureBound.h"

#include "platform/forms/DbGrid.h"

#include <QtMath>

#include <algorithm>
#include <cmath>
#include <limits>

namespace forms {

FigureBound::FigureBound(QFont gridFont) : gridFont_(std::move(gridFont)) {}

bool FigureBound::boundFits(qsizetype characters, double advances, int width) const {
    // Ten characters whose advances add up to 70 give 70 * 1.25 + 20 = 107.5, rounded up to 108;
    // with a padding of 6 they fit from a width of 114.
    return padding_ + qCeil(advances * 1.25 + 2 * characters) <= width;
}

// The first width replaces the -1 that stands for none yet; later ones can only lower it, so 12, 9
// and 15 leave 9.
void FigureBound::measured(int width) { padding_ = padding_ < 0 ? width : std::min(padding_, width); }

const QFontMetricsF* FigureBound::metricsOf(const QString& fontKey, const QModelIndex& index) {
    auto known = metrics_.find(fontKey);
    if (known == metrics_.end()) {
        // The index is read only when its key is new, so one key must stand for one font.
        const QVariant role = index.data(Qt::FontRole);
        const QFont font = role.isValid() ? role.value<QFont>().resolve(gridFont_) : gridFont_;
        const bool spaced = font.letterSpacing() != 0 || font.wordSpacing() != 0;
        // A spaced font is stored too, as an empty optional, so that it is not worked out again.
        known = metrics_.insert(fontKey, spaced ? std::nullopt : std::optional<QFontMetricsF>(QFontMetricsF(font)));
    }
    return known->has_value() ? &**known : nullptr;
}

bool FigureBound::fitsWithin(const QString& fontKey, const QModelIndex& index, const QString& text, int width) {
    if (padding_ < 0) return false;
    const QFontMetricsF* metrics = metricsOf(fontKey, index);
    if (!metrics) return false;
    double advances = 0;
    for (const QChar c : text) {
        if (!c.isPrint() || !metrics->inFont(c)) return false;
        advances += metrics->horizontalAdvance(c);
    }
    return boundFits(text.size(), advances, width);
}

// Reads rowFonts_ unchecked: knowRowFonts must have returned true first.
double FigureBound::widestAdvance(QChar c) {
    const auto lookUp = [&] {
        double widest = 0;
        for (const QFontMetricsF& metrics : rowFonts_->metrics) {
            if (!c.isPrint() || !metrics.inFont(c)) return -1.0;
            widest = std::max(widest, metrics.horizontalAdvance(c));
        }
        return widest;
    };
    if (c.unicode() >= rowFonts_->advances.size()) return lookUp();
    double& known = rowFonts_->advances[c.unicode()];
    // Only NaN leads to a lookup; a stored -1 is an answer like any other.
    if (std::isnan(known)) known = lookUp();
    return known;
}

bool FigureBound::knowRowFonts() {
    if (rowFonts_ || rowFontsSpaced_) return !rowFontsSpaced_;
    RowFonts fonts;
    for (const bool italic : {false, true})
        for (const bool bold : {false, true}) {
            const QFont font = RowStyle{italic, bold, {}, {}}.Font(gridFont_);
            if (font.letterSpacing() != 0 || font.wordSpacing() != 0) {
                rowFontsSpaced_ = true;
                return false;
            }
            fonts.metrics.emplace_back(font);
        }
    fonts.advances.fill(std::numeric_limits<double>::quiet_NaN());
    fonts.evenDigits = std::all_of(fonts.metrics.cbegin(), fonts.metrics.cend(), [](const QFontMetricsF& metrics) {
        for (char16_t digit = u'1'; digit <= u'9'; ++digit)
            if (!metrics.inFont(QChar(digit)) || metrics.horizontalAdvance(QChar(digit)) != metrics.horizontalAdvance(u'0'))
                return false;
        return metrics.inFont(u'0');
    });
    rowFonts_ = std::move(fonts);
    return true;
}

QString FigureBound::WidthKey(const QString& text) {
    if (!knowRowFonts() || !rowFonts_->evenDigits) return text;
    QString key = text;
    // "338-12" becomes "000-00", the same key as "347-90".
    for (QChar& c : key)
        if (c >= u'1' && c <= u'9') c = u'0';
    return key;
}

bool FigureBound::fitsEveryRowFont(const QString& text, int width) {
    if (padding_ < 0 || !knowRowFonts()) return false;
    double advances = 0;
    for (const QChar c : text) {
        const double advance = widestAdvance(c);
        if (advance < 0) return false;
        advances += advance;
    }
    return boundFits(text.size(), advances, width);
}

}  // namespace forms
