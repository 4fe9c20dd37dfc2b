/*
 * Builds documents in memory and sends them out as RTF, HTML, PDF or print, then reads the written
 * files back and looks for telltale pieces of each format. Most checks compare counts in the file
 * with the page count of the built document, so they hold whatever number of pages the fonts lead
 * to. The printer tests replace the dialog with a callback that changes the printer and answers
 * for the user. Files go to a temporary folder that is removed after each test.
 */
#include "ReportSamples.h"
#include "platform/printer/Document.h"
#include "platform/printer/Error.h"

#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace printer;

namespace {

// A file that cannot be opened reads as empty, so a missing export fails the checks on its
// content.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A listing like the apportionment's: a title, a header row, 120 rows with the
// amount bold, footer with page numbers; breaks pages on its own.
void listing(Document& d) {
    // Orientation, footer and header are set before StartDoc, ahead of any page being laid out.
    d.setOrientation(Landscape);
    // Bars separate the left, centre and right parts; %d becomes the page number.
    d.setFooter("01/02/2024 10:30|nota|%d");
    d.setHeader("Condominio Aurora\r\nVia Roma 1||Studio Bianchi");
    d.StartDoc();
    d.setFontBold(true);
    d.setFontSize(14);
    d.setTextAlign(7);
    d.Paragraph("Ripartizione delle spese dei consumi dell'acqua");
    d.setFontBold(false);
    d.setFontSize(8);
    d.setTextAlign(1);
    d.StartTable();
    // The first call gives the header row and no body. The calls in the loop repeat the same
    // column format with an empty header, and each adds one row to the open table.
    d.AddTable("<1.3 cm|<3 cm|>~1.2 cm|>~2 cm", "Interno|Proprietario|Cons|Da Pagare;", "");
    for (int i = 1; i <= 120; ++i) {
        // Row 120 reads 360 in the third column and 840,00 in the fourth; the export tests look
        // for these two values.
        d.AddTable("<1.3 cm|<3 cm|>~1.2 cm|>~2 cm", "", QString("%1|Unità %1|%2|%3,00| ").arg(i).arg(i * 3).arg(i * 7));
        // TableRows is the number of the row just added, so only the amount in that row turns
        // bold.
        d.TableCell(TableAttr::FontBold, d.TableRows(), 4, d.TableRows(), 4, true);
    }
    d.EndTable();
    d.EndDoc();
}

}  // namespace

TEST(Export, RtfHasEveryRowBoldCellsPageBreaksAndPageNumbers) {
    QTemporaryDir dir;
    Document d;
    listing(d);
    // With a single page the counts of page breaks and repeated headers below would prove little.
    ASSERT_GT(d.PageCount(), 1);
    d.ExportRtf(dir.filePath("r.rtf"));
    const QByteArray rtf = readAll(dir.filePath("r.rtf"));
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.trimmed().endsWith("}"));
    EXPECT_EQ(rtf.count("\\row"), 120 + d.PageCount()) << "the header row is printed again on each page";
    // Breaks stand between pages, so there is one fewer than there are pages.
    EXPECT_EQ(rtf.count("\\page\\par"), d.PageCount() - 1);
    EXPECT_TRUE(rtf.contains("{\\header"));
    EXPECT_TRUE(rtf.contains("{\\field{\\*\\fldinst PAGE}"));
    // RTF writes a character outside ASCII as its decimal code, 224 for à, followed by a question
    // mark for readers without Unicode.
    EXPECT_TRUE(rtf.contains("Unit\\u224?"));
    EXPECT_TRUE(rtf.contains("\\b\\cf1 840,00}\\cell")) << rtf.right(600).constData();
    EXPECT_TRUE(rtf.contains("\\cellx"));
    // Every RTF group must be closed; the texts of this listing hold no braces that would upset
    // the count.
    EXPECT_EQ(rtf.count('{'), rtf.count('}'));
}

