/*
 * Collects table rows and lays them out on pages. Between StartTable and EndTable the rows gather
 * in open_, where TableCell can still change them; with no table open, AddTable and AddRow lay
 * their rows out at once. layoutTable takes the rows in order: measureRow chooses fonts and wraps
 * the cells, placeRow adds the text to the page, and finishSegment draws the borders of the rows
 * sharing a page. It also passes those rows, with their unwrapped texts, on to flow_.
 */
#include "platform/printer/Document.h"
#include "platform/printer/Error.h"
#include "platform/printer/TextWrap.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace printer {

namespace {

// Slack for comparing sums of doubles, so that rounding alone neither breaks a page nor clips a
// line.
constexpr double kEpsilon = 0.01;
constexpr double kPadX = 60;  // inner margins of a cell
constexpr double kPadY = 20;
// How far a shrink-to-fit column goes to keep a text on one line: with 900 twips free, a text of
// 1300 is shrunk (0.69) but one of 1400 (0.64) is wrapped.
constexpr double kSmallestShrink = 2.0 / 3.0;

template <typename T>
void setAt(std::vector<std::optional<T>>& values, int index, T value) {
    // Entries added on the way stay empty, meaning "not set". The index must not be negative,
    // which TableCell ensures by raising the first column to 1.
    if (size_t(index) >= values.size()) values.resize(size_t(index) + 1);
    values[size_t(index)] = value;
}

template <typename T>
std::optional<T> at(const std::vector<std::optional<T>>& values, size_t index) {
    // A column past the end counts as not set, so the caller's default applies.
    return index < values.size() ? values[index] : std::nullopt;
}

}  // namespace

// The values fill BorderEdges by position, so their order must follow its members. Border 7 sets
// all but the last, 10 only the last, and 0 none.
BorderEdges EdgesOf(int b) {
    const bool box = b == 4 || b == 7 || b == 8 || b == 9;
    return {box || b == 2 || b == 3 || b == 6,
            box || b == 1 || b == 3 || b == 6,
            box,
            box,
            b == 7 || b == 8,
            b == 5 || b == 6 || b == 7 || b == 9,
            b == 10};
}

// Gives one cell's sides from its place in a table of n rows and cols columns. A line under the
// header belongs to both neighbours: the header cell has it as its bottom, the cell below as its
// top. finishSegment follows the same rules for whole rows, so a change here needs one there.
CellSides SidesOf(const BorderEdges& e, size_t r, size_t n, size_t c, size_t cols, bool headerAbove, bool header) {
    const bool under = e.underHeader && header;
    return {r == 0 ? e.top : e.innerH || (e.underHeader && headerAbove),
            r + 1 == n ? e.bottom || under : e.innerH || under,
            c == 0 ? e.left : e.innerV,
            c + 1 == cols ? e.right : e.innerV};
}

// ----- building the open table

void Document::addRows(OpenTable& table, const QString& format, const QString& header, const QString& body) {
    // Parsed before the table is touched, so a bad format adds no rows.
    const ColumnSet columns = ParseFormat(format);
    // The header goes to the front even when rows are already there, since TableRows, TableCell
    // and layoutTable expect it first. A second header text is ignored, as is anything after the
    // first row of the text.
    if (!header.isEmpty() && !table.hasHeader()) {
        const std::vector<QStringList> rows = SplitBody(header);
        if (!rows.empty()) {
            TableRow row;
            row.columns = columns;
            row.cells = rows.front();
            row.header = true;
            table.rows.insert(table.rows.begin(), std::move(row));
        }
    }
    for (QStringList& cells : SplitBody(body)) {
        TableRow row;
        row.columns = columns;
        row.cells = std::move(cells);
        table.rows.push_back(std::move(row));
    }
}

void Document::AddTable(const QString& format, const QString& header, const QString& body) {
    ensureStarted();
    if (open_) {
        addRows(*open_, format, header, body);
        return;
    }
    OpenTable table;
    addRows(table, format, header, body);
    layoutTable(table);
}

