/*
 * Builds small documents in memory and checks the pages that come out, mostly by reading the text
 * runs and lines back through the pagetext helpers. The usual path is settings, then StartDoc,
 * then content calls, and EndDoc where a finished build matters; several tests read pages while
 * the document is still being built. Positions are compared in twips, with centimetre settings
 * converted through kTwipsPerCm. The new-page and table-border tests install a handler that calls
 * back into the same document, so they also pin down what happens when a handler causes the event
 * it is handling.
 */
#include "support/PageText.h"

#include "platform/printer/Document.h"

#include <gtest/gtest.h>

using namespace printer;

// The apportionment's long table: while the table is being ended, every new
// page gets the three heading tables first, then the body in the handler's
// font and border.
TEST(NewPage, HandlerRowsOpenEveryContinuationPage) {
    Document d;
    d.setPaperSize(PaperA4);
    d.setOrientation(Landscape);
    d.setMarginTop("1.5 cm");
    d.setMarginBottom("1.5 cm");
    // The handler captures this flag by reference, so flipping it around EndTable decides which
    // page breaks print the headings.
    bool ending = false;
    int raised = 0;
    d.setNewPageHandler([&] {
        ++raised;
        if (!ending) return;
        d.setFontBold(true);
        d.setFontSize(10);
        // The handler adds complete tables of its own while the body table is still being ended;
        // their rows must land on the new page ahead of the remaining body rows.
        d.AddTable("^+12 cm", "", "Scala A");
        d.setFontSize(8);
        // The closing semicolon ends the row and is not printed, which is why the expected heading
        // texts further down have none.
        d.AddTable("^+4.3 cm|^+7.7 cm", "", "Unità immobiliari|I M P O R T I;");
        d.AddTable("<2 cm|<3 cm|>~1.5 cm", "", "Interno|Proprietario|Cons;");
        d.setFontBold(false);
        // This size has to reach the body rows still to be placed: they are expected at 9 after a
        // break, although the table was started at 12.
        d.setFontSize(9);
        d.setTableBorder(7);
    });
    d.StartDoc();
    d.Paragraph("Ripartizione");
    d.setFontSize(12);
    d.setTableBorder(0);
    d.StartTable();
    // Both %1 markers take i and %2 takes ten times i, so i = 7 gives "7|Rossi 7|70| ". The blank
    // fourth cell has no column and prints nothing, which leaves three runs a row.
    for (int i = 1; i <= 120; ++i) d.AddTable("<2 cm|<3 cm|>~1.5 cm", "", QString("%1|Rossi %1|%2| ").arg(i).arg(i * 10));
    ending = true;
    d.EndTable();
    ending = false;
    d.EndDoc();

    ASSERT_GE(d.PageCount(), 3);
    // The first page raises no event, so a document of n pages raises n - 1.
    EXPECT_EQ(raised, d.PageCount() - 1);
    // Counts on across the pages, so a row lost or repeated at a break shows up as a wrong number
    // from there on.
    int next = 1;
    for (int p = 0; p < d.PageCount(); ++p) {
        const auto runs = pagetext::runs(d, p);
        size_t i = 0;
        if (p == 0) {
            EXPECT_EQ(runs[i++]->text, "Ripartizione");
            EXPECT_TRUE(d.page(p).lines.empty()) << "border 0 before the first break";
        } else {
            const QStringList heading = {"Scala A", "Unità immobiliari", "I M P O R T I", "Interno", "Proprietario", "Cons"};
            for (const QString& h : heading) EXPECT_EQ(runs[i++]->text, h) << "page " << p + 1;
            EXPECT_FALSE(d.page(p).lines.empty()) << "border 7 after the handler";
        }
        // Starts after the title or the six headings already consumed and steps by three runs, one
        // table row at a time; the first run of each row is its number.
        for (; i < runs.size(); i += 3, ++next) {
            EXPECT_EQ(runs[i]->text, QString::number(next)) << "page " << p + 1;
            EXPECT_FLOAT_EQ(d.font(runs[i]->font).key.size, p == 0 ? 12.0f : 9.0f);
            EXPECT_FALSE(d.font(runs[i]->font).key.bold);
        }
    }
    // After row 120 the counter has moved one past the last row, hence 121.
    EXPECT_EQ(next, 121) << "every row once, none lost at the breaks";
}

TEST(NewPage, RaisedOnExplicitBreaksButNotForTheFirstPageNorFromItsOwnHandler) {
    Document d;
    int raised = 0;
    d.setNewPageHandler([&] {
        ++raised;
        d.NewPage();  // a handler that breaks the page again must not loop
    });
    d.StartDoc();
    EXPECT_EQ(raised, 0);
    d.NewPage();
    EXPECT_EQ(raised, 1);
    // The first page, the explicit break and the break made inside the handler give three pages,
    // while the handler itself ran once.
    EXPECT_EQ(d.PageCount(), 3);
}

