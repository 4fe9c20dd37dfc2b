/*
 * Checks how tables are described, placed and drawn: formats and cell texts go in through
 * AddTable, AddRow and TableCell, and the outcome is read in two places. The laid-out rows,
 * heights and cell fonts come from the document's flow through lastTable, while the drawn texts
 * and lines come from the pages. A table can be given in one call or opened with StartTable,
 * filled, changed with TableCell and closed with EndTable, and some tests run both ways to show
 * that they agree. Cell changes need the table to be open.
 */
#include "support/PageText.h"

#include "platform/printer/Document.h"
#include "platform/printer/Error.h"

#include <gtest/gtest.h>

using namespace printer;

namespace {

// Searches the flow from the end, so paragraphs after the table do not matter. The reference
// points into the document and is valid no longer than the document's flow is. Without a table it
// throws, which fails the calling test.
const FlowTable& lastTable(const Document& d) {
    for (auto it = d.flow().rbegin(); it != d.flow().rend(); ++it)
        if (auto t = std::get_if<FlowTable>(&it->content)) return *t;
    throw std::logic_error("no table");
}

}  // namespace

TEST(Tables, FormatGivesColumnsAndTheExtraCellIsIgnored) {
    for (bool open : {true, false}) {
        Document d;
        d.StartDoc();
        if (open) {
            d.StartTable();
            // Semicolons separate rows and bars separate cells. The blank piece after the last
            // semicolon makes no third row, as the row count below shows.
            d.AddTable("<1.3 cm|<3 cm|>~1.2 cm", "", "a|b|1;c|d|2; ");
            EXPECT_EQ(d.TableRows(), 2);
            EXPECT_EQ(d.TableCols(), 3);
            d.EndTable();
        } else {
            d.AddTable("<1.3 cm|<3 cm|>~1.2 cm", "", "a|b|1;c|d|2; ");
        }
        d.EndDoc();
        const FlowTable& t = lastTable(d);
        ASSERT_EQ(t.rows.size(), 2u);
        const std::vector<Column>& cols = *t.rows[0].columns;
        ASSERT_EQ(cols.size(), 3u);
        EXPECT_NEAR(cols[0].width, 1.3 * kTwipsPerCm, 1e-6);
        EXPECT_NEAR(cols[1].width, 3.0 * kTwipsPerCm, 1e-6);
        EXPECT_NEAR(cols[2].width, 1.2 * kTwipsPerCm, 1e-6);
        EXPECT_EQ(pagetext::texts(d, 0), QStringList({"a", "b", "1", "c", "d", "2"}));
        // The right-aligned column ends its text at the cell's right edge, inside the table.
        const TextRun* one = pagetext::find(d, 0, "1");
        EXPECT_LT(one->origin.x() + one->width, t.left + 5.5 * kTwipsPerCm);
        // The third column runs from 1.3 + 3 = 4.3 cm to 5.5 cm from the table's left edge, and
        // the digit must lie between the two.
        EXPECT_GT(one->origin.x(), t.left + 4.3 * kTwipsPerCm);
    }
}

TEST(Tables, ExtraCellsAndMissingCellsOfARow) {
    Document d;
    d.StartDoc();
    d.AddTable("<2 cm|<2 cm", "", "x|y|extra|more;only");
    d.EndDoc();
    // The first row has two cells too many and they are dropped; the second has one too few and is
    // filled up with an empty cell, which draws no run.
    EXPECT_EQ(pagetext::texts(d, 0), QStringList({"x", "y", "only"}));
    EXPECT_EQ(lastTable(d).rows[1].cells.size(), 2u);
}

TEST(Tables, MultiLineCellsStackTheirLines) {
    Document d;
    d.StartDoc();
    d.AddTable("<+8 cm|>+8 cm", "", "Condominio\r\nVia Roma 1\r\n20100 Milano (MI)|Studio\r\nCorso Italia 2");
    d.EndDoc();
    const TextRun* a = pagetext::find(d, 0, "Condominio");
    const TextRun* b = pagetext::find(d, 0, "Via Roma 1");
    const TextRun* c = pagetext::find(d, 0, "20100 Milano (MI)");
    ASSERT_TRUE(a && b && c);
    EXPECT_DOUBLE_EQ(a->origin.x(), b->origin.x());
    EXPECT_LT(a->origin.y(), b->origin.y());
    EXPECT_LT(b->origin.y(), c->origin.y());
    const TextRun* right = pagetext::find(d, 0, "Corso Italia 2");
    // The second column starts 8 cm to the right, and its text is right-aligned, so it begins
    // beyond that point.
    EXPECT_GT(right->origin.x(), a->origin.x() + 8 * kTwipsPerCm);
}

