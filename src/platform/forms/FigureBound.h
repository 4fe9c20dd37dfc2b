#pragma once
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QModelIndex>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace forms {

// How wide a figure's cell can come out at most, from its characters alone,
// so that a column already that wide need not lay the figure out: no
// character is wider than its own advance in the widest font it can take,
// with a quarter more for kerning and emboldening and two pixels for
// hinting's rounding, and the style adds no more around a text than the
// narrowest width it gave any text. Characters the font lacks, and those that
// are not printed as themselves (tabs, line breaks), have no bound: such
// figures are always measured.
class FigureBound {
public:
    explicit FigureBound(QFont gridFont);

    // True when `text`, in the font of `index`'s row (`fontKey`, empty for
    // the grid's own), surely needs no more than `width`.
    bool fitsWithin(const QString& fontKey, const QModelIndex& index, const QString& text, int width);
    // True when `text` surely needs no more than `width` in every font a row
    // can take (the grid's, italic, bold or both), so that the row's style
    // need not be worked out.
    bool fitsEveryRowFont(const QString& text, int width);
    // A width the delegate gave a text in this grid.
    void measured(int width);
    // The text under which a figure's width is kept: where every row font
    // gives the ten digits one advance, each digit reads as "0", so that the
    // figures of one pattern (telephone numbers, postcodes) are laid out once.
    QString WidthKey(const QString& text);

private:
    const QFontMetricsF* metricsOf(const QString& fontKey, const QModelIndex& index);
    // The bound itself: `characters` whose advances add up to `advances`, plus the padding, within `width`.
    bool boundFits(qsizetype characters, double advances, int width) const;
    // The advance of c in the widest of the row fonts, or -1 when one of them
    // does not print it as itself; known once per character of the first 128,
    // as a column's figures repeat the same few.
    double widestAdvance(QChar c);
    // The row fonts' metrics, false when a row font spaces its letters.
    bool knowRowFonts();

    // The row fonts' metrics, worked out when first needed; none when a row
    // font spaces its letters.
    struct RowFonts {
        std::vector<QFontMetricsF> metrics;
        std::array<double, 128> advances{};  // NaN while not known yet
        bool evenDigits = false;  // every row font gives the ten digits one advance
    };
    std::optional<RowFonts> rowFonts_;
    bool rowFontsSpaced_ = false;

    QFont gridFont_;
    int padding_ = -1;
    // The fonts' metrics by key; none for a font that spaces its letters.
    QHash<QString, std::optional<QFontMetricsF>> metrics_;
};

}  // namespace forms
