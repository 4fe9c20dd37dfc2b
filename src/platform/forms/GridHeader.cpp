#include "platform/forms/GridHeader.h"

#include <QAbstractItemModel>
#include <QStyle>

namespace forms {

GridHeader::GridHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent) {
    // As the table view sets up its own headers.
    setSectionsClickable(true);
    setHighlightSections(true);
}

QSize GridHeader::sectionSizeFromContents(int logicalIndex) const {
    if (!model()) return QHeaderView::sectionSizeFromContents(logicalIndex);
    // A font or style changed since: every caption measures anew.
    if (sizesStyle_ != style() || sizesFont_ != font()) {
        sizes_.clear();
        sizesFont_ = font();
        sizesStyle_ = style();
    }
    const QString caption = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    auto known = sizes_.constFind(caption);
    if (known == sizes_.cend()) known = sizes_.insert(caption, QHeaderView::sectionSizeFromContents(logicalIndex));
    return *known;
}

}  // namespace forms