TEST(Tables, WiderThanThePageIsNotNarrowed) {
    Document d;
    d.setMarginLeft("0.8 cm");
    d.setMarginRight("0.8 cm");
    d.setTextAlign(1);
    d.StartDoc();
    QString format = "<2.3 cm|<3.7 cm";
    QString row = "1|Rossi";
    // Thirteen columns of 2.1 cm after 2.3 and 3.7 cm make 33.3 cm, on a page 21 cm wide.
    for (int i = 0; i < 13; ++i) {
        format += "|>~2.1 cm";
        row += QString("|%1").arg(i);
    }
    d.AddTable(format, "", row);
    d.EndDoc();
    const FlowTable& t = lastTable(d);
    // Centring a table this wide would push its left part off the sheet, so it starts at the left
    // margin in spite of alignment 1 and runs out on the right.
    EXPECT_DOUBLE_EQ(t.left, d.MarginLeft());
    EXPECT_NEAR(TotalWidth(*t.rows[0].columns), 33.3 * kTwipsPerCm, 1e-6);
    // The last column holds "12" and starts 0.8 + 31.2 = 32 cm from the sheet's left edge, well
    // outside the page, yet it is still laid out.
    EXPECT_GT(pagetext::find(d, 0, "12")->origin.x(), d.PageWidth());
    EXPECT_NEAR(d.LastBlock().width(), 33.3 * kTwipsPerCm, 1e-6);
}

TEST(Tables, AlignmentCodePlacesTablesAndParagraphs) {
    // The remainder after dividing by 3 gives the horizontal placement: 0 left, 1 centre, 2 right.
    // Code 7 leaves 1 and so centres like code 1.
    for (int code : {0, 1, 2, 7}) {
        Document d;
        d.setTextAlign(code);
        d.StartDoc();
        d.AddTable("^+8 cm", "", "R i e p i l o g o");
        const QRectF area = d.OutputArea();
        // Half of the 8 cm table is 4 cm, which is taken off the centre to get its left edge.
        const double expected = code % 3 == 0 ? area.left() : code % 3 == 1 ? area.center().x() - 4 * kTwipsPerCm : area.right() - 8 * kTwipsPerCm;
        EXPECT_NEAR(d.LastBlock().left(), expected, 1e-6) << code;
        d.Paragraph("Titolo");
        const TextRun* t = pagetext::find(d, 0, "Titolo");
        const double x = code % 3 == 0 ? area.left() : code % 3 == 1 ? area.center().x() - t->width / 2 : area.right() - t->width;
        EXPECT_NEAR(t->origin.x(), x, 1e-6) << code;
    }
}