void Document::AddRow(const QString& format, const QStringList& cells) {
    ensureStarted();
    TableRow row;
    row.columns = ParseFormat(format);
    row.cells = cells;
    if (open_) {
        open_->rows.push_back(std::move(row));
        return;
    }
    OpenTable table;
    table.rows.push_back(std::move(row));
    layoutTable(table);
}

void Document::StartTable() {
    ensureStarted();
    // Tables do not nest: one still open is laid out first.
    if (open_) EndTable();
    open_.emplace();
}

void Document::EndTable() {
    if (!open_) return;
    // The table leaves open_ before the layout starts, because the new-page handler may print rows
    // during it. Those would otherwise join the table being laid out and upset the row pointers
    // its segment holds.
    OpenTable table = std::move(*open_);
    open_.reset();
    layoutTable(table);
}

int Document::TableRows() const {
    if (!open_) return 0;
    return int(open_->rows.size()) - (open_->hasHeader() ? 1 : 0);
}

int Document::TableCols() const {
    if (!open_ || open_->rows.empty()) return 0;
    // Rows may differ in format; the first one counts, which is the header when there is one.
    return int(open_->rows.front().columns->size());
}

// Rows and columns count from 1, with row 0 as the header. Corners given in the wrong order are
// swapped, and rows outside the table are skipped.
void Document::TableCell(TableAttr attr, int row1, int col1, int row2, int col2, const QVariant& value) {
    if (!open_) throw Error(InvalidCall, QStringLiteral("Nessuna tabella aperta"));
    if (row2 < row1) std::swap(row1, row2);
    if (col2 < col1) std::swap(col1, col2);
    col1 = std::max(col1, 1);
    // Shrinking is kept per column for the whole table, so the row numbers are disregarded and
    // rows added later follow it too.
    if (attr == TableAttr::ShrinkToFit) {
        if (open_->shrink.size() < size_t(col2)) open_->shrink.resize(size_t(col2), false);
        for (int c = col1; c <= col2; ++c) open_->shrink[size_t(c - 1)] = value.toBool();
        return;
    }
    // With a header, row 1 is rows[1] and row 0 the header. Without one, row 1 is rows[0], and row
    // 0 gives index -1, which is skipped.
    const int offset = open_->hasHeader() ? 0 : -1;
    for (int r = std::max(row1, 0); r <= row2; ++r) {
        const int index = r + offset;
        if (index < 0 || index >= int(open_->rows.size())) continue;
        TableRow& row = open_->rows[size_t(index)];
        switch (attr) {
        // The height is a minimum: measureRow still makes the row taller when its text needs it.
        case TableAttr::RowHeight:
            row.height = value.typeId() == QMetaType::QString ? ParseMeasure(value.toString()) : value.toDouble();
            break;
        case TableAttr::RowRule: row.rule = value.toDouble(); break;
        default:
            // Columns beyond the row's format are stored but have no effect, as measureRow reads
            // only the format's columns.
            for (int c = col1; c <= col2; ++c) {
                if (attr == TableAttr::FontBold) setAt(row.bold, c - 1, value.toBool());
                else if (attr == TableAttr::FontItalic) setAt(row.italic, c - 1, value.toBool());
                else if (attr == TableAttr::FontUnderline) setAt(row.underline, c - 1, value.toBool());
                else if (attr == TableAttr::TextColor) setAt(row.color, c - 1, value.toInt());
            }
        }
    }
}

// ----- laying a table out

double Document::tableLeft(double width) const {
    const double area = areaRight() - areaLeft();
    // TextAlign combines two choices, vertical * 3 + horizontal: 5 gives 5 % 3 = 2, right, and 5 /
    // 3 = 1, vertically centred, which placeRow uses.
    const int align = s_.TextAlign % 3;
    // A table wider than the area starts at its left edge; centring or right-aligning it would
    // push it out on the left.
    if (width >= area || align == 0) return areaLeft();
    return align == 1 ? areaLeft() + (area - width) / 2 : areaRight() - width;
}

