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
// a caption's size follows from its text, the header's orientation, font and
// style alone, as the grid's model gives its headers no font, icon or size of
// their own. The sizes are shared by every grid header of the program, so a
// window opened again measures nothing.
class GridHeader : public QHeaderView {
    Q_OBJECT
public:
    GridHeader(Qt::Orientation orientation, QWidget* parent);

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    // The program's sizes of captions in this header's orientation, font and
    // style; found again when the font or the style changes.
    QHash<QString, QSize>& sizes() const;

    mutable QHash<QString, QSize>* sizes_ = nullptr;
    mutable QFont sizesFont_;
    mutable const QStyle* sizesStyle_ = nullptr;
};

}  // namespace forms
