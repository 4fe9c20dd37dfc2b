#include "platform/printer/Document.h"
#include "platform/printer/Error.h"
#include "platform/printer/Render.h"

#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

// Our own HTML: one block per page of the layout, each with its page header
// and footer (page number in place), paragraphs and tables with the widths,
// alignment, fonts and borders of the layout, and a page break after every
// page when printed.

namespace printer {

namespace {

QString cm(double twips) { return QString::number(twips / kTwipsPerCm, 'f', 3) + QStringLiteral("cm"); }

QString colorCss(int colorref) { return QColor(ToRgb(colorref)).name(); }

QString escape(const QString& text) {
    QString normal = text.toHtmlEscaped();
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("<br>")).replace(u'\n', QStringLiteral("<br>")).replace(u'\r', QStringLiteral("<br>"));
    normal.replace(QStringLiteral("  "), QStringLiteral("&nbsp; "));
    return normal.trimmed().isEmpty() ? QStringLiteral("&nbsp;") : normal;
}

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

QString borderCss(const Pen& pen, double width = 0) {
    static const char* styles[] = {"solid", "dashed", "dotted", "dashed", "dashed", "none", "solid"};
    const double px = std::max(1.0, std::max(width, pen.width) / 15.0);
    return QStringLiteral("%1px %2 %3").arg(px).arg(QString::fromLatin1(styles[pen.style >= 0 && pen.style <= 6 ? pen.style : 0]), colorCss(pen.color));
}

void band(QString& out, const Band& b, const FontKey& font, int color) {
    if (b.templateText.isEmpty()) return;
    out += QStringLiteral("<table class=\"band\" style=\"%1\"><tr>").arg(fontCss(font, color));
    static const char* aligns[] = {"left", "center", "right"};
    for (size_t i = 0; i < 3; ++i)
        out += QStringLiteral("<td style=\"text-align:%1\">%2</td>").arg(QString::fromLatin1(aligns[i]), escape(b.sections[i]));
    out += QStringLiteral("</tr></table>\n");
}

void paragraph(QString& out, const FlowParagraph& p) {
    out += QStringLiteral("<p style=\"%1text-align:%2;margin:%3 %4 %5 %6;text-indent:%7\">%8</p>\n")
               .arg(fontCss(p.font, p.color), alignCss(p.align), cm(p.spaceBefore), cm(p.indentRight), cm(p.spaceAfter),
                    cm(p.indentLeft), cm(p.indentFirst), escape(p.text));
}

void table(QString& out, const FlowTable& t, double marginLeft) {
    const BorderEdges e = EdgesOf(t.border);
    const size_t n = t.rows.size();
    const void* columns = nullptr;
    for (size_t r = 0; r < n; ++r) {
        const FlowRow& row = t.rows[r];
        const std::vector<Column>& cols = *row.columns;
        if (row.columns.get() != columns) {
            if (columns) out += QStringLiteral("</table>\n");
            columns = row.columns.get();
            out += QStringLiteral("<table style=\"margin-left:%1;width:%2\">").arg(cm(t.left - marginLeft), cm(TotalWidth(cols)));
        }
        out += QStringLiteral("<tr style=\"height:%1\">").arg(cm(row.height));
        for (size_t c = 0; c < cols.size(); ++c) {
            const CellSides s = SidesOf(e, r, n, c, cols.size(), r > 0 && t.rows[r - 1].header, row.header);
            QString style = QStringLiteral("width:%1;text-align:%2;%3").arg(cm(cols[c].width), alignCss(cols[c].align),
                                                                             fontCss(row.cells[c].font, row.cells[c].color));
            if (s.top || row.rule > 0) style += QStringLiteral("border-top:%1;").arg(borderCss(t.pen, row.rule));
            if (s.bottom) style += QStringLiteral("border-bottom:%1;").arg(borderCss(t.pen));
            if (s.left) style += QStringLiteral("border-left:%1;").arg(borderCss(t.pen));
            if (s.right) style += QStringLiteral("border-right:%1;").arg(borderCss(t.pen));
            if (cols[c].middle) style += QStringLiteral("vertical-align:middle;");
            if (cols[c].noWrap) style += QStringLiteral("white-space:nowrap;");
            out += QStringLiteral("<td style=\"%1\">%2</td>").arg(style, escape(row.cells[c].text));
        }
        out += QStringLiteral("</tr>\n");
    }
    if (columns) out += QStringLiteral("</table>\n");
}

}  // namespace

void Document::ExportHtml(const QString& path) const {
    const FontKey hdr{s_.HdrFontName, s_.HdrFontSize, s_.HdrFontBold, s_.HdrFontItalic, s_.HdrFontUnderline,
                      s_.HdrFontStrikethru};
    const QSizeF size = pages_.empty() ? QSizeF(PageWidth(), PageHeight()) : pages_.front().size;
    QString out = QStringLiteral(
                      "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title>\n<style>\n"
                      "@page { size: %2 %3; margin: 0; }\n"
                      "body { margin: 0; background: #fff; }\n"
                      ".page { width: %2; box-sizing: border-box; padding: %4 %5 %6 %7; page-break-after: always; }\n"
                      "table { border-collapse: collapse; table-layout: fixed; }\n"
                      "td { padding: 0.02cm 0.1cm; vertical-align: top; overflow: hidden; }\n"
                      "table.band { width: 100%; margin: 0 0 0.3cm 0; } table.band td { width: 33%; }\n"
                      "p { margin: 0; }\n"
                      "</style></head><body>\n")
                      .arg(QFileInfo(path).completeBaseName().toHtmlEscaped(), cm(size.width()), cm(size.height()),
                           cm(s_.MarginTop), cm(s_.MarginRight), cm(s_.MarginBottom), cm(s_.MarginLeft));
    size_t next = 0;
    for (int p = 0; p < PageCount(); ++p) {
        out += QStringLiteral("<div class=\"page\">\n");
        band(out, pages_[size_t(p)].header, hdr, s_.HdrColor);
        for (; next < flow_.size() && flow_[next].page <= p; ++next) {
            const FlowBlock& block = flow_[next];
            if (auto para = std::get_if<FlowParagraph>(&block.content)) paragraph(out, *para);
            else if (auto t = std::get_if<FlowTable>(&block.content)) table(out, *t, s_.MarginLeft);
            else if (auto r = std::get_if<FlowRule>(&block.content))
                out += QStringLiteral("<hr style=\"border:none;border-top:%1\">\n").arg(borderCss(r->pen));
        }
        band(out, pages_[size_t(p)].footer, hdr, s_.HdrColor);
        out += QStringLiteral("</div>\n");
    }
    out += QStringLiteral("</body></html>\n");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(out.toUtf8()) < 0 || !file.commit())
        throw Error(FileAccess, QStringLiteral("Impossibile scrivere il file %1").arg(path));
}

}  // namespace printer