TEST(Export, HtmlHasOnePageBlockPerPageWithItsNumber) {
    QTemporaryDir dir;
    Document d;
    listing(d);
    d.ExportHtml(dir.filePath("r.htm"));
    const QString html = QString::fromUtf8(readAll(dir.filePath("r.htm")));
    EXPECT_EQ(html.count("<div class=\"page\">"), d.PageCount());
    EXPECT_EQ(html.count("<tr style="), 120 + d.PageCount());
    EXPECT_TRUE(html.contains("Unità 120"));
    EXPECT_TRUE(html.contains(QString(">%1</td>").arg(d.PageCount())));
    EXPECT_TRUE(html.contains(QRegularExpression("<td style=\"[^\"]*font-weight:bold;[^\"]*\">840,00</td>")));
    // The quantity of the same row keeps its normal weight, so the bold set on column 4 did not
    // spread to its neighbour.
    EXPECT_TRUE(html.contains(QRegularExpression("<td style=\"[^\"]*font-weight:normal;[^\"]*\">360</td>")));
    EXPECT_TRUE(html.contains("Condominio Aurora<br>Via Roma 1"));
}

TEST(Export, EndDocWritesTheExportFileInItsFormat) {
    QTemporaryDir dir;
    // The last case sets no format for a name ending in .rtf, and still gets RTF.
    const struct {
        const char* name;
        int format;
        const char* start;
    } cases[] = {{"a.rtf", FormatRtf, "{\\rtf1"}, {"a.htm", FormatHtml, "<!DOCTYPE html>"}, {"a.pdf", FormatPdf, "%PDF"}, {"b.rtf", FormatNone, "{\\rtf1"}};
    for (const auto& c : cases) {
        Document d;
        d.setExportFile(dir.filePath(c.name));
        d.setExportFormat(c.format);
        d.StartDoc();
        d.Paragraph("testo");
        d.EndDoc();
        EXPECT_TRUE(readAll(dir.filePath(c.name)).startsWith(c.start)) << c.name;
    }
    Document d;
    d.setExportFile(dir.filePath("missing/folder/x.rtf"));
    d.StartDoc();
    EXPECT_THROW(d.EndDoc(), platform::RunTimeError) << "a file that cannot be written is reported, not ignored";
    // The failed export must also end the building state, or the document would seem unfinished
    // after the error.
    EXPECT_FALSE(d.IsBuilding());
}

TEST(Export, PdfAndPrinterOutputOnePagePerBuiltPage) {
    QTemporaryDir dir;
    Document d;
    listing(d);
    d.SavePdf(dir.filePath("r.pdf"));
    const QByteArray pdf = readAll(dir.filePath("r.pdf"));
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    // The name may be followed by a line end, a space or the end of the dictionary. Including that
    // next character keeps the page tree's "/Type /Pages" out of the count.
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page>>") + pdf.count("/Type /Page "), d.PageCount());

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("p.pdf"));
    ASSERT_TRUE(d.PrintTo(printer));
    EXPECT_TRUE(readAll(dir.filePath("p.pdf")).startsWith("%PDF"));
}

TEST(Export, PrinterDialogsGoThroughTheCallback) {
    Document d;
    std::vector<PrinterDialogKind> asked;
    // The callback's result stands for the user's answer: false cancels, true accepts whatever it
    // has set on the printer.
    d.setPrinterDialog([&](QPrinter& printer, PrinterDialogKind kind) {
        asked.push_back(kind);
        if (kind == PrinterDialogKind::Printer) return false;  // the user cancels
        QPageLayout layout = printer.pageLayout();
        layout.setOrientation(QPageLayout::Landscape);
        // The layout is in points and the document in twips, 20 to a point: 36 becomes 720 and 18
        // becomes 360.
        layout.setMargins(QMarginsF(36, 18, 36, 18));
        printer.setPageLayout(layout);
        return true;
    });
    d.StartDoc();
    d.Paragraph("x");
    d.EndDoc();
    EXPECT_FALSE(d.PrintDoc(true));
    EXPECT_TRUE(d.PrintDialog(int(PrinterDialogKind::PageSetup)));
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], PrinterDialogKind::Printer);
    EXPECT_EQ(asked[1], PrinterDialogKind::PageSetup);
    EXPECT_EQ(d.Orientation(), Landscape);
    EXPECT_NEAR(d.MarginLeft(), 720, 1);
    EXPECT_NEAR(d.MarginTop(), 360, 1);
}

