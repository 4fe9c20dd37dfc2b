/*
 * Turns the finished layout of a Document into one HTML string and writes it to disk in a single
 * step. ExportHtml walks the pages and the recorded flow blocks side by side, and the small
 * helpers above it append markup or return CSS fragments. Nothing is measured or wrapped again:
 * positions come from the blocks in twips and are written as centimetres. Each block is placed
 * absolutely within its sheet, so a browser setting one block taller does not push the next one
 * down.
 */
#include "platform/files/WholeFile.h"
#include "platform/printer/Document.h"
#include "platform/printer/Render.h"
#include "platform/printer/TextWrap.h"

#include <QFileInfo>
#include <algorithm>

// Our own HTML: one sheet per page of the layout, each with its page header
// and footer (page number in place); paragraphs, tables and rules stand where
// the layout put them, the tables with the widths, alignment, fonts and
// borders of the layout; a page break after every sheet when printed.

namespace printer {

namespace {

QString cm(double twips) { return QString::number(twips / kTwipsPerCm, 'f', 3) + QStringLiteral("cm"); }

QString colorCss(int colorref) { return QColor(ToRgb(colorref)).name(); }

// Escaping comes before the lines are joined, otherwise the br tags would be escaped too. A pair
// of spaces becomes a non-breaking and a plain one, since HTML would show the pair as one space.
// Blank text gives a non-breaking space, so that an empty cell or paragraph keeps the height of a
// line.
QString escape(const QString& text) {
    QString normal = SplitLines(text.toHtmlEscaped()).join(QStringLiteral("<br>"));
    normal.replace(QStringLiteral("  "), QStringLiteral("&nbsp; "));
    return normal.trimmed().isEmpty() ? QStringLiteral("&nbsp;") : normal;
}

// Each declaration ends in a semicolon because callers append further ones directly. Underline and
// strike-through share one text-decoration, as a second declaration would replace the first. Sizes
// below 1 point are raised to 1, as the layout does.
QString fontCss(const FontKey& k, int color) {
    QString decoration;
    if (k.underline) decoration += QStringLiteral(" underline");
    if (k.strike) decoration += QStringLiteral(" line-through");
    return QStringLiteral("font-family:'%1';font-size:%2pt;font-weight:%3;font-style:%4;color:%5;%6")
        .arg(k.name.toHtmlEscaped())
        .arg(double(std::max(k.size, 1.0f)))
        .arg(k.bold ? QStringLiteral("bold") : QStringLiteral("normal"))
        .arg(k.italic ? QStringLiteral("italic") : QStringLiteral("normal"))
        .arg(colorCss(color))
        .arg(decoration.isEmpty() ? QString() : QStringLiteral("text-decoration:%1;").arg(decoration.trimmed()));
}

QString alignCss(int a) { return a == 1 ? QStringLiteral("center") : a == 2 ? QStringLiteral("right") : QStringLiteral("left"); }

// There are 1440 twips and 96 CSS pixels to the inch, hence the 15: a pen of 30 twips gives 2px.
// Thinner pens are raised to 1px. The wider of width and pen counts, and a style outside 0 to 6 is
// drawn solid.
QString borderCss(const Pen& pen, double width = 0) {
    static const char* styles[] = {"solid", "dashed", "dotted", "dashed", "dashed", "none", "solid"};
    const double px = std::max(1.0, std::max(width, pen.width) / 15.0);
    return QStringLiteral("%1px %2 %3").arg(px).arg(QString::fromLatin1(styles[pen.style >= 0 && pen.style <= 6 ? pen.style : 0]), colorCss(pen.color));
}

void band(QString& out, const Band& b, const FontKey& font, int color, const QRectF& area) {
    if (b.templateText.isEmpty()) return;
    out += QStringLiteral("<table class=\"band\" style=\"top:%1;left:%2;width:%3;%4\"><tr>")
               .arg(cm(b.top), cm(area.left()), cm(area.width()), fontCss(font, color));
    static const char* aligns[] = {"left", "center", "right"};
    // All three cells are written even when a section is empty, which keeps the centre one in the
    // middle.
    for (size_t i = 0; i < 3; ++i)
        out += QStringLiteral("<td style=\"text-align:%1\">%2</td>").arg(QString::fromLatin1(aligns[i]), escape(b.sections[i]));
    out += QStringLiteral("</tr></table>\n");
}

void paragraph(QString& out, const FlowParagraph& p) {
    // The margin order is top, right, bottom, left. The spacing before and after is not written,
    // as the block's top already places the paragraph. A single arg call fills all places in one
    // pass, so a "%1" in the text stays as typed.
    out += QStringLiteral("<p style=\"%1text-align:%2;margin:0 %3 0 %4;text-indent:%5\">%6</p>")
               .arg(fontCss(p.font, p.color), alignCss(p.align), cm(p.indentRight), cm(p.indentLeft), cm(p.indentFirst),
                    escape(p.text));
}

void table(QString& out, const FlowTable& t, double marginLeft) {
    const BorderEdges e = EdgesOf(t.border);
    const size_t n = t.rows.size();
    const void* columns = nullptr;
    for (size_t r = 0; r < n; ++r) {
        const FlowRow& row = t.rows[r];
        const std::vector<Column>& cols = *row.columns;
        // Fixed layout allows one set of widths per HTML table, so a new table starts whenever the
        // column set changes: rows with sets A, A, B give two tables. The sets are compared by
        // pointer, not by content.
        if (row.columns.get() != columns) {
            if (columns) out += QStringLiteral("</table>\n");
            columns = row.columns.get();
            out += QStringLiteral("<table style=\"margin-left:%1;width:%2\">").arg(cm(t.left - marginLeft), cm(TotalWidth(cols)));
        }
        out += QStringLiteral("<tr style=\"height:%1\">").arg(cm(row.height));
        for (size_t c = 0; c < cols.size(); ++c) {
            // Row number and count are those of the whole part, not of the current HTML table, so
            // outer edges do not appear where the column set changes.
            const CellSides s = SidesOf(e, r, n, c, cols.size(), r > 0 && t.rows[r - 1].header, row.header);
            QString style = QStringLiteral("width:%1;text-align:%2;%3").arg(cm(cols[c].width), alignCss(cols[c].align),
                                                                             fontCss(row.cells[c].font, row.cells[c].color));
            // A row rule is drawn even when the border code gives no top edge.
            if (s.top || row.rule > 0) style += QStringLiteral("border-top:%1;").arg(borderCss(t.pen, row.rule));
            if (s.bottom) style += QStringLiteral("border-bottom:%1;").arg(borderCss(t.pen));
            if (s.left) style += QStringLiteral("border-left:%1;").arg(borderCss(t.pen));
            if (s.right) style += QStringLiteral("border-right:%1;").arg(borderCss(t.pen));
            if (cols[c].middle) style += QStringLiteral("vertical-align:middle;");
            // The browser may measure the text slightly wider than the layout did; without this a
            // one-line cell could wrap and make its row taller.
            if (cols[c].noWrap || row.cells[c].oneLine) style += QStringLiteral("white-space:nowrap;");
            out += QStringLiteral("<td style=\"%1\">%2</td>").arg(style, escape(row.cells[c].text));
        }
        out += QStringLiteral("</tr>\n");
    }
    if (columns) out += QStringLiteral("</table>\n");
}

}  // namespace

// Header font and colour are the settings at the time of export, whereas blocks carry their own.
// Without pages, the sheet size comes from the settings and the body stays empty.
void Document::ExportHtml(const QString& path) const {
    const FontKey hdr{s_.HdrFontName, s_.HdrFontSize, s_.HdrFontBold, s_.HdrFontItalic, s_.HdrFontUnderline,
                      s_.HdrFontStrikethru};
    const QSizeF size = pages_.empty() ? QSizeF(PageWidth(), PageHeight()) : pages_.front().size;
    QString out = QStringLiteral(
                      "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title>\n<style>\n"
                      "@page { size: %2 %3; margin: 0; }\n"
                      "body { margin: 0; background: #fff; }\n"
                      ".page { position: relative; width: %2; height: calc(%3 - 0.05cm); page-break-after: always; }\n"
                      ".block { position: absolute; }\n"
                      "table { border-collapse: collapse; table-layout: fixed; }\n"
                      "td { box-sizing: border-box; padding: calc(0.035cm - 0.5px) 0.106cm; vertical-align: top; overflow: hidden; }\n"
                      "table.band { position: absolute; } table.band td { width: 33%; padding: 0; }\n"
                      "p { margin: 0; }\n"
                      "</style></head><body>\n")
                      .arg(QFileInfo(path).completeBaseName().toHtmlEscaped(), cm(size.width()), cm(size.height()));
    // Runs on across the sheets, so each block is written at most once; this relies on the flow
    // being in page order.
    size_t next = 0;
    for (int p = 0; p < PageCount(); ++p) {
        const Page& page = pages_[size_t(p)];
        out += QStringLiteral("<div class=\"page\">\n");
        band(out, page.header, hdr, s_.HdrColor, page.area);
        for (; next < flow_.size() && flow_[next].page <= p; ++next) {
            const FlowBlock& block = flow_[next];
            if (auto r = std::get_if<FlowRule>(&block.content)) {
                out += QStringLiteral("<div class=\"block\" style=\"left:%1;top:%2;width:%3;border-top:%4\"></div>\n")
                           .arg(cm(r->line.x1()), cm(block.top), cm(r->line.dx()), borderCss(r->pen));
                continue;
            }
            // The block starts at the left margin, which is why table() subtracts that margin from
            // the table's own left, measured from the sheet's edge.
            out += QStringLiteral("<div class=\"block\" style=\"left:%1;top:%2;width:%3\">")
                       .arg(cm(page.area.left()), cm(block.top), cm(page.area.width()));
            if (auto para = std::get_if<FlowParagraph>(&block.content)) paragraph(out, *para);
            else if (auto t = std::get_if<FlowTable>(&block.content)) table(out, *t, page.area.left());
            out += QStringLiteral("</div>\n");
        }
        band(out, page.footer, hdr, s_.HdrColor, page.area);
        out += QStringLiteral("</div>\n");
    }
    out += QStringLiteral("</body></html>\n");
    platform::files::WriteWhole(path, out.toUtf8());
}

}  // namespace printer
