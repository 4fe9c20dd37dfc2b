#pragma once
#include <QFont>
#include <QHash>
#include <QHeaderView>
#include <QSize>
#include <QString>

#include <memory>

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

    // The most fonts (with orientation and style) whose sizes are kept, and
    // the most captions kept for each: past either the program starts again
    // from empty, so that a program showing ever other captions or fonts
    // keeps no more than these.
    static constexpr qsizetype kMostFonts = 64;
    static constexpr qsizetype kMostCaptions = 1024;

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    using Sizes = QHash<QString, QSize>;
    // The program's sizes of captions in this header's orientation, font and
    // style; found again when the font or the style changes. A header keeps
    // its own even when the program starts again without it.
    Sizes& sizes() const;

    mutable std::shared_ptr<Sizes> sizes_;
    mutable QFont sizesFont_;
    mutable const QStyle* sizesStyle_ = nullptr;
};

}  // namespace forms
