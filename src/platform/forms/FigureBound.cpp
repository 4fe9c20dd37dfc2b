#include "platform/forms/FigureBound.h"

#include "platform/forms/DbGrid.h"

#include <QtMath>

#include <algorithm>
#include <cmath>
#include <limits>

namespace forms {

FigureBound::FigureBound(QFont gridFont) : gridFont_(std::move(gridFont)) {}

bool FigureBound::boundFits(qsizetype characters, double advances, int width) const {
    return padding_ + qCeil(advances * 1.25 + 2 * characters) <= width;
}

void FigureBound::measured(int width) { padding_ = padding_ < 0 ? width : std::min(padding_, width); }

const QFontMetricsF* FigureBound::metricsOf(const QString& fontKey, const QModelIndex& index) {
    auto known = metrics_.find(fontKey);
    if (known == metrics_.end()) {
        const QVariant role = index.data(Qt::FontRole);
        const QFont font = role.isValid() ? role.value<QFont>().resolve(gridFont_) : gridFont_;
        const bool spaced = font.letterSpacing() != 0 || font.wordSpacing() != 0;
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
    if (std::isnan(known)) known = lookUp();
    return known;
}

bool FigureBound::fitsEveryRowFont(const QString& text, int width) {
    if (padding_ < 0 || rowFontsSpaced_) return false;
    if (!rowFonts_) {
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
        rowFonts_ = std::move(fonts);
    }
    double advances = 0;
    for (const QChar c : text) {
        const double advance = widestAdvance(c);
        if (advance < 0) return false;
        advances += advance;
    }
    return boundFits(text.size(), advances, width);
}

}  // namespace forms
