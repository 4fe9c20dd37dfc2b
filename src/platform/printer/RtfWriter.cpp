/*
 * Writes the document as RTF from the flow of blocks the layout recorded, with sizes and positions
 * taken from its first page. The helpers append to one Rtf object, which collects fonts and
 * colours as they are used. The font and colour tables must stand before the text that refers to
 * them, so the body is built first and the tables are put in front at the very end. All positions
 * are in twips, the unit RTF uses itself.
 */
#include "platform/files/WholeFile.h"
#include "platform/printer/Document.h"
#include "platform/printer/TextWrap.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

// Our own RTF: page size and margins, the page header and footer (with the
// page number as a field), paragraphs with their font, alignment, indents
// and spacing, tables row by row with the column widths, alignment, cell
// fonts and borders of the layout, page breaks where the layout broke pages
// and the rules drawn across the page.

namespace printer {

namespace {

constexpr double kSmallestGap = 57;  // 0.1 cm

class Rtf {
public:
    QString out;

    // Returns the font's index in the table, adding the name on first use; an index once given
    // stays valid because names are only appended.
    int font(const QString& name) {
        qsizetype i = fonts_.indexOf(name);
        if (i < 0) {
            fonts_ << name;
            i = fonts_.size() - 1;
        }
        return int(i);
    }
    // Numbers start at 1 because entry 0 of the RTF colour table is the automatic colour, written
    // by tables() as the bare semicolon.
    int color(int colorref) {
        auto it = std::find(colors_.begin(), colors_.end(), colorref);
        if (it == colors_.end()) {
            colors_.push_back(colorref);
            return int(colors_.size());
        }
        return int(it - colors_.begin()) + 1;
    }
    // Call it after the last use of font() and color(), or later entries would be missing. Colours
    // hold red in the low byte: 0x0000FF is written as red 255.
    QString tables() const {
        QString t = QStringLiteral("{\\fonttbl");
        for (int i = 0; i < fonts_.size(); ++i) t += QStringLiteral("{\\f%1\\fnil\\fcharset0 %2;}").arg(i).arg(escape(fonts_[i]));
        t += QStringLiteral("}\n{\\colortbl;");
        for (int c : colors_) t += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c & 0xFF).arg((c >> 8) & 0xFF).arg((c >> 16) & 0xFF);
        return t + QStringLiteral("}\n");
    }
    QString fontRun(const FontKey& k, int colorref) {
        // Half points rounded down, so that text our layout fitted in a cell fits there too.
        QString r = QStringLiteral("\\f%1\\fs%2").arg(font(k.name)).arg(long(std::floor(std::max(k.size, 1.0f) * 2)));
        if (k.bold) r += QStringLiteral("\\b");
        if (k.italic) r += QStringLiteral("\\i");
        if (k.underline) r += QStringLiteral("\\ul");
        if (k.strike) r += QStringLiteral("\\strike");
        // The blank ends the control word, so that a text starting with a digit is not read as
        // part of the colour number.
        return r + QStringLiteral("\\cf%1 ").arg(color(colorref));
    }

