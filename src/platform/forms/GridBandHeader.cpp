/*
 * Draws a captioned band across the top of a column header. The caption decides everything: while
 * there is one, bandHeight is above zero, which makes the header taller, moves each section's
 * painting down by as much and gives paintEvent a strip to fill.
 */
#include "platform/forms/GridBandHeader.h"

#include <QPainter>
#include <QStyleOptionHeader>

namespace forms {

GridBandHeader::GridBandHeader(QWidget* parent) : GridHeader(Qt::Horizontal, parent) {}

void GridBandHeader::setBand(const QString& caption, int left) {
    if (caption == caption_ && left == left_) return;
    // The band's height depends on whether there is a caption, not on its words, so a change from
    // one caption to another only needs repainting.
    const bool resized = caption.isEmpty() != caption_.isEmpty();
    caption_ = caption;
    left_ = left;
    // The table view lays out its header and rows again on this signal.
    if (resized) emit geometriesChanged();
    viewport()->update();
}

int GridBandHeader::bandHeight() const { return caption_.isEmpty() ? 0 : fontMetrics().height() + 6; }

QRect GridBandHeader::BandRect() const {
    if (caption_.isEmpty()) return {};
    // With left_ at 40 in a viewport 300 wide the band is 260 wide; a left_ beyond the viewport
    // gives width 0, not a negative one.
    return QRect(left_, 0, qMax(0, viewport()->width() - left_), bandHeight());
}

QSize GridBandHeader::sizeHint() const {
    QSize size = QHeaderView::sizeHint();
    size.rheight() += bandHeight();
    return size;
}

void GridBandHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    QHeaderView::paintSection(painter, rect.adjusted(0, bandHeight(), 0, 0), logicalIndex);
}

void GridBandHeader::paintEvent(QPaintEvent* event) {
    QHeaderView::paintEvent(event);
    if (caption_.isEmpty()) return;
    QPainter painter(viewport());
    QStyleOptionHeader option;
    option.initFrom(this);
    option.rect = BandRect();
    option.text = caption_;
    option.textAlignment = Qt::AlignCenter;
    option.position = QStyleOptionHeader::OnlyOneSection;
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    style()->drawControl(QStyle::CE_Header, &option, &painter, this);
}

}  // namespace forms
