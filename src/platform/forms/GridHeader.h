#pragma once
#include <QFont>
#include <QHash>
#include <QHeaderView>
#include <QSize>
#include <QString>

namespace forms {

// A header of a grid that measures each caption once. The view asks its
// header for a size hint whenever its rows or the current row change, and
// the header then measures up to 200 sections; a grid's sections show only a
// few distinct captions (the columns' names, the row selector's markers), and
// a caption's size follows from its text, the header's font and its style
// alone, as the grid's model gives its headers no font, icon or size of their
// own.
class GridHeader : public QHeaderView {
    Q_OBJECT
public:
    GridHeader(Qt::Orientation orientation, QWidget* parent);

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    // The sizes measured in `sizesFont_` and `sizesStyle_`, by caption.
    mutable QHash<QString, QSize> sizes_;
    mutable QFont sizesFont_;
    mutable const QStyle* sizesStyle_ = nullptr;
};

}  // namespace forms