// "Imposta stampante" choosing a PDF file, then "Stampa" without a dialog:
// the pages go to that file, and the next dialog starts from it.
TEST(Export, APdfFileChosenInThePrinterDialogIsWhereTheNextPrintGoes) {
    QTemporaryDir dir;
    const QString chosen = dir.filePath("scelto.pdf");
    Document d;
    QString offered;
    d.setPrinterDialog([&](QPrinter& printer, PrinterDialogKind) {
        // Noted before the name is overwritten, so on the second dialog it tells what the document
        // itself proposed.
        offered = printer.outputFileName();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(chosen);
        return true;
    });
    d.StartDoc();
    d.Paragraph("x");
    d.EndDoc();
    ASSERT_TRUE(d.PrintDialog(int(PrinterDialogKind::Printer)));
    // No dialog is shown here, so the file name can only come from the settings accepted before.
    ASSERT_TRUE(d.PrintDoc(false));
    EXPECT_TRUE(readAll(chosen).startsWith("%PDF"));
    ASSERT_TRUE(d.PrintDialog(int(PrinterDialogKind::Printer)));
    EXPECT_EQ(offered, chosen);
}

// Two bills to a sheet: the second starts at half the sheet, below the dotted
// divider; the exports keep that place.
TEST(Export, BillsKeepTheSecondBillAtHalfTheSheet) {
    QTemporaryDir dir;
    Document d;
    samples::Bills(d, 3);
    ASSERT_EQ(d.PageCount(), 2);
    // Three bills at two to a sheet fill one page and half of another; both pages carry the
    // divider.
    const double half = d.PageHeight() / 2;
    for (int p = 0; p < 2; ++p) {
        std::vector<double> dotted;
        for (const LineItem& l : d.page(p).lines)
            if (l.pen.style == 2) dotted.push_back(l.line.y1());
        // The whole list is compared, so a second dotted line or one slightly off the middle would
        // fail.
        EXPECT_EQ(dotted, std::vector<double>{half}) << "one divider at half the sheet on page " << p + 1;
    }
    int bills = 0;
    for (const TextRun& r : d.page(0).texts)
        if (r.text == "Bolletta dei consumi dell'acqua") {
            // The first title lies above the middle, and the second starts more than a top margin
            // below it.
            EXPECT_TRUE(r.rect().top() < half || r.rect().top() > half + d.MarginTop()) << r.rect().top();
            ++bills;
        }
    EXPECT_EQ(bills, 2);

    d.ExportRtf(dir.filePath("b.rtf"));
    const QByteArray rtf = readAll(dir.filePath("b.rtf"));
    EXPECT_GE(rtf.count("\\slmult0"), 2) << "space down to the divider and on to the second bill";
    EXPECT_EQ(rtf.count("\\brdrb\\brdrdot"), 2);

    d.ExportHtml(dir.filePath("b.htm"));
    const QString html = QString::fromUtf8(readAll(dir.filePath("b.htm")));
    // The page position is in twips, while the HTML gives centimetres with three decimals. The
    // text must be formatted alike to match, and its dot escaped for the pattern.
    const QString halfCm = QString::number(half / kTwipsPerCm, 'f', 3) + "cm";
    EXPECT_EQ(html.count(QRegularExpression("top:" + QRegularExpression::escape(halfCm) + ";[^\"]*border-top:[^\"]*dotted")), 2);
}