    static QString escape(const QString& text) {
        QString r;
        for (QChar ch : SplitLines(text).join(u'\n')) {
            const ushort u = ch.unicode();
            if (ch == u'\\' || ch == u'{' || ch == u'}') r += u'\\' + QString(ch);
            else if (ch == u'\n') r += QStringLiteral("\\line ");
            else if (ch == u'\t') r += QStringLiteral("\\tab ");
            else if (u < 128) r += ch;
            else r += QStringLiteral("\\u%1?").arg(short(u));
        }
        return r;
    }

private:
    QStringList fonts_;
    std::vector<int> colors_;
};

QString align(int a) { return a == 1 ? QStringLiteral("\\qc") : a == 2 ? QStringLiteral("\\qr") : QStringLiteral("\\ql"); }

QString borderKind(const Pen& pen) {
    static const char* kinds[] = {"\\brdrs", "\\brdrdash", "\\brdrdot", "\\brdrdashd", "\\brdrdashdd", "\\brdrnone", "\\brdrs"};
    // The table is indexed by pen style; a style outside 0 to 6 is drawn solid.
    return QString::fromLatin1(kinds[pen.style >= 0 && pen.style <= 6 ? pen.style : 0]);
}

QString border(Rtf& rtf, const Pen& pen, double width = 0) {
    // Keeps the width between 10 and 75 twips, so a pen of width 0 still shows and RTF's largest
    // border width is not passed.
    const long w = std::clamp(std::lround(std::max(width, pen.width)), 10L, 75L);
    return borderKind(pen) + QStringLiteral("\\brdrw%1\\brdrcf%2").arg(w).arg(rtf.color(pen.color));
}

// Writes the three sections line by line with a centred tab at half the width and a right tab at
// the full width. If the middle section alone has two lines, the second line still gets both tabs,
// so its text stays centred.
void band(Rtf& rtf, const char* kind, const Band& b, const FontKey& font, int color, double width) {
    if (b.templateText.isEmpty()) return;
    const std::array<QString, 3> parts = BandSections(b.templateText);
    std::array<QStringList, 3> lines;
    qsizetype count = 0;
    for (int i = 0; i < 3; ++i) {
        lines[size_t(i)] = SplitLines(parts[size_t(i)]);
        count = std::max(count, lines[size_t(i)].size());
    }
    rtf.out += QStringLiteral("{\\%1\\pard\\plain\\tqc\\tx%2\\tqr\\tx%3 %4")
                   .arg(QString::fromLatin1(kind))
                   .arg(std::lround(width / 2))
                   .arg(std::lround(width))
                   .arg(rtf.fontRun(font, color));
    const QString page = QStringLiteral("{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}");
    for (qsizetype l = 0; l < count; ++l) {
        for (int i = 0; i < 3; ++i) {
            if (i > 0) rtf.out += QStringLiteral("\\tab ");
            // The field goes in after escaping, as its own braces and backslashes would otherwise
            // be escaped too.
            if (l < lines[size_t(i)].size()) rtf.out += Rtf::escape(lines[size_t(i)][l]).replace(QStringLiteral("%d"), page);
        }
        rtf.out += QStringLiteral("\\par\n");
    }
    rtf.out += QStringLiteral("}\n");
}

void paragraph(Rtf& rtf, const FlowParagraph& p) {
    rtf.out += QStringLiteral("\\pard\\plain%1\\sb%2\\sa%3\\fi%4\\li%5\\ri%6{%7%8}\\par\n")
                   .arg(align(p.align))
                   .arg(std::lround(p.spaceBefore))
                   .arg(std::lround(p.spaceAfter))
                   .arg(std::lround(p.indentFirst))
                   .arg(std::lround(p.indentLeft))
                   .arg(std::lround(p.indentRight))
                   .arg(rtf.fontRun(p.font, p.color), Rtf::escape(p.text));
}

// RTF wants the definitions of a row's cells before their contents, hence two passes over the
// columns. Each row needs a column list and at least as many cells as columns.
void table(Rtf& rtf, const FlowTable& t, double marginLeft) {
    const BorderEdges e = EdgesOf(t.border);
    const size_t n = t.rows.size();
    for (size_t r = 0; r < n; ++r) {
        const FlowRow& row = t.rows[r];
        const std::vector<Column>& cols = *row.columns;
        // The layout measures from the edge of the sheet, RTF tables from the left margin.
        const long left = std::lround(t.left - marginLeft);
        rtf.out += QStringLiteral("\\trowd\\trgaph60\\trleft%1\\trrh%2").arg(left).arg(std::lround(row.height));
        if (row.header) rtf.out += QStringLiteral("\\trhdr");
        double x = t.left - marginLeft;
        for (size_t c = 0; c < cols.size(); ++c) {
            const CellSides s = SidesOf(e, r, n, c, cols.size(), r > 0 && t.rows[r - 1].header, row.header);
            // A rule above the row gives the cells a top border even where the table's border has
            // none, and the wider of rule and pen counts.
            if (s.top || row.rule > 0) rtf.out += QStringLiteral("\\clbrdrt") + border(rtf, t.pen, row.rule);
            if (s.bottom) rtf.out += QStringLiteral("\\clbrdrb") + border(rtf, t.pen);
            if (s.left) rtf.out += QStringLiteral("\\clbrdrl") + border(rtf, t.pen);
            if (s.right) rtf.out += QStringLiteral("\\clbrdrr") + border(rtf, t.pen);
            if (cols[c].middle) rtf.out += QStringLiteral("\\clvertalc");
            x += cols[c].width;
            // Right edges are rounded from the running sum, so errors do not add up: three columns
            // of 100.4 end at 100, 201 and 301.
            rtf.out += QStringLiteral("\\cellx%1").arg(std::lround(x));
        }
        rtf.out += u'\n';
        for (size_t c = 0; c < cols.size(); ++c) {
            const FlowCell& cell = row.cells[c];
            rtf.out += QStringLiteral("\\pard\\plain\\intbl%1{%2%3}\\cell\n")
                           .arg(align(cols[c].align), rtf.fontRun(cell.font, cell.color), Rtf::escape(cell.text));
        }
        rtf.out += QStringLiteral("\\row\n");
    }
    // Resets the paragraph so that what follows is no longer inside the table.
    rtf.out += QStringLiteral("\\pard\\plain\n");
}

}  // namespace