TEST(Tables, CellAttributesApplyToRanges) {
    Document d;
    d.setFontSize(10);
    d.StartDoc();
    d.StartTable();
    d.AddTable("<+4cm|<+3cm|>+3cm", "Ubicazione|Matricola|Lettura;", "");
    // Row 0 is the header; body rows and columns count from 1. The arguments are first row, first
    // column, last row, last column, then the value.
    d.TableCell(TableAttr::FontBold, 0, 1, 0, d.TableCols(), true);
    d.AddTable("<+4cm|<+3cm|>+3cm", "", "Cucina|M1|1.234");
    d.AddTable("<+4cm|<+3cm|>+3cm", "", "|");
    // Directly after a row is added, TableRows and TableCols address its last cell, here row 2,
    // column 3.
    d.TableCell(TableAttr::FontBold, d.TableRows(), d.TableCols(), d.TableRows(), d.TableCols(), true);
    d.TableCell(TableAttr::FontItalic, 1, 1, 1, 1, true);
    // A row height belongs to whole rows, and the column arguments are given as 0.
    d.TableCell(TableAttr::RowHeight, 1, 0, d.TableRows(), 0, "0.8cm");
    // The header is not counted here, though it is among the three laid-out rows checked below.
    EXPECT_EQ(d.TableRows(), 2);
    d.EndTable();
    d.EndDoc();
    // A run stores a reference to its font, which the document resolves. The text must have been
    // drawn, since the result of the search is used without a check.
    auto fontOf = [&](const QString& text) { return d.font(pagetext::find(d, 0, text)->font).key; };
    EXPECT_TRUE(fontOf("Ubicazione").bold);
    EXPECT_TRUE(fontOf("Lettura").bold);
    EXPECT_FALSE(fontOf("M1").bold);
    EXPECT_TRUE(fontOf("Cucina").italic);
    EXPECT_FALSE(fontOf("Cucina").bold);
    const FlowTable& t = lastTable(d);
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_LT(t.rows[0].height, 0.8 * kTwipsPerCm) << "the header keeps its natural height";
    EXPECT_NEAR(t.rows[1].height, 0.8 * kTwipsPerCm, 1e-6);
    EXPECT_NEAR(t.rows[2].height, 0.8 * kTwipsPerCm, 1e-6);
    // An empty cell draws no run, so its font can be read from the flow but not from the page.
    EXPECT_TRUE(t.rows[2].cells[2].font.bold) << "bold on the empty last cell of the last row";
    EXPECT_THROW(d.TableCell(TableAttr::FontBold, 1, 1, 1, 1, true), Error) << "no open table";
}

TEST(Tables, ShrinkToFitKeepsLongNamesOnOneLine) {
    Document d;
    d.StartDoc();
    d.StartTable();
    d.AddTable("<1.3 cm|<3 cm", "", "12|Bartolomeo Anselmi");
    d.TableCell(TableAttr::ShrinkToFit, 1, 1, d.TableRows(), 2, true);
    d.EndTable();
    d.StartTable();
    d.AddTable("<1.3 cm|<3 cm", "", "12|Bartolomeo Anselmi");
    d.EndTable();
    d.EndDoc();
    const FlowTable& plain = lastTable(d);
    // The two tables are the last two blocks of the flow, so the shrunk one is next to last.
    const FlowTable& shrunk = std::get<FlowTable>(d.flow()[d.flow().size() - 2].content);
    // At full size the name wraps and makes its row taller; on one line the row stays lower.
    EXPECT_LT(shrunk.rows[0].height, plain.rows[0].height);
    EXPECT_LT(shrunk.rows[0].cells[1].font.size, 10.0f);
    EXPECT_EQ(shrunk.rows[0].cells[0].font.size, 10.0f) << "text that fits keeps its size";
}