// Chooses fonts, wraps the texts and finds the row's height without placing anything, so
// layoutTable can also use it to look ahead or to measure a row again. The base font and colour
// serve cells that have no settings of their own.
std::vector<Document::PlacedCell> Document::measureRow(const TableRow& row, const OpenTable& table,
                                                       const FontKey& base, int color, double& height) {
    const std::vector<Column>& columns = *row.columns;
    std::vector<PlacedCell> cells(columns.size());
    double tallest = 0;
    // The row's cells take a few styles of one font: each looked up once.
    std::array<int, 8> indexOfStyle;
    indexOfStyle.fill(-1);
    for (size_t c = 0; c < columns.size(); ++c) {
        // A row with fewer cells than columns is filled up with empty ones; surplus cells are not
        // laid out.
        const QString text = c < size_t(row.cells.size()) ? row.cells[qsizetype(c)] : QString();
        FontKey key = base;
        key.bold = at(row.bold, c).value_or(key.bold);
        key.italic = at(row.italic, c).value_or(key.italic);
        key.underline = at(row.underline, c).value_or(key.underline);
        // Bold counts 4, italic 2 and underline 1, so a bold underlined cell uses entry 5.
        int& styled = indexOfStyle[size_t(key.bold) * 4 + size_t(key.italic) * 2 + size_t(key.underline)];
        if (styled < 0) styled = fonts_.index(key);
        // A copy, because shrinking may change the font of this cell alone, while styled keeps the
        // full-size font for the cells after it.
        int fi = styled;
        // At least 1, so a column narrower than its margins still has a positive width to wrap and
        // scale by.
        const double avail = std::max(columns[c].width - 2 * kPadX, 1.0);
        const bool shrink = c < table.shrink.size() && table.shrink[c];
        // A figure is never cut or broken, nor is a word: a one-line cell
        // ("~") shrinks as far as it must to print whole, a name column a
        // little to stay on one line, and any other cell so far that its
        // widest word fits, so that its lines break between words only.
        const bool oneLine = !text.contains(u'\n') && !text.contains(u'\r');
        // The width of a one-line text in the cell's first font: most cells
        // fit as they are, and then it is the only measure they need.
        double w = -1;
        // The width that has to fit into avail; the font shrinks only when this is the larger.
        double needed = 0;
        if (oneLine && !text.isEmpty()) {
            w = fonts_.at(fi).width(text);
            if (w > avail && (columns[c].noWrap || (shrink && avail / w >= kSmallestShrink))) needed = w;
        }
        // Words matter only when the text does not fit whole, or when it has line breaks and so
        // was not measured (w still -1).
        if (!columns[c].noWrap && !text.isEmpty() && needed == 0 && (w < 0 || w > avail))
            needed = WidestWord(text, fonts_.at(fi));
        // The size is scaled and rounded down to a tenth: size 10 with 900 free and 1200 needed
        // gives 10 * 0.75 * 0.97 = 7.275, so 7.2.
        if (needed > avail) {
            // A little to spare, so that other programs showing the exports fit it as well.
            key.size = float(std::floor(key.size * avail / needed * 0.97 * 10) / 10);
            fi = fonts_.index(key);
            // The width measured in the old font no longer holds; -1 sends the text through
            // WrapText, whose lines are measured afresh.
            w = -1;
        }
        const FontEntry& fe = fonts_.at(fi);
        if (w >= 0 && (w <= avail || columns[c].noWrap)) {
            cells[c].lines.append(text);
            cells[c].widths.append(w);
        } else {
            // An empty text comes here too and yields one empty line, so a blank cell is still one
            // line high.
            for (const QString& line : WrapText(text, avail, avail, fe, !columns[c].noWrap)) {
                cells[c].lines.append(line);
                cells[c].widths.append(line.isEmpty() ? 0 : fe.width(line));
            }
        }
        cells[c].font = fi;
        cells[c].color = at(row.color, c).value_or(color);
        tallest = std::max(tallest, double(cells[c].lines.size()) * fe.lineSpacing + 2 * kPadY);
    }
    height = std::max(tallest, row.height);
    return cells;
}

