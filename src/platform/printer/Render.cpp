/*
 * Turns the pens and brushes of the page model into Qt's and draws one finished page with them.
 * RenderPage expects a painter already scaled to twips and reads its scale to keep lines at least
 * one device pixel wide. Later items cover earlier ones: rectangles, then texts, then lines, then
 * the overlay if asked for.
 */
#include "platform/printer/Render.h"

#include "platform/printer/Document.h"
#include "platform/printer/Settings.h"

#include <QPainter>
#include <algorithm>

namespace printer {

namespace {

constexpr double kThinnest = 10;

QList<qreal> dashes(int style, double width) {
    constexpr double dash = 120, dot = 15, gap = 45;
    QList<qreal> twips;
    switch (style) {
    case 1: twips = {dash, gap}; break;
    case 2: twips = {dot, gap}; break;
    case 3: twips = {dash, gap, dot, gap}; break;
    case 4: twips = {dash, gap, dot, gap, dot, gap}; break;
    default: return {};
    }
    // Qt measures dash patterns in pen widths, so a dash of 120 twips with a pen of 20 becomes 6.
    for (qreal& t : twips) t /= width;
    return twips;
}

}  // namespace

QPen ToQPen(const Pen& pen, double onePixel) {
    if (pen.style == 5) return Qt::NoPen;
    const double width = std::max({pen.width, kThinnest, onePixel});
    QPen q(QColor(ToRgb(pen.color)), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    const QList<qreal> pattern = dashes(pen.style, width);
    if (!pattern.isEmpty()) q.setDashPattern(pattern);
    return q;
}

QBrush ToQBrush(const Brush& brush) {
    static const Qt::BrushStyle styles[] = {Qt::SolidPattern,   Qt::NoBrush,       Qt::HorPattern,      Qt::VerPattern,
                                            Qt::FDiagPattern,   Qt::BDiagPattern,  Qt::CrossPattern,    Qt::DiagCrossPattern};
    // An unknown style falls back to 1, which paints nothing.
    const int s = brush.style >= 0 && brush.style < 8 ? brush.style : 1;
    return QBrush(QColor(ToRgb(brush.color)), styles[s]);
}

void Document::RenderPage(QPainter& painter, int index, bool withOverlay) const {
    const Page& page = pages_[size_t(index)];
    const double scale = painter.transform().m11();
    // At 0.05 pixels per twip one pixel is 20 twips, which then outweighs the minimum of 10.
    const double px = scale > 0 ? 1.0 / scale : 0;
    for (const RectItem& r : page.rects) {
        painter.setPen(ToQPen(r.pen, px));
        painter.setBrush(ToQBrush(r.brush));
        painter.drawRect(r.rect);
    }
    // Neither value matches a real run, so the first one sets both font and pen; after that they
    // are set only on a change.
    int font = -1;
    int color = -1;
    for (const TextRun& run : page.texts) {
        if (run.font != font) painter.setFont(fonts_.at(font = run.font).font);
        if (run.color != color) painter.setPen(QColor(ToRgb(color = run.color)));
        if (run.clip.isEmpty()) {
            painter.drawText(run.origin, run.text);
        } else {
            painter.save();
            // Intersecting keeps the clip the caller has set, such as the sheet's edge in the
            // preview.
            painter.setClipRect(run.clip, Qt::IntersectClip);
            painter.drawText(run.origin, run.text);
            painter.restore();
        }
    }
    for (const LineItem& l : page.lines) {
        painter.setPen(ToQPen(l.pen, px));
        painter.drawLine(l.line);
    }
    if (!withOverlay) return;
    for (const RectItem& r : page.overlay.rects) {
        painter.setPen(ToQPen(r.pen, px));
        painter.setBrush(ToQBrush(r.brush));
        painter.drawRect(r.rect);
    }
    for (const LineItem& l : page.overlay.lines) {
        painter.setPen(ToQPen(l.pen, px));
        painter.drawLine(l.line);
    }
}

}  // namespace printer
