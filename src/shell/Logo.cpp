/*
 * Paints a drop with a highlight on a transparent pixmap, placing every point by fractions of the
 * width and height, so it stretches when the size is not square.
 */
#include "shell/Logo.h"

#include <QPainter>
#include <QPainterPath>

namespace shell {

QPixmap Logo(QSize size) {
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), h = size.height();
    QPainterPath drop;
    drop.moveTo(w / 2, h * 0.05);
    drop.cubicTo(w * 0.78, h * 0.40, w * 0.80, h * 0.55, w * 0.80, h * 0.62);
    // The arc's box is centred at 0.62 of the height, where the first curve ends, so the outline
    // joins without a step.
    drop.arcTo(QRectF(w * 0.20, h * 0.32, w * 0.60, h * 0.60), 0, -180);
    drop.cubicTo(w * 0.20, h * 0.55, w * 0.22, h * 0.40, w / 2, h * 0.05);
    painter.setPen(QPen(QColor(0xc0, 0xff, 0xff), 2));
    painter.setBrush(QColor(0x40, 0xa0, 0xff));
    painter.drawPath(drop);
    painter.setBrush(QColor(255, 255, 255, 150));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(w * 0.36, h * 0.55, w * 0.10, h * 0.16));
    return picture;
}

}  // namespace shell