// Adds the row's text to the current page and notes the row in seg for its borders. The cells must
// come from measureRow for this same row, as their lines, widths and fonts are used unchecked.
void Document::placeRow(const TableRow& row, const std::vector<PlacedCell>& cells, double left, double top,
                        double height, Segment& seg) {
    const std::vector<Column>& columns = *row.columns;
    const int vertical = (s_.TextAlign / 3) % 3;
    FlowRow flowRow{row.columns, {}, height, row.rule, row.header};
    flowRow.cells.reserve(columns.size());
    std::vector<TextRun>& texts = current().texts;
    double x = left;
    for (size_t c = 0; c < columns.size(); ++c) {
        const Column& col = columns[c];
        const FontEntry& fe = fonts_.at(cells[c].font);
        const double content = double(cells[c].lines.size()) * fe.lineSpacing;
        // A "+" column is centred whatever the vertical part of TextAlign says.
        const int v = col.middle ? 1 : vertical;
        // With a height of 600 and 240 of text, centring leaves (600 - 40 - 240) / 2 = 160 above
        // it, so the first line starts 180 below the row's top.
        double y = top + kPadY + (v == 1 ? (height - 2 * kPadY - content) / 2 : v == 2 ? height - 2 * kPadY - content : 0);
        const double inner = col.width - 2 * kPadX;
        const QRectF cellRect(x, top, col.width, height);
        for (qsizetype i = 0; i < cells[c].lines.size(); ++i) {
            const QString& line = cells[c].lines[i];
            if (!line.isEmpty()) {
                const double w = cells[c].widths[i];
                const double lx = col.align == 0 ? x + kPadX : col.align == 1 ? x + (col.width - w) / 2 : x + col.width - kPadX - w;
                // The run is placed by its baseline, hence the added ascent. Only a line wider
                // than the space between the margins carries the cell's rectangle, as an unwrapped
                // line in a "~" cell with line breaks may.
                texts.push_back({QPointF(lx, y + fe.ascent), w, fe.ascent, fe.descent, cells[c].font,
                                           cells[c].color, line, w > inner + kEpsilon ? cellRect : QRectF()});
            }
            y += fe.lineSpacing;
        }
        // The flow gets the text as given, not its wrapped lines, along with the font finally used
        // and whether one line was enough.
        const QString text = c < size_t(row.cells.size()) ? row.cells[qsizetype(c)] : QString();
        flowRow.cells.push_back({text, fe.key, cells[c].color, cells[c].lines.size() == 1});
        x += col.width;
    }
    // By now x is the row's right edge. This rule runs along the row's top with its own width,
    // whatever the table border.
    if (row.rule > 0) current().lines.push_back({QLineF(left, top, x, top), Pen{s_.PenColor, row.rule, 0}});
    // Only a pointer is kept, so the table's rows must not move until finishSegment has run.
    seg.rows.push_back(&row);
    seg.tops.push_back(top);
    seg.bottom = top + height;
    seg.flow.rows.push_back(std::move(flowRow));
}