TEST(HeaderFooter, PageNumberAtTheRightOfEveryFooter) {
    Document d;
    // The bars split the text into left, centre and right sections, and %d becomes the page
    // number.
    d.setFooter("01/02/2024 10:30|nota|%d");
    // The left section holds two lines, the centre is empty and the right holds one line.
    d.setHeader("A\r\nB||C");
    d.setHdrFontBold(true);
    d.StartDoc();
    d.Paragraph("uno");
    d.NewPage();
    d.Paragraph("due");
    d.NewPage();
    d.Paragraph("tre");
    d.EndDoc();
    ASSERT_EQ(d.PageCount(), 3);
    const QRectF area = d.OutputArea();
    for (int p = 0; p < 3; ++p) {
        // The helper compares whole run texts, so looking for "1" does not hit the date, which
        // also contains that digit.
        const TextRun* number = pagetext::find(d, p, QString::number(p + 1));
        ASSERT_TRUE(number) << p;
        // The origin is the left end of a run, so adding the width gives the right end that must
        // touch the area's edge.
        EXPECT_NEAR(number->origin.x() + number->width, area.right(), 1e-6);
        EXPECT_GT(number->rect().top(), area.bottom());
        const TextRun* date = pagetext::find(d, p, "01/02/2024 10:30");
        EXPECT_NEAR(date->origin.x(), area.left(), 1e-6);
        const TextRun* note = pagetext::find(d, p, "nota");
        EXPECT_NEAR(note->origin.x() + note->width / 2, area.center().x(), 1e-6);
        EXPECT_TRUE(d.font(number->font).key.bold) << "header font";

        const TextRun* a = pagetext::find(d, p, "A");
        const TextRun* b = pagetext::find(d, p, "B");
        const TextRun* c = pagetext::find(d, p, "C");
        // Stops the test here if a run is missing, before the pointers are used below.
        ASSERT_TRUE(a && b && c);
        EXPECT_NEAR(a->origin.x(), area.left(), 1e-6);
        EXPECT_NEAR(b->origin.x(), area.left(), 1e-6);
        EXPECT_GT(b->origin.y(), a->origin.y());
        EXPECT_NEAR(c->origin.x() + c->width, area.right(), 1e-6);
        EXPECT_DOUBLE_EQ(c->origin.y(), a->origin.y());
        EXPECT_LT(b->rect().bottom(), area.top()) << "the header stands above the body";
    }
    // The page keeps its footer sections with the number already filled in: index 1 is the second
    // page and section 2 the right one.
    EXPECT_EQ(d.page(1).footer.sections[2], "2");
}

TEST(HeaderFooter, HeaderColourAndTallHeaderPushesTheBody) {
    Document d;
    // Half a centimetre is about 283 twips, too little for the three header lines, so the output
    // area has to start below the margin.
    d.setMarginTop("0.5 cm");
    d.setHdrColor(0xFF);
    d.setHeader("Uno\r\nDue\r\nTre|");
    d.StartDoc();
    d.Paragraph("corpo");
    EXPECT_GT(d.OutputArea().top(), d.MarginTop());
    EXPECT_EQ(pagetext::find(d, 0, "Uno")->color, 0xFF);
    EXPECT_GT(pagetext::find(d, 0, "corpo")->rect().top(), pagetext::find(d, 0, "Tre")->rect().bottom());
}

TEST(Paragraphs, WrapAlignSpaceAndBreakPages) {
    Document d;
    d.setPaperSize(PaperA5);
    d.StartDoc();
    d.setSpaceBefore("1 cm");
    d.setSpaceAfter("0.5 cm");
    // Read after the spacing is set but before the paragraph, because the space before is added
    // when the paragraph is placed and not when the setting changes.
    const double y0 = d.CurrentY();
    d.Paragraph("Gestore: Acque Lombarde");
    const TextRun* line = pagetext::find(d, 0, "Gestore: Acque Lombarde");
    EXPECT_NEAR(line->rect().top(), y0 + kTwipsPerCm, 1e-6);
    // The last block ends with its text; the space after lies outside it and moves just the
    // current position.
    EXPECT_NEAR(d.CurrentY(), d.LastBlock().bottom() + 0.5 * kTwipsPerCm, 1e-6);

    d.setSpaceBefore(0);
    d.setSpaceAfter(0);
    QString words;
    // Two thousand numbered words overfill an A5 page, and the numbering makes the very last word
    // recognisable on the last page.
    for (int i = 0; i < 2000; ++i) words += QString("parola%1 ").arg(i);
    d.Paragraph(words);
    d.EndDoc();
    ASSERT_GT(d.PageCount(), 1);
    for (int p = 0; p < d.PageCount(); ++p)
        for (const TextRun& r : d.page(p).texts) {
            EXPECT_LE(r.origin.x() + r.width, d.OutputArea().right() + 1e-6);
            EXPECT_LE(r.rect().bottom(), d.OutputArea().bottom() + 1e-6);
        }
    // A run holds a whole wrapped line, so the last word is looked for inside it instead of
    // compared with it.
    EXPECT_TRUE(pagetext::texts(d, d.PageCount() - 1).last().contains("parola1999"));
}

