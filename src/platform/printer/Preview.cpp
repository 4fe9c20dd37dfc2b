/*
 * Shows the pages of a document at a chosen zoom and moves through them by keys and scroll bars.
 * Page, mode, zoom, widget size and changes of the document all meet in relayoutView, which
 * derives the scale and the scroll ranges and asks for a repaint. Painting, page placement and
 * ScrollIntoView then read that scale, so a change to one of its inputs must be followed by
 * relayoutView. Page numbers count from 1 and page indexes from 0; a slot is a place in the view,
 * 0 being the first page shown.
 */
#include "platform/printer/Preview.h"

#include "platform/printer/Error.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace printer {

namespace {

constexpr int kGap = 16;  // pixels around and between pages
constexpr int kMultipleColumns = 3;
constexpr int kMultipleRows = 2;

}  // namespace

Preview::Preview(QWidget* parent) : QAbstractScrollArea(parent) {
    document_.setViewHandlers([this] { pagesChanged(); }, [this](int) { viewport()->update(); });
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills the whole viewport itself, so Qt need not clear it first.
    viewport()->setAutoFillBackground(false);
    relayoutView();
}

// An index outside the document, such as the -1 of the empty sheet, gets the size from the
// document's settings, so the layout has a size to work with before a page exists.
QSizeF Preview::pageSize(int index) const {
    if (index >= 0 && index < document_.PageCount()) return document_.page(index).size;
    return {document_.PageWidth(), document_.PageHeight()};
}

int Preview::columns() const {
    switch (zoomMode_) {
    case ZoomTwoPages: return 2;
    case ZoomMultiplePages: return kMultipleColumns;
    default: return 1;
    }
}

// Gives one index per slot and drops those past the end: with two pages side by side and page 4 of
// 4 chosen, the result is just index 3.
std::vector<int> Preview::shownPages() const {
    const int count = zoomMode_ == ZoomMultiplePages ? kMultipleColumns * kMultipleRows : columns();
    std::vector<int> pages;
    for (int i = 0; i < count; ++i) {
        const int index = previewPage_ - 1 + i;
        if (index >= 0 && index < document_.PageCount()) pages.push_back(index);
    }
    if (pages.empty()) pages.push_back(-1);  // an empty sheet when there is no document
    return pages;
}