void Document::ExportRtf(const QString& path) const {
    Rtf rtf;
    const QSizeF size = pages_.empty() ? QSizeF(PageWidth(), PageHeight()) : pages_.front().size;
    const double width = (pages_.empty() ? OutputArea() : pages_.front().area).width();
    // Registered first, the body font gets index 0, the one \deff0 names as the default.
    rtf.font(s_.FontName);
    rtf.color(0);
    // The margins are those of the body as the layout placed it, so that a word processor
    // has the same room on each page and breaks where the layout did.
    const QRectF area = pages_.empty() ? OutputArea() : pages_.front().area;
    const Band* header = pages_.empty() ? nullptr : &pages_.front().header;
    const Band* footer = pages_.empty() ? nullptr : &pages_.front().footer;
    // Header and footer distances run from their own edge of the sheet: on a sheet 16838 high, a
    // footer ending at 16555 gives 283. Without a text the smallest distance is used.
    QString body = QStringLiteral("\\paperw%1\\paperh%2\\margl%3\\margr%4\\margt%5\\margb%6\\headery%7\\footery%8%9\n")
                       .arg(std::lround(size.width()))
                       .arg(std::lround(size.height()))
                       .arg(std::lround(area.left()))
                       .arg(std::lround(size.width() - area.right()))
                       .arg(std::lround(area.top()))
                       .arg(std::lround(size.height() - area.bottom()))
                       .arg(std::lround(header && !header->templateText.isEmpty() ? header->top : kSheetEdge))
                       .arg(std::lround(footer && !footer->templateText.isEmpty() ? size.height() - footer->bottom : kSheetEdge))
                       .arg(size.width() > size.height() ? QStringLiteral("\\landscape") : QString());
    rtf.out = body;
    if (!pages_.empty()) {
        const FontKey hdr{s_.HdrFontName, s_.HdrFontSize, s_.HdrFontBold, s_.HdrFontItalic, s_.HdrFontUnderline,
                          s_.HdrFontStrikethru};
        band(rtf, "header", pages_.front().header, hdr, s_.HdrColor, width);
        band(rtf, "footer", pages_.front().footer, hdr, s_.HdrColor, width);
    }
    int page = 0;
    // The bottom of the block before, starting at the top of the body, so that space above the
    // first block counts as a gap too.
    double bottom = pages_.empty() ? 0 : pages_.front().area.top();
    for (const FlowBlock& block : flow_) {
        if (block.page > page) {
            // The tiny font keeps the paragraph that carries the break from taking a full line of
            // the new page.
            rtf.out += QStringLiteral("\\pard\\plain\\fs2\\page\\par\n");
            page = block.page;
        } else {
            // Where the layout moved down on its own (a bill starting at half the sheet), an
            // empty paragraph of exactly that height keeps the distance.
            const auto p = std::get_if<FlowParagraph>(&block.content);
            // A paragraph writes its own space before, so that is taken off: a top of 5000 after a
            // bottom of 3000 with 200 before leaves 1800. The negative \sl makes the line exactly
            // that high.
            const double gap = block.top - bottom - (p ? p->spaceBefore : 0);
            if (gap > kSmallestGap)
                rtf.out += QStringLiteral("\\pard\\plain\\sl-%1\\slmult0\\fs2\\par\n").arg(std::lround(gap));
        }
        bottom = block.bottom;
        if (auto p = std::get_if<FlowParagraph>(&block.content)) paragraph(rtf, *p);
        else if (auto t = std::get_if<FlowTable>(&block.content)) table(rtf, *t, area.left());
        else if (auto r = std::get_if<FlowRule>(&block.content))
            rtf.out += QStringLiteral("\\pard\\plain\\fs2\\brdrb%1\\par\n").arg(border(rtf, r->pen));
    }
    // The tables are read only here, when the whole body has registered its fonts and colours.
    const QString text = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n") + rtf.tables() + rtf.out + QStringLiteral("}\n");
    platform::files::WriteWhole(path, text.toLatin1());
}

}  // namespace printer