TEST(Geometry, CurrentYMarginsLinesAndLastBlock) {
    Document d;
    d.setMarginLeft("1 cm");
    d.setMarginRight("1 cm");
    d.setMarginTop("0.5 cm");
    d.setMarginBottom("0 cm");
    d.setTextAlign(1);
    d.StartDoc();
    EXPECT_DOUBLE_EQ(d.PageHeight(), 16838);
    EXPECT_DOUBLE_EQ(d.PageWidth(), 11906);
    EXPECT_NEAR(d.OutputArea().left(), kTwipsPerCm, 1e-6);
    EXPECT_NEAR(d.OutputArea().right(), 11906 - kTwipsPerCm, 1e-6);
    EXPECT_NEAR(d.CurrentY(), d.MarginTop(), 1e-6);
    d.AddTable("^+16 cm", "", "Ricevuta");
    const QRectF block = d.LastBlock();
    EXPECT_NEAR(block.width(), 16 * kTwipsPerCm, 1e-6);
    // The side margins are equal, so the centre of the output area is also the centre of the
    // sheet.
    EXPECT_NEAR(block.center().x(), d.PageWidth() / 2, 1e-6);

    // The divider between two bills: a dotted line at half the sheet, then the next bill below it.
    const int pen = d.PenStyle();
    d.setPenStyle(2);
    const double y = d.PageHeight() / 2;
    d.DrawLine(block.left(), y, block.right(), y);
    // With A4 height 16838, y is 8419 and the next bill starts about 283 twips lower, as far from
    // the divider as the first bill is from the top edge.
    d.setCurrentY(y + d.MarginTop());
    d.setPenStyle(pen);
    d.Paragraph("seconda");
    EXPECT_NEAR(pagetext::find(d, 0, "seconda")->rect().top(), y + d.MarginTop(), 1e-6);
    // The paragraph adds no line of its own, so the divider is still the last one. It must keep
    // pen style 2 although the document's pen has been put back since.
    const LineItem& line = d.page(0).lines.back();
    EXPECT_EQ(line.pen.style, 2);
    EXPECT_DOUBLE_EQ(line.line.y1(), y);
    EXPECT_EQ(d.PenStyle(), 0);
    d.setOrientation(Landscape);
    EXPECT_DOUBLE_EQ(d.PageWidth(), 16838);
}

TEST(Lifecycle, InterruptedBuildKeepsItsPagesAndEndDocClosesTheTable) {
    Document d;
    d.StartDoc();
    d.Paragraph("prima");
    d.StartTable();
    d.AddTable("<2 cm", "", "riga");
    EXPECT_EQ(d.PageCount(), 1);
    EXPECT_TRUE(d.IsBuilding());
    // The table is still open here; ending the document must place its waiting row, or "riga"
    // would be missing from the page.
    d.EndDoc();
    EXPECT_FALSE(d.IsBuilding());
    EXPECT_EQ(pagetext::texts(d, 0), QStringList({"prima", "riga"}));
    d.StartDoc();
    EXPECT_EQ(d.PageCount(), 1);
    EXPECT_TRUE(d.page(0).texts.empty()) << "a new document starts empty";
    d.KillDoc();
    EXPECT_EQ(d.PageCount(), 0);
}

TEST(Events, TableBorderEventOnlyOnTheUsersChange) {
    Document d;
    int raised = 0;
    d.setTableBorderHandler([&] {
        ++raised;
        // Runs after the value 1 is stored, so the 4 set here is what remains at the end. Without
        // a guard against nested events this call would recurse.
        d.ChangeTableBorder(4);  // the handler's own change raises nothing more
    });
    d.setTableBorder(3);
    EXPECT_EQ(raised, 0);
    d.ChangeTableBorder(1);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(d.TableBorder(), 4);
}
