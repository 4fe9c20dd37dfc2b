/*
 * Lays text, lines and rectangles out on pages held in memory, measured in twips, and records
 * beside them a flow of paragraphs and horizontal rules. StartDoc empties the document and opens
 * its first page, and EndDoc closes an open table and exports when a file is set. In between,
 * beginPage fixes the body's bounds from the margins, header and footer, and y_ runs down between
 * them until a page break starts the next page. Between StartOverlay and EndOverlay, lines and
 * rectangles go to the chosen page's overlay instead. The search reads back the text runs already
 * placed.
 */
#include "platform/printer/Document.h"

#include "platform/printer/Error.h"
#include "platform/printer/TextWrap.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace printer {

namespace {

// Tolerance in twips for sums of line heights: rounding must neither break a page early nor make
// the search take one line for two.
constexpr double kEpsilon = 0.01;
constexpr double kBandGap = 85;       // between a page header or footer and the body

// A twip is 1/1440 inch, so Letter is 8.5 * 1440 = 12240 by 11 * 1440 = 15840. The sizes are
// upright; PageWidth and PageHeight swap them for landscape. Any other code gives A4.
QSizeF paperTwips(int code) {
    switch (code) {
    case PaperLetter: return {12240, 15840};
    case PaperLegal: return {12240, 20160};
    case PaperA3: return {16838, 23811};
    case PaperA5: return {8391, 11906};
    default: return {11906, 16838};
    }
}

// Resets a flag when the scope ends, also when a handler throws.
class FlagGuard {
public:
    // The end of the scope sets the flag to false, not to its former value, so a guard is made
    // only after testing that the flag is not set.
    explicit FlagGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagGuard() { flag_ = false; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& flag_;
};

}  // namespace

Document::Document() = default;
Document::~Document() = default;

void Document::pagesChanged() const {
    if (onPagesChanged_) onPagesChanged_();
}

void Document::overlayChanged(int index) const {
    if (onOverlayChanged_) onOverlayChanged_(index);
}

QVariant Document::ReadProperty(const QString& name) const {
    if (name.compare(u"PageCount", Qt::CaseInsensitive) == 0) return PageCount();
    if (name.compare(u"PageWidth", Qt::CaseInsensitive) == 0) return PageWidth();
    if (name.compare(u"PageHeight", Qt::CaseInsensitive) == 0) return PageHeight();
    if (name.compare(u"CurrentY", Qt::CaseInsensitive) == 0) return CurrentY();
    return ReadSetting(s_, name);
}

void Document::WriteProperty(const QString& name, const QVariant& value) {
    if (name.compare(u"CurrentY", Qt::CaseInsensitive) == 0)
        setCurrentY(value.typeId() == QMetaType::QString ? Measure(value.toString()) : Measure(value.toDouble()));
    else WriteSetting(s_, name, value);
    // Writing the file name, even the same one, marks the document as not exported; EndDoc sets
    // the mark again.
    if (name.compare(u"ExportFile", Qt::CaseInsensitive) == 0) exported_ = false;
}

// ----- life cycle

void Document::StartDoc() {
    pages_.clear();
    flow_.clear();
    // Each text run holds its font as an index into fonts_, so the fonts may be emptied only
    // together with the pages.
    fonts_.clear();
    open_.reset();
    lastBlock_ = {};
    found_ = {};
    overlayPage_ = -1;
    building_ = true;
    // The first page raises no new-page event, here as in ensureStarted.
    beginPage(false);
    pagesChanged();
}

void Document::EndDoc() {
    if (open_) EndTable();
    building_ = false;
    pagesChanged();
    if (s_.ExportFile.isEmpty()) return;
    Export(s_.ExportFile, s_.ExportFormat);
    // Reached only when Export returns; if it throws, exported_ keeps its value.
    exported_ = true;
}

void Document::KillDoc() {
    pages_.clear();
    flow_.clear();
    open_.reset();
    page_ = -1;
    building_ = false;
    overlayPage_ = -1;
    pagesChanged();
}

// Lets a drawing call open the document without StartDoc. Unlike StartDoc it does not announce the
// pages.
void Document::ensureStarted() {
    if (pages_.empty()) {
        building_ = true;
        beginPage(false);
    }
}

// ----- pages

double Document::PageWidth() const {
    const QSizeF p = paperTwips(s_.PaperSize);
    return s_.Orientation == Landscape ? p.height() : p.width();
}

double Document::PageHeight() const {
    const QSizeF p = paperTwips(s_.PaperSize);
    return s_.Orientation == Landscape ? p.width() : p.height();
}

QRectF Document::OutputArea() const {
    // Before the first page the margins alone give the area; afterwards a tall header or footer
    // may have narrowed it.
    if (pages_.empty()) return QRectF(QPointF(areaLeft(), s_.MarginTop), QPointF(areaRight(), PageHeight() - s_.MarginBottom));
    return QRectF(QPointF(areaLeft(), bodyTop_), QPointF(areaRight(), bodyBottom_));
}

FontKey Document::currentFont() const {
    return {s_.FontName, s_.FontSize, s_.FontBold, s_.FontItalic, s_.FontUnderline, s_.FontStrikethru};
}

Pen Document::currentPen() const { return {s_.PenColor, s_.PenWidth, s_.PenStyle}; }
Brush Document::currentBrush() const { return {s_.BrushStyle, s_.BrushColor}; }

void Document::beginPage(bool raiseEvent) {
    Page page;
    page.size = QSizeF(PageWidth(), PageHeight());
    // A page mostly holds as much as the one before: its room made at once.
    if (!pages_.empty()) {
        page.texts.reserve(pages_.back().texts.size());
        page.lines.reserve(pages_.back().lines.size());
    }
    pages_.push_back(std::move(page));
    page_ = int(pages_.size()) - 1;
    // The order matters: the bounds start at the margins, placeBand may narrow them, and the
    // border, the area and y_ then use the final values. page_ is set before, because the bands
    // print it.
    bodyTop_ = s_.MarginTop;
    bodyBottom_ = PageHeight() - s_.MarginBottom;
    double top = 0, bottom = 0;
    placeBand(s_.Header, false, current().header, top, bottom);
    placeBand(s_.Footer, true, current().footer, top, bottom);
    drawPageBorder();
    current().area = OutputArea();
    y_ = bodyTop_;
    // Raised last, so that the handler finds a finished page and draws from the top of its body. A
    // page break caused by the handler itself does not raise the event again.
    if (raiseEvent && onNewPage_ && !inNewPageEvent_) {
        FlagGuard guard(inNewPageEvent_);
        onNewPage_();
    }
}

void Document::breakPage() { beginPage(true); }

void Document::NewPage() {
    if (pages_.empty()) {
        ensureStarted();
        return;
    }
    breakPage();
}

void Document::ensureRoom(double height) {
    // At the top of the body no page is broken, even for a block taller than the body: a new page
    // would have no more room.
    if (y_ + height > bodyBottom_ + kEpsilon && y_ > bodyTop_ + kEpsilon) breakPage();
}

// A header or footer: three sections "left|centre|right", each of one or
// more lines, in the header font and colour, with %d the page number. The
// header sits in the top margin when it fits there and pushes the body
// down when it does not; the footer likewise at the bottom.
void Document::placeBand(const QString& text, bool footer, Band& band, double& top, double& bottom) {
    // The template keeps its %d while the sections get the number: on the third page "Pag. %d" is
    // printed as "Pag. 3".
    band.templateText = text;
    if (text.isEmpty()) return;
    const QString number = QString::number(page_ + 1);
    const std::array<QString, 3> parts = BandSections(text);
    for (size_t i = 0; i < 3; ++i) band.sections[i] = QString(parts[i]).replace(QStringLiteral("%d"), number);

    const FontKey key{s_.HdrFontName, s_.HdrFontSize, s_.HdrFontBold, s_.HdrFontItalic, s_.HdrFontUnderline,
                      s_.HdrFontStrikethru};
    const int fi = fonts_.index(key);
    const FontEntry& fe = fonts_.at(fi);
    std::array<QStringList, 3> lines;
    qsizetype count = 0;
    for (size_t i = 0; i < 3; ++i) {
        if (!band.sections[i].isEmpty()) lines[i] = SplitLines(band.sections[i]);
        // The section with the most lines sets the height of the whole band.
        count = std::max(count, lines[i].size());
    }
    const double height = double(count) * fe.lineSpacing;
    if (!footer) {
        // With a top margin of 1000 and one line of 240, the header starts at 1000 - 85 - 240 =
        // 675, unless kSheetEdge is larger, and ends at 915, so the body stays at 1000. A header
        // ending at 1100 would push the body to 1185.
        top = std::max(kSheetEdge, s_.MarginTop - kBandGap - height);
        bottom = top + height;
        bodyTop_ = std::max(s_.MarginTop, bottom + kBandGap);
    } else {
        // The footer normally starts 85 below the bottom margin's edge. When its lines would pass
        // kSheetEdge at the foot of the sheet it moves up, and the body then ends 85 above it.
        top = std::min(PageHeight() - kSheetEdge - height, PageHeight() - s_.MarginBottom + kBandGap);
        bottom = top + height;
        bodyBottom_ = std::min(bodyBottom_, top - kBandGap);
    }
    band.top = top;
    band.bottom = bottom;
    for (size_t i = 0; i < 3; ++i) {
        double y = top;
        for (const QString& line : lines[i]) {
            const double w = fe.width(line);
            const double x = i == 0 ? areaLeft() : i == 1 ? (areaLeft() + areaRight() - w) / 2 : areaRight() - w;
            // The origin is on the baseline: a run's top is its origin less the ascent, as
            // findFrom reckons it.
            current().texts.push_back({QPointF(x, y + fe.ascent), w, fe.ascent, fe.descent, fi, s_.HdrColor, line, {}});
            y += fe.lineSpacing;
        }
    }
}

void Document::drawPageBorder() {
    if (s_.PageBorder == 0 || s_.PageBorder == 5) return;
    const int b = s_.PageBorder;
    // 4 and 7 draw a full box, 2 and 8 the top rule, 1 and 9 the bottom rule, 3 and 6 both rules.
    const bool box = b == 4 || b == 7;
    const bool top = box || b == 2 || b == 3 || b == 6 || b == 8;
    const bool bottom = box || b == 1 || b == 3 || b == 6 || b == 9;
    // The border stands in the middle of the gap, 42.5 twips outside the body, clear of both text
    // and bands.
    const double t = bodyTop_ - kBandGap / 2, bo = bodyBottom_ + kBandGap / 2;
    const Pen pen = currentPen();
    if (top) current().lines.push_back({QLineF(areaLeft(), t, areaRight(), t), pen});
    if (bottom) current().lines.push_back({QLineF(areaLeft(), bo, areaRight(), bo), pen});
    if (box) {
        current().lines.push_back({QLineF(areaLeft(), t, areaLeft(), bo), pen});
        current().lines.push_back({QLineF(areaRight(), t, areaRight(), bo), pen});
    }
}

// ----- paragraphs

void Document::Paragraph(const QString& text) {
    ensureStarted();
    const FontKey key = currentFont();
    const int fi = fonts_.index(key);
    const FontEntry& fe = fonts_.at(fi);
    const double left = areaLeft() + s_.IndentLeft;
    const double right = areaRight() - s_.IndentRight;
    const double width = right - left;
    // 0 is left, 1 centre and 2 right; higher values repeat them, so 4 centres.
    const int align = s_.TextAlign % 3;
    // Only the first line gives up IndentFirst; a negative one makes it longer than the rest.
    const std::vector<QString> lines = WrapText(text, width - s_.IndentFirst, width, fe, true);

    // The flow gets the paragraph whole, or one part per page it runs over.
    const FlowParagraph flow{text, key, s_.TextColor, align, s_.SpaceBefore, s_.SpaceAfter,
                             s_.IndentFirst, s_.IndentLeft, s_.IndentRight};
    QStringList part;
    double top = 0;
    // Records the lines placed since the last flush under the current page_, so it must run before
    // breakPage moves on. A part is its lines joined by spaces, as the paragraph's own text is no
    // longer whole.
    auto flush = [&](bool whole) {
        FlowParagraph p = flow;
        if (!whole) p.text = part.join(u' ');
        flow_.push_back({page_, top, y_, std::move(p)});
        part.clear();
    };
    // Added before the room is checked: if the paragraph moves to a new page, beginPage resets y_
    // and the space is dropped.
    y_ += s_.SpaceBefore;
    ensureRoom(fe.lineSpacing);
    top = y_;
    for (size_t i = 0; i < lines.size(); ++i) {
        // The test of ensureRoom, repeated here because the part must be flushed between the test
        // and the break.
        if (y_ + fe.lineSpacing > bodyBottom_ + kEpsilon && y_ > bodyTop_ + kEpsilon) {
            flush(false);
            breakPage();
            top = y_;
        }
        const double w = fe.width(lines[i]);
        // The first line's indent shifts left-aligned text only; the other two alignments replace
        // x.
        double x = left + (i == 0 ? s_.IndentFirst : 0);
        if (align == 1) x = left + (width - w) / 2;
        else if (align == 2) x = right - w;
        current().texts.push_back({QPointF(x, y_ + fe.ascent), w, fe.ascent, fe.descent, fi, s_.TextColor, lines[i], {}});
        part << lines[i];
        y_ += fe.lineSpacing;
    }
    // Covers only the part on the last page, without the space after, which the flow block does
    // include.
    lastBlock_ = QRectF(left, top, width, y_ - top);
    y_ += s_.SpaceAfter;
    // The sizes agree when no page break emptied part; the flow then keeps the text as it was
    // given.
    flush(part.size() == qsizetype(lines.size()));
}

// ----- drawing

void Document::addLine(const QLineF& line, const Pen& pen) {
    if (overlayPage_ >= 0) pages_[size_t(overlayPage_)].overlay.lines.push_back({line, pen});
    else current().lines.push_back({line, pen});
}

void Document::DrawLine(double x1, double y1, double x2, double y2) {
    if (overlayPage_ < 0) {
        // Only exactly horizontal lines enter the flow; a slanting or vertical one is drawn on the
        // page alone, and an overlay line never reaches the flow.
        ensureStarted();
        // The rule goes straight into its block: a whole block moved in made
        // GCC warn of a paragraph's fields read uninitialised.
        if (y1 == y2)
            flow_.emplace_back(FlowBlock{page_, y1, y1, {}})
                .content.emplace<FlowRule>(FlowRule{currentPen(), QLineF(x1, y1, x2, y2)});
    }
    addLine(QLineF(x1, y1, x2, y2), currentPen());
}

void Document::DrawRectangle(double left, double top, double right, double bottom) {
    if (overlayPage_ < 0) ensureStarted();
    // Normalised, so the corners may come in any order.
    RectItem item{QRectF(QPointF(left, top), QPointF(right, bottom)).normalized(), currentPen(), currentBrush()};
    if (overlayPage_ >= 0) pages_[size_t(overlayPage_)].overlay.rects.push_back(item);
    else current().rects.push_back(item);
}

void Document::StartOverlay(int page, bool clear) {
    if (page < 1 || page > PageCount()) throw Error(InvalidCall, QStringLiteral("Pagina inesistente: %1").arg(page));
    // Callers count pages from 1, pages_ from 0. While this index is not negative, addLine and
    // DrawRectangle write to the overlay and leave the page's own items alone.
    overlayPage_ = page - 1;
    if (clear) pages_[size_t(overlayPage_)].overlay = {};
}

void Document::EndOverlay() {
    if (overlayPage_ < 0) return;
    const int index = overlayPage_;
    // Reset before the notice, so that a handler drawing in answer to it reaches the current page,
    // and an overlay it opens stays open.
    overlayPage_ = -1;
    overlayChanged(index);
}

void Document::ClearOverlay(int page) {
    // A page that does not exist is ignored here, while StartOverlay throws.
    if (page < 1 || page > PageCount()) return;
    pages_[size_t(page - 1)].overlay = {};
    overlayChanged(page - 1);
}

// ----- find

int Document::FindText(const QString& text, int page, double position) {
    return findFrom(text, page, [position](const QRectF& r) { return r.top() >= position - kEpsilon; });
}

int Document::FindNext(const QString& text, int page, const QRectF& after) {
    return findFrom(text, page, [after](const QRectF& r) {
        // On the same line an occurrence must lie further right, otherwise on a lower line, so the
        // one just found is not returned again.
        if (std::abs(r.top() - after.top()) <= kEpsilon) return r.left() > after.left() + kEpsilon;
        return r.top() > after.top();
    });
}

// The first occurrence in reading order (top, then left) on `page` or later;
// on `page` itself only those onFirstPage accepts.
int Document::findFrom(const QString& text, int page, const std::function<bool(const QRectF&)>& onFirstPage) {
    // Emptied first, so that a search without a result leaves no earlier place behind.
    found_ = {};
    if (text.isEmpty()) return 0;
    // A page below 1 searches from the first page, and onFirstPage is then never asked, since p
    // cannot equal page.
    const int first = std::max(page, 1);
    for (int p = first; p <= PageCount(); ++p) {
        bool hit = false;
        QRectF best;
        for (const TextRun& run : pages_[size_t(p - 1)].texts) {
            const FontEntry& fe = fonts_.at(run.font);
            // Steps by one character, so overlapping occurrences count: "aa" is found in "aaa" at
            // 0 and at 1. Each run is searched alone, so a phrase wrapped over two lines is not
            // found.
            for (qsizetype at = run.text.indexOf(text, 0, Qt::CaseInsensitive); at >= 0;
                 at = run.text.indexOf(text, at + 1, Qt::CaseInsensitive)) {
                const QRectF r(run.origin.x() + fe.width(run.text.left(at)), run.origin.y() - run.ascent,
                               fe.width(run.text.mid(at, text.size())), run.ascent + run.descent);
                if (p == page && !onFirstPage(r)) continue;
                // Every run is compared, because runs are not stored in reading order: the
                // footer's come before the body's.
                if (!hit || r.top() < best.top() - kEpsilon ||
                    (std::abs(r.top() - best.top()) <= kEpsilon && r.left() < best.left())) {
                    best = r;
                    hit = true;
                }
            }
        }
        if (hit) {
            found_ = best;
            return p;
        }
    }
    return 0;
}

// ----- events

void Document::ChangeTableBorder(int border) {
    // The border is set even when called from the handler; only the event is held back, so the
    // handler cannot call itself without end.
    setTableBorder(border);
    if (onTableBorder_ && !inTableBorderEvent_) {
        FlagGuard guard(inTableBorderEvent_);
        onTableBorder_();
    }
}

// ----- output by format

void Document::Export(const QString& path, int format) const {
    if (format == FormatNone) {
        const QString ext = QFileInfo(path).suffix().toLower();
        // Any suffix other than rtf and pdf, or none, gives HTML.
        format = ext == u"rtf" ? FormatRtf : ext == u"pdf" ? FormatPdf : FormatHtml;
    }
    if (format == FormatRtf) ExportRtf(path);
    else if (format == FormatPdf) SavePdf(path);
    else if (format == FormatHtml) ExportHtml(path);
    else throw Error(InvalidValue, QStringLiteral("Formato di esportazione non valido: %1").arg(format));
}

}  // namespace printer