// Slots fill a grid row by row, so with three columns slot 4 is column 1 of row 1. The cells take
// the size of the first page shown, and the scroll position is subtracted to give viewport pixels.
QPointF Preview::pageOrigin(int slot) const {
    const QSizeF size = pageSize(previewPage_ - 1) * scale_;
    const int col = slot % columns();
    const int row = slot / columns();
    QPointF origin(kGap + col * (size.width() + kGap), kGap + row * (size.height() + kGap));
    // Centre the sheets when they are narrower than the view.
    const double used = columns() * (size.width() + kGap) + kGap;
    if (used < viewport()->width()) origin.rx() += (viewport()->width() - used) / 2;
    return origin - QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void Preview::relayoutView() {
    const QSizeF page = pageSize(previewPage_ - 1);
    const QSize view = viewport()->size();
    const int cols = columns();
    const int rows = zoomMode_ == ZoomMultiplePages ? kMultipleRows : 1;
    // There is one gap more than there are pages in a row: a view 1000 pixels wide with two pages
    // loses 48 to gaps and leaves 952 for the sheets.
    const double fitWidth = (view.width() - kGap * (cols + 1)) / (cols * page.width());
    const double fitHeight = (view.height() - kGap * (rows + 1)) / (rows * page.height());
    switch (zoomMode_) {
    // At 96 dpi and 100 percent this is 96 / 1440, about 0.067 pixels per twip.
    case ZoomPercent: scale_ = zoom_ / 100.0 * logicalDpiX() / kTwipsPerInch; break;
    case ZoomPageWidth: scale_ = fitWidth; break;
    default: scale_ = std::min(fitWidth, fitHeight);
    }
    // A view smaller than its gaps makes the fitted scale zero or negative; the floor keeps it
    // positive.
    scale_ = std::max(scale_, 0.002);
    const int contentWidth = int(cols * (page.width() * scale_ + kGap) + kGap);
    const int contentHeight = int(rows * (page.height() * scale_ + kGap) + kGap);
    horizontalScrollBar()->setRange(0, std::max(0, contentWidth - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setRange(0, std::max(0, contentHeight - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    viewport()->update();
}

void Preview::setPreviewPage(int page) {
    // The inner max keeps the upper bound at 1 or more when there are no pages, since std::clamp
    // needs its bounds in order.
    previewPage_ = std::clamp(page, 1, std::max(1, document_.PageCount()));
    relayoutView();
}

void Preview::setZoomMode(int mode) {
    if (mode < ZoomPercent || mode > ZoomPageWidth) throw Error(InvalidValue, QStringLiteral("ZoomMode non valido: %1").arg(mode));
    zoomMode_ = mode;
    relayoutView();
}

void Preview::setZoom(int percent) {
    if (percent < 1) throw Error(InvalidValue, QStringLiteral("Zoom non valido: %1").arg(percent));
    zoom_ = percent;
    relayoutView();
}

void Preview::ScrollIntoView(const QRectF& rect) {
    // pageOrigin has subtracted the scroll position; adding it back gives a place in the scrolled
    // content, which is what the bars' values are compared with.
    const QPointF origin = pageOrigin(0) + QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const QRectF r(origin + rect.topLeft() * scale_, rect.size() * scale_);
    const QSize view = viewport()->size();
    // Leaves the bar alone when the span is in view, otherwise moves it just far enough to show
    // the nearer edge with a gap beside it. The bar itself limits the value to its range.
    auto bring = [](QScrollBar* bar, double low, double high, int extent) {
        if (low < bar->value()) bar->setValue(int(low) - kGap);
        else if (high > bar->value() + extent) bar->setValue(int(high) - extent + kGap);
    };
    bring(horizontalScrollBar(), r.left(), r.right(), view.width());
    bring(verticalScrollBar(), r.top(), r.bottom(), view.height());
    viewport()->update();
}

void Preview::Refresh() { viewport()->update(); }

QVariant Preview::ReadProperty(const QString& name) const {
    if (name.compare(u"PreviewPage", Qt::CaseInsensitive) == 0) return PreviewPage();
    if (name.compare(u"ZoomMode", Qt::CaseInsensitive) == 0) return ZoomMode();
    if (name.compare(u"Zoom", Qt::CaseInsensitive) == 0) return Zoom();
    return document_.ReadProperty(name);
}

void Preview::WriteProperty(const QString& name, const QVariant& value) {
    bool ok = true;
    const int number = value.toInt(&ok);
    // The conversion is judged only when one of the preview's own names matches, so text values
    // still reach the document's settings.
    auto checked = [&] {
        if (!ok) throw Error(InvalidValue, QStringLiteral("Valore non valido per %1: %2").arg(name, value.toString()));
        return number;
    };
    if (name.compare(u"PreviewPage", Qt::CaseInsensitive) == 0) setPreviewPage(checked());
    else if (name.compare(u"ZoomMode", Qt::CaseInsensitive) == 0) setZoomMode(checked());
    else if (name.compare(u"Zoom", Qt::CaseInsensitive) == 0) setZoom(checked());
    else document_.WriteProperty(name, value);
}

void Preview::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), QColor(ToRgb(document_.BackColor())));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const std::vector<int> pages = shownPages();
    for (size_t slot = 0; slot < pages.size(); ++slot) {
        const QPointF origin = pageOrigin(int(slot));
        const QRectF sheet(origin, pageSize(pages[slot]) * scale_);
        if (!sheet.intersects(viewport()->rect())) continue;
        painter.fillRect(sheet.translated(3, 3), QColor(0, 0, 0, 80));
        painter.fillRect(sheet, Qt::white);
        // The sheet of an empty document is painted, but there is no page to render on it.
        if (pages[slot] < 0) continue;
        painter.save();
        // The clip and the origin are in viewport pixels, so both must be set before the scale
        // turns the painter's units into twips.
        painter.setClipRect(sheet);
        painter.translate(origin);
        painter.scale(scale_, scale_);
        document_.RenderPage(painter, pages[slot]);
        painter.restore();
    }
}

void Preview::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    relayoutView();
}

// A key that moves the page is still reported through KeyPress if it carries text, as the switch
// does not return.
void Preview::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_PageDown: setPreviewPage(previewPage_ + 1); break;
    case Qt::Key_PageUp: setPreviewPage(previewPage_ - 1); break;
    case Qt::Key_Home: setPreviewPage(1); break;
    case Qt::Key_End: setPreviewPage(document_.PageCount()); break;
    default: QAbstractScrollArea::keyPressEvent(event);
    }
    const QString text = event->text();
    if (!text.isEmpty()) emit KeyPress(text.at(0).unicode());
    else if (event->key() == Qt::Key_Escape) emit KeyPress(27);
    // The base class may have ignored the key; accepting it here keeps it from going on to the
    // parent widget.
    event->accept();
}

// A rebuild keeps the page shown, within the pages the new document has.
void Preview::pagesChanged() {
    // During a build the count may still be growing, and clamping against it would lose the page
    // shown.
    if (!document_.IsBuilding()) previewPage_ = std::clamp(previewPage_, 1, std::max(1, document_.PageCount()));
    relayoutView();
}

}  // namespace printer
