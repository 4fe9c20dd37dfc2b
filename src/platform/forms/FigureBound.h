#pragma once
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QModelIndex>
#include <QString>

#include <optional>

namespace forms {

// How wide a figure's cell can come out at most, from its characters alone,
// so that a column already that wide need not lay the figure out: no
// character of the font is wider than its widest one (with a quarter more for
// kerning and emboldening and two pixels for hinting's rounding), and the
// style adds no more around a text than the narrowest width it gave any text.
// Characters the font lacks, and those that are not printed as themselves
// (tabs, line breaks), have no bound: such figures are always measured.
class FigureBound {
public:
    explicit FigureBound(QFont gridFont);

    // True when `text`, in the font of `index`'s row (`fontKey`, empty for
    // the grid's own), surely needs no more than `width`.
    bool fitsWithin(const QString& fontKey, const QModelIndex& index, const QString& text, int width);
    // A width the delegate gave a text in this grid.
    void measured(int width);

private:
    const QFontMetricsF* metricsOf(const QString& fontKey, const QModelIndex& index);

    QFont gridFont_;
    int padding_ = -1;
    // The fonts' metrics by key; none for a font that spaces its letters.
    QHash<QString, std::optional<QFontMetricsF>> metrics_;
};

}  // namespace forms
