/*
 * Gives a section its size from a table of captions already measured, and lets QHeaderView measure
 * only a caption not found there. The table comes from sizes(), which looks it up in a map shared
 * by the headers and holds it until this header's font or style differs.
 */
#include "platform/forms/GridHeader.h"

#include "platform/forms/KeptSizes.h"

#include <QAbstractItemModel>
#include <QStyle>

namespace forms {

GridHeader::GridHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent) {
    // As the table view sets up its own headers.
    setSectionsClickable(true);
    setHighlightSections(true);
}

GridHeader::Sizes& GridHeader::sizes() const {
    // The usual call ends at this comparison, without building the key text.
    if (!sizes_ || sizesStyle_ != style() || sizesFont_ != font()) {
        sizesFont_ = font();
        sizesStyle_ = style();
        // Keyed by the style's identity too: two styles of one name may space
        // captions apart.
        const QString key = QString::number(int(orientation())) + QChar(u'\n') + style()->name() + QChar(u'\n') +
                            QString::number(quintptr(style()), 16) + QChar(u'\n') + sizesFont_.key();
        auto& measured = kept::HeaderCaptionSizes();
        auto found = measured.constFind(key);
        if (found == measured.cend()) {
            if (measured.size() >= kMostFonts) measured.clear();
            found = measured.insert(key, std::make_shared<Sizes>());
        }
        sizes_ = *found;
    }
    return *sizes_;
}

QSize GridHeader::sectionSizeFromContents(int logicalIndex) const {
    // Without a model there is no caption to look up by.
    if (!model()) return QHeaderView::sectionSizeFromContents(logicalIndex);
    Sizes& known = sizes();
    const QString caption = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    auto size = known.constFind(caption);
    if (size != known.cend()) return *size;
    // Emptied before the insert, so the table never holds more than kMostCaptions entries.
    if (known.size() >= kMostCaptions) known.clear();
    return *known.insert(caption, QHeaderView::sectionSizeFromContents(logicalIndex));
}

}  // namespace forms
