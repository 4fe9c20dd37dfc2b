#include "platform/forms/GridHeader.h"

#include <QAbstractItemModel>
#include <QStyle>

#include <unordered_map>

namespace forms {

GridHeader::GridHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent) {
    // As the table view sets up its own headers.
    setSectionsClickable(true);
    setHighlightSections(true);
}

QHash<QString, QSize>& GridHeader::sizes() const {
    if (!sizes_ || sizesStyle_ != style() || sizesFont_ != font()) {
        // Keyed by the style's identity too: two styles of one name may space
        // captions apart. A map whose entries stay in place as it grows.
        static std::unordered_map<QString, QHash<QString, QSize>> measured;
        sizesFont_ = font();
        sizesStyle_ = style();
        sizes_ = &measured[QString::number(int(orientation())) + QChar(u'\n') + style()->name() + QChar(u'\n') +
                           QString::number(quintptr(style()), 16) + QChar(u'\n') + sizesFont_.key()];
    }
    return *sizes_;
}

QSize GridHeader::sectionSizeFromContents(int logicalIndex) const {
    if (!model()) return QHeaderView::sectionSizeFromContents(logicalIndex);
    QHash<QString, QSize>& known = sizes();
    const QString caption = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    auto size = known.constFind(caption);
    if (size == known.cend()) size = known.insert(caption, QHeaderView::sectionSizeFromContents(logicalIndex));
    return *size;
}

}  // namespace forms