// A cell too narrow for its text breaks it between words: a letter-spaced
// heading between its words, not its letters; a word wider than the cell,
// also one of a name column that cannot keep the name on one line, is drawn
// smaller and whole.
TEST(Tables, CellsBreakBetweenWordsOnly) {
    struct Case {
        const char* format;
        const char* text;
        bool shrinkToFit;
        QStringList lines;
        bool smaller;
    };
    // In a letter-spaced text the letters are one space apart and the words three, so the first
    // case must break at the wider gap. The third asks for one line, cannot have it in 1.5 cm, and
    // has to fall back to one word a line at a reduced size.
    const Case cases[] = {
        {"^+3 cm", "C o n s u m i   p e r   f a s c i a", false, {"C o n s u m i", "p e r   f a s c i a"}, false},
        {">+1.5 cm", "Lettura precedente", false, {"Lettura", "precedente"}, true},
        {"<1.5 cm", "Castelnuovo Berardengo AA1", true, {"Castelnuovo", "Berardengo", "AA1"}, true},
        {"^+1.5 cm", "R i p a r t i z i o n i", false, {"R i p a r t i z i o n i"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Document d;
        d.StartDoc();
        d.setFontSize(10);
        d.StartTable();
        // The text is passed as a ready cell, so it is not split at separators.
        d.AddRow(c.format, {c.text});
        if (c.shrinkToFit) d.TableCell(TableAttr::ShrinkToFit, 1, 1, 1, 1, true);
        d.EndTable();
        d.EndDoc();
        EXPECT_EQ(pagetext::texts(d, 0), c.lines);
        EXPECT_EQ(lastTable(d).rows[0].cells[0].font.size < 10.0f, c.smaller);
        // Checks the drawn widths too: a run may pass the right edge of its cell by no more than
        // half a twip.
        EXPECT_EQ(pagetext::overflowing(d, 0), QStringList());
    }
}

TEST(Tables, BordersFollowTheTableBorderCode) {
    // Each call builds a fresh document with nothing but the table, so every line on the page is
    // part of a border.
    auto linesFor = [](int border) {
        Document d;
        d.setTableBorder(border);
        d.StartDoc();
        d.AddTable("<2 cm|<2 cm", "A|B", "1|2;3|4");
        d.EndDoc();
        return d.page(0).lines.size();
    };
    // Three rows, two columns: 3 top and bottom edges, 6 sides, 3 inner verticals, 2 inner horizontals.
    EXPECT_EQ(linesFor(0), 0u);
    EXPECT_EQ(linesFor(1), 1u);
    EXPECT_EQ(linesFor(3), 2u);
    EXPECT_EQ(linesFor(4), 2u + 6u);
    // All the parts together: 2 + 6 + 3 + 2 = 13 lines. Verticals count once per row, while a
    // horizontal is one line across both columns.
    EXPECT_EQ(linesFor(7), 2u + 6u + 3u + 2u);
    EXPECT_EQ(linesFor(10), 1u);
}

TEST(Tables, HeaderRowRepeatsOnContinuationPages) {
    Document d;
    d.StartDoc();
    d.setCurrentY(d.OutputArea().bottom() - 300);  // room for the header row alone: it moves on with the first row
    d.StartTable();
    d.AddTable("<+2cm|<+4cm", "Interno|Proprietario;", "");
    for (int i = 0; i < 100; ++i) d.AddTable("<+2cm|<+4cm", "", QString("%1|Nome %1").arg(i));
    d.EndTable();
    d.EndDoc();
    ASSERT_GE(d.PageCount(), 2);
    EXPECT_TRUE(d.page(0).texts.empty()) << "no header left alone at the foot of a page";
    int rows = 0;
    // Starts at the second page, because the first is expected to stay empty.
    for (int p = 1; p < d.PageCount(); ++p) {
        const QStringList t = pagetext::texts(d, p);
        EXPECT_EQ(t.mid(0, 2), QStringList({"Interno", "Proprietario"})) << p;
        // Two texts on each page are the repeated header and every body row adds two, so a page
        // with 42 texts holds 20 rows.
        rows += int(t.size() - 2) / 2;
    }
    EXPECT_EQ(rows, 100);
}

TEST(Tables, ARowGivenCellByCellPrintsSeparatorsAsTyped) {
    const QStringList cells{"Rossi; Bianchi", "A|1", "x"};
    for (bool open : {true, false}) {
        SCOPED_TRACE(open ? "open table" : "one-row table");
        Document d;
        d.StartDoc();
        if (open) {
            d.StartTable();
            // Two cells for three columns: a short row is accepted here as well.
            d.AddRow("<3 cm|<2 cm|<1 cm", {"Interno", "Proprietario"});
            d.AddRow("<3 cm|<2 cm|<1 cm", cells);
            EXPECT_EQ(d.TableRows(), 2);
            d.EndTable();
        } else {
            d.AddRow("<3 cm|<2 cm|<1 cm", cells);
        }
        d.EndDoc();
        const FlowTable& t = lastTable(d);
        ASSERT_EQ(t.rows.size(), open ? 2u : 1u);
        const FlowRow& row = t.rows.back();
        ASSERT_EQ(row.cells.size(), 3u);
        // Each list entry must arrive as one cell, with its semicolon or bar kept as text; through
        // AddTable the same characters would split it.
        for (int c = 0; c < 3; ++c) EXPECT_EQ(row.cells[size_t(c)].text, cells[c]);
        EXPECT_TRUE(pagetext::find(d, 0, "Rossi; Bianchi"));
    }
}
