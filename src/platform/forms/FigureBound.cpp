#include "platform/forms/FigureBound.h"

#include "platform/forms/DbGrid.h"

#include <QtMath>

#include <algorithm>

namespace forms {

FigureBound::FigureBound(QFont gridFont) : gridFont_(std::move(gridFont)) {}

bool FigureBound::boundFits(qsizetype characters, double widest, int width) const {
    return padding_ + qCeil(characters * (widest * 1.25 + 2)) <= width;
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
    const bool printable = std::all_of(text.cbegin(), text.cend(), [&](QChar c) { return c.isPrint() && metrics->inFont(c); });
    return printable && boundFits(text.size(), metrics->maxWidth(), width);
}

bool FigureBound::inEveryRowFont(QChar c) {
    const auto lookUp = [&] {
        return c.isPrint() && std::all_of(rowFonts_->metrics.cbegin(), rowFonts_->metrics.cend(),
                                          [&](const QFontMetricsF& metrics) { return metrics.inFont(c); });
    };
    if (c.unicode() >= rowFonts_->inAll.size()) return lookUp();
    signed char& known = rowFonts_->inAll[c.unicode()];
    if (known == 0) known = lookUp() ? 1 : -1;
    return known > 0;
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
                fonts.widest = std::max(fonts.widest, fonts.metrics.emplace_back(font).maxWidth());
            }
        rowFonts_ = std::move(fonts);
    }
    if (!boundFits(text.size(), rowFonts_->widest, width)) return false;
    return std::all_of(text.cbegin(), text.cend(), [&](QChar c) { return inEveryRowFont(c); });
}

}  // namespace forms