// Draws the borders of the rows placed since the last call and hands them to flow_. It must run
// before the page changes, because current() and page_ have to mean the page holding those rows.
void Document::finishSegment(Segment& seg) {
    // Nothing is placed yet when the very first row already needs a new page.
    if (seg.rows.empty()) return;
    const BorderEdges e = EdgesOf(seg.border);
    const size_t n = seg.rows.size();
    auto right = [&](size_t r) { return seg.left + TotalWidth(*seg.rows[r]->columns); };
    auto hline = [&](double y, double x2) { current().lines.push_back({QLineF(seg.left, y, x2, y), seg.pen}); };
    for (size_t r = 0; r < n; ++r) {
        const double top = seg.tops[r];
        // A row ends where the next begins, so the side lines join without gaps.
        const double bottom = r + 1 < n ? seg.tops[r + 1] : seg.bottom;
        if (r == 0 && e.top) hline(top, right(r));
        // Neighbouring rows may differ in width; the line between them spans the wider one.
        if (r > 0 && (e.innerH || (e.underHeader && seg.rows[r - 1]->header))) hline(top, std::max(right(r), right(r - 1)));
        if (r + 1 == n && (e.bottom || (e.underHeader && seg.rows[r]->header))) hline(bottom, right(r));
        if (e.left) current().lines.push_back({QLineF(seg.left, top, seg.left, bottom), seg.pen});
        if (e.right) current().lines.push_back({QLineF(right(r), top, right(r), bottom), seg.pen});
        if (e.innerV) {
            double x = seg.left;
            const std::vector<Column>& columns = *seg.rows[r]->columns;
            // Stops before the last column, whose right side is the outer edge drawn above.
            for (size_t c = 0; c + 1 < columns.size(); ++c) {
                x += columns[c].width;
                current().lines.push_back({QLineF(x, top, x, bottom), seg.pen});
            }
        }
    }
    seg.flow.left = seg.left;
    seg.flow.border = seg.border;
    seg.flow.pen = seg.pen;
    flow_.push_back({page_, seg.tops.front(), seg.bottom, std::move(seg.flow)});
    // Starts an empty segment at the same left edge, as the old flow has been moved away.
    // layoutTable sets border and pen again after a page break, since the handler may change them.
    seg = Segment{seg.left, s_.TableBorder, currentPen(), {}, {}, 0, {}};
}

// Lays the rows out from the current position down, breaking pages between
// rows. At a break the new-page handler runs first (it may print rows of its
// own and change the font and border); the rows then continue with the font
// and border it leaves, after the table's own header row when it has one.
void Document::layoutTable(OpenTable& table) {
    if (table.rows.empty()) return;
    FontKey base = currentFont();
    int color = s_.TextColor;
    double width = 0;
    // The widest row is used for lastBlock_ only; the first row decides the left edge, which all
    // rows share across pages.
    for (const TableRow& row : table.rows) width = std::max(width, TotalWidth(*row.columns));
    const double left = tableLeft(TotalWidth(*table.rows.front().columns));
    Segment seg{left, s_.TableBorder, currentPen(), {}, {}, 0, {}};
    double top = y_;
    for (size_t i = 0; i < table.rows.size(); ++i) {
        const TableRow& row = table.rows[i];
        double height = 0;
        std::vector<PlacedCell> cells = measureRow(row, table, base, color, height);
        // A header row goes to the next page with the first row under it.
        double needed = height;
        // Looks one row ahead, so that a header is not left alone at the foot of a page: with 300
        // for each row, 600 must be free.
        if (row.header && i + 1 < table.rows.size()) {
            double next = 0;
            measureRow(table.rows[i + 1], table, base, color, next);
            needed += next;
        }
        // At the top of the body no break is made, since a row taller than the page would gain
        // nothing and leave an empty page behind.
        if (y_ + needed > bodyBottom_ + kEpsilon && y_ > bodyTop_ + kEpsilon) {
            finishSegment(seg);
            breakPage();
            base = currentFont();
            color = s_.TextColor;
            seg.border = s_.TableBorder;
            seg.pen = currentPen();
            // The header row itself is placed below in the usual way, so repeating it here would
            // print it twice.
            if (table.hasHeader() && !row.header) {
                double headerHeight = 0;
                const TableRow& header = table.rows.front();
                const std::vector<PlacedCell> headerCells = measureRow(header, table, base, color, headerHeight);
                placeRow(header, headerCells, left, y_, headerHeight, seg);
                y_ += headerHeight;
            }
            // lastBlock_ then covers only the rows on the last page, below the repeated header.
            top = y_;
            // The handler may have changed the font, so the lines and height measured for the old
            // page no longer hold.
            cells = measureRow(row, table, base, color, height);
        }
        placeRow(row, cells, left, y_, height, seg);
        y_ += height;
    }
    finishSegment(seg);
    lastBlock_ = QRectF(left, top, width, y_ - top);
}

}  // namespace printer
