/*
 * Fills a document given by the caller with one of three sample reports: a long landscape listing,
 * payment slips two to a sheet, or a wide yearly summary. Each sets up the page, calls StartDoc,
 * adds titles and tables and finishes with EndDoc, using figures computed from the row number so
 * that the output is the same on every run. Listing and Summary collect their long table first and
 * let EndTable spread it over the pages, with a new-page handler that prints the headings again.
 * The helpers change the document's current font, spacing and border, so their order matters.
 */
#include "ReportSamples.h"

#include <QLocale>

using printer::Document;
using printer::TableAttr;

namespace samples {

namespace {

// A fixed locale keeps the output independent of the machine's settings; 95.5 prints as "95,50".
const QLocale italian(QLocale::Italian, QLocale::Italy);

QString amount(double v) { return italian.toString(v, 'f', 2); }
QString count(int v) { return italian.toString(v); }

const char* const kCondominio = "Condominio Aurora\r\nVia Roma 12\r\n20100 Milano (MI)";
const char* const kAmministratore = "Studio Bianchi\r\nCorso Italia 3\r\n20122 Milano (MI)";

// Sets everything it depends on for font and spacing, because the new-page handler can call it in
// whatever state the body left. It ends with a bold font, so listingBody has to follow before any
// rows are placed.
void listingHeading(Document& d) {
    d.setFontBold(true);
    d.setFontItalic(false);
    d.setFontSize(10);
    d.setSpaceBefore("0.1 cm");
    d.setSpaceAfter("0.1 cm");
    d.setTextAlign(1);
    d.AddTable("^+18.8 cm", "", "Palazzina A - Scala 1");
    d.setFontSize(8);
    d.setSpaceBefore(0);
    d.setSpaceAfter(0);
    // The groups match the columns below them: 1.3 + 3 = 4.3, three times 1.2 = 3.6, 0.9 + 1.3 =
    // 2.2 twice, and 3 * 1.5 + 2 = 6.5, in all the 18.8 cm of the title. A changed width has to be
    // changed in all three tables.
    d.AddTable("^+4.3 cm|^+3.6 cm|^+2.2 cm|^+2.2 cm|^+6.5 cm", "",
               "Unità immobiliari|Letture|Fascia 1 (0,5)|Fascia 2 (0,9)|I M P O R T I;");
    d.AddTable("<1.3 cm|<3 cm|>~1.2 cm|>~1.2 cm|>~1.2 cm|>~0.9 cm|>~1.3 cm|>~0.9 cm|>~1.3 cm|>~1.5 cm|>~1.5 cm|>~1.5 cm|>~2 cm", "",
               "Interno|Proprietario|Prec|Att.|Cons|Mc.|Costo|Mc.|Costo|Canoni|Differ.|Servizi|Da Pagare;");
}

void listingBody(Document& d) {
    d.setFontBold(false);
    d.setFontItalic(false);
    d.setFontUnderline(false);
    d.setFontSize(8);
    d.setTableBorder(7);
}

// The same widths as the last heading table; the two must stay equal or the body no longer lines
// up with its headings.
const QString kListingFormat =
    "<1.3 cm|<3 cm|>~1.2 cm|>~1.2 cm|>~1.2 cm|>~0.9 cm|>~1.3 cm|>~0.9 cm|>~1.3 cm|>~1.5 cm|>~1.5 cm|>~1.5 cm|>~2 cm";

}  // namespace

void Listing(Document& d, int rows) {
    bool ending = false;
    // Holds references to a local flag and to the document, so it must not outlive this function;
    // it is taken off at the end.
    d.setNewPageHandler([&] {
        if (!ending) return;
        listingHeading(d);
        listingBody(d);
    });
    d.setPaperSize(printer::PaperA4);
    d.setOrientation(printer::Landscape);
    d.setMarginLeft("0.8 cm");
    d.setMarginRight("0.8 cm");
    d.setMarginTop("1.5 cm");
    d.setMarginBottom("1.5 cm");
    d.setPageBorder(3);
    d.setFontName("Arial");
    d.setHdrFontName("Arial");
    d.setHdrFontSize(10);
    d.setHdrFontBold(true);
    d.setHeader(QString(kCondominio) + "||" + kAmministratore);
    d.setFooter("01/02/2024 10:30|Nota di prova|%d");
    d.StartDoc();

    d.setFontBold(true);
    d.setFontSize(14);
    // Paragraphs are centred with this code, as with 1, since 7 leaves 1 when divided by 3.
    d.setTextAlign(7);
    d.setSpaceBefore(0);
    d.Paragraph("Ripartizione delle spese dei consumi dell'acqua");
    d.setFontBold(false);
    d.setFontSize(12);
    d.setSpaceBefore("0.2 cm");
    d.Paragraph("Gestore: Acque Lombarde, Numero utente: 4711, Misuratore: GM-88, Ubicato in Cortile");
    d.setFontBold(true);
    d.setSpaceBefore("0 cm");
    d.setSpaceAfter("0.2 cm");
    d.Paragraph("Lettura di giugno del 30/06/2024");

    listingHeading(d);
    listingBody(d);
    d.StartTable();
    double total = 0;
    for (int i = 1; i <= rows; ++i) {
        // Row 1 owes 41.37 and row 2 owes 42.74; the sum goes into both total rows.
        const double due = 40 + i * 1.37;
        total += due;
        // The first two arg calls fill %1 and %2, then the eleven strings of the last call fill %3
        // to %13. The blank fourteenth cell has no column and is ignored.
        d.AddTable(kListingFormat, "",
                   QString("%1|%2|%3|%4|%5|%6|%7|%8|%9|%10|%11|%12|%13| ")
                       .arg(i)
                       .arg(QString("Proprietario numero %1").arg(i))
                       .arg(count(1000 + i * 7), count(1000 + i * 9), count(i * 2), count(i), amount(i * 0.5), count(i),
                            amount(i * 0.9), amount(12), amount(1.5), amount(3), amount(due)));
        // The row just added is the last one, so this makes its amount due bold.
        d.TableCell(TableAttr::FontBold, d.TableRows(), d.TableCols(), d.TableRows(), d.TableCols(), true);
    }
    d.AddTable(kListingFormat, "", QString("|TOTALI PARZIALI|||%1|||||%2|%3|%4|%5| ").arg(count(rows * rows), amount(12 * rows), amount(1.5 * rows), amount(3 * rows), amount(total)));
    d.TableCell(TableAttr::FontBold, d.TableRows(), 1, d.TableRows(), d.TableCols(), true);
    d.AddTable(kListingFormat, "", QString("|TOTALI GENERALI|||%1|||||%2|%3|%4|%5| ").arg(count(rows * rows), amount(12 * rows), amount(1.5 * rows), amount(3 * rows), amount(total)));
    d.TableCell(TableAttr::FontBold, d.TableRows(), 1, d.TableRows(), d.TableCols(), true);
    // Applied once all rows exist and before the table is closed, so it covers the number and name
    // columns of every row, totals included.
    d.TableCell(TableAttr::ShrinkToFit, 1, 1, d.TableRows(), 2, true);
    // The rows are spread over pages inside EndTable, so the headings are switched on for just
    // this call. Breaks at other times would otherwise print them too.
    ending = true;
    d.EndTable();
    ending = false;
    d.EndDoc();
    // Removes the handler before the flag it refers to goes out of scope.
    d.setNewPageHandler({});
}

namespace {

// The text goes through AddTable, so a bar or semicolon in it would split it into cells or rows.
void centredLine(Document& d, const QString& text) { d.AddTable("^+15 cm", "", text); }

// The counter belongs to the caller and tells which half of the sheet the bill takes. All fonts,
// spacing and borders are set anew, because the previous bill leaves small type and no border
// behind.
void bill(Document& d, int unit, bool first, int& onPage) {
    // Starting from 2, bill 1 raises the counter to 3 and resets it to 1 without a break, as
    // StartDoc has already opened the page. Bill 2 takes the lower half, and bill 3 resets it
    // again and starts a new page.
    if (++onPage > 2) {
        onPage = 1;
        if (!first) d.NewPage();
    }
    d.setFontBold(true);
    d.setFontSize(10);
    d.setSpaceBefore(0);
    d.setSpaceAfter(0);
    d.setTextAlign(1);
    d.setTableBorder(1);
    d.AddTable("<+7.5 cm|>+7.5 cm", "", QString(kCondominio) + "|" + kAmministratore);
    d.setFontSize(14);
    centredLine(d, "Bolletta dei consumi dell'acqua");
    d.setFontSize(10);
    d.setFontBold(false);
    d.Paragraph("Gestore: Acque Lombarde, Numero utente: 4711, Misuratore: GM-88");
    d.setSpaceBefore("0.1 cm");
    d.setSpaceAfter("0.1 cm");
    d.Paragraph("Lettura di giugno del 30/06/2024");
    d.setFontBold(true);
    d.setFontSize(12);
    d.setSpaceBefore(0);
    d.setSpaceAfter(0);
    d.setTableBorder(7);
    centredLine(d, QString("Palazzina A - Scala 1\r\nInterno: %1 - Rossi Mario").arg(unit));

    d.setFontBold(false);
    d.setFontSize(10);
    d.setSpaceBefore("0.2 cm");
    d.setSpaceAfter("0.2 cm");
    // A single blank makes an otherwise empty paragraph, which separates the blocks by its line
    // height and spacing.
    d.Paragraph(" ");
    centredLine(d, "C o n s u m i   p e r   f a s c i a");
    d.setFontBold(true);
    d.setSpaceBefore(0);
    d.setSpaceAfter(0);
    d.AddTable("^+3.0 cm|^+3.0 cm|^+3.0 cm|^+3.0 cm|^+3.0 cm", "",
               "Fascia 1 (0,5)|Fascia 2 (0,9)|Fascia 3 (1,4)|Fascia 4 (2,1)|Fascia 5 (3)");
    d.setFontBold(false);
    // Each pair of 1.3 and 1.7 cm fills one 3 cm band heading above it, five pairs making the 15
    // cm used throughout the bill.
    const QString bands = ">~1.3 cm|>~1.7 cm|>~1.3 cm|>~1.7 cm|>~1.3 cm|>~1.7 cm|>~1.3 cm|>~1.7 cm|>~1.3 cm|>~1.7 cm";
    d.StartTable();
    d.AddTable(bands, "Mc.|Costo|Mc.|Costo|Mc.|Costo|Mc.|Costo|Mc.|Costo;", "");
    d.TableCell(TableAttr::FontBold, 0, 1, 0, d.TableCols(), true);
    // Each cost is the quantity times the rate in the band heading: 10 * 0.5 = 5, 20 * 0.9 = 18,
    // 30 * 1.4 = 42, 5 * 2.1 = 10.5 and 1 * 3 = 3.
    d.AddTable(bands, "", QString("10|%1|20|%2|30|%3|5|%4|1|%5").arg(amount(5), amount(18), amount(42), amount(10.5), amount(3)));
    d.EndTable();

    d.setSpaceBefore("0.2 cm");
    d.setSpaceAfter("0.2 cm");
    d.Paragraph(" ");
    centredLine(d, "T o t a l i   d e l l a   R i p a r t i z i o n e");
    d.setSpaceBefore(0);
    d.setSpaceAfter(0);
    const QString totals = ">+3.75 cm|>+3.75 cm|>+3.75 cm|>+3.75 cm";
    d.StartTable();
    d.AddTable(totals, "Canoni|Differenza|Servizi|Importo da pagare;", "");
    d.TableCell(TableAttr::FontBold, 0, 1, 0, d.TableCols(), true);
    d.AddTable(totals, "", QString("%1|%2|%3|%4| ").arg(amount(12), amount(1.5), amount(3), amount(95.5 + unit)));
    d.TableCell(TableAttr::FontBold, d.TableRows(), d.TableCols(), d.TableRows(), d.TableCols(), true);
    d.EndTable();

    d.setFontSize(8);
    d.setTextAlign(1);
    d.setTableBorder(0);
    centredLine(d, "Pagamento entro il 31/07/2024 sul conto del condominio.");

    // True for the upper bill alone. The divider goes at half the A4 height, 8419 twips, and the
    // next bill starts one top margin below it. An odd last bill gets the divider as well.
    if (onPage < 2) {
        const int pen = d.PenStyle();
        d.setPenStyle(2);
        const double y = d.PageHeight() / 2 * onPage;
        d.DrawLine(d.OutputArea().left(), y, d.OutputArea().right(), y);
        d.setCurrentY(y + d.MarginTop());
        // Puts back the pen in use before, so that the dotted style does not carry over into later
        // lines.
        d.setPenStyle(pen);
    }
}

}  // namespace

void Bills(Document& d, int n) {
    d.setPaperSize(printer::PaperA4);
    d.setOrientation(printer::Portrait);
    d.setMarginLeft("1 cm");
    d.setMarginRight("1 cm");
    d.setMarginTop("0.5 cm");
    d.setMarginBottom("0 cm");
    d.setPageBorder(0);
    d.setHeader("");
    d.setFooter("");
    d.setFontName("Arial");
    d.StartDoc();
    // Pretends that a sheet is full, which makes the first bill reset the counter to 1.
    int onPage = 2;
    for (int i = 1; i <= n; ++i) bill(d, i, i == 1, onPage);
    d.EndDoc();
}

namespace {

// Adds up to 2.3 + 3.7 + 11 * 2 = 28 cm, the width of the title table; the 6 and 22 cm groups
// cover the first two columns and the other eleven.
const QString kSummaryFormat = "<2.3 cm|<3.7 cm|>~2 cm|>~2 cm|>~2 cm|>~2 cm|>~2 cm|>~2 cm|>~2 cm|>~2 cm|>~2 cm|>~2 cm|>~2 cm";

// Unlike the listing's heading, this one also sets the body's font weight and border at the end,
// so rows can follow directly.
void summaryHeading(Document& d) {
    d.setFontBold(true);
    d.setFontSize(10);
    d.setTextAlign(1);
    d.AddTable("^+28 cm", "", "Palazzina A - Scala 1");
    d.setFontSize(8);
    d.AddTable("^+6 cm|^+22 cm", "", "Unità immobiliari|R i p a r t i z i o n i;");
    d.AddTable(kSummaryFormat, "",
               "Interno|Proprietario|15 gen 2024|15 feb 2024|15 mar 2024|15 apr 2024|15 mag 2024|15 giu 2024|"
               "15 lug 2024|15 ago 2024|15 set 2024|15 ott 2024|Totali;");
    d.setFontBold(false);
    d.setTableBorder(7);
}

}  // namespace

void Summary(Document& d, int pages) {
    bool ending = false;
    d.setNewPageHandler([&] {
        if (ending) summaryHeading(d);
    });
    d.setPaperSize(printer::PaperA4);
    d.setOrientation(printer::Landscape);
    d.setMarginLeft("0.8 cm");
    d.setMarginRight("0.8 cm");
    d.setMarginTop("1.5 cm");
    d.setMarginBottom("1.5 cm");
    d.setHeader(QString(kCondominio) + "||" + kAmministratore);
    d.setFooter("01/02/2024 10:30||%d");
    d.StartDoc();
    d.setFontBold(true);
    d.setFontSize(14);
    d.setTextAlign(7);
    d.Paragraph("Riepilogo annuale delle ripartizioni dei consumi dell'acqua");
    summaryHeading(d);
    d.StartTable();
    // The pages argument sets the number of rows, 41 for each; the real page count comes from the
    // layout.
    for (int unit = 1; unit <= 41 * pages; ++unit) {
        QString row = QString("%1|Proprietario %1").arg(unit);
        // Ten month columns: unit 1 with k = 2 gives 0.37 + 22.5 = 22.87. With number, name and
        // total they make the 13 cells of the format.
        for (int k = 0; k < 10; ++k) row += "|" + amount(unit * 0.37 + k * 11.25);
        row += "|" + amount(unit * 3.7 + 562.5) + "| ";
        d.AddTable(kSummaryFormat, "", row);
        d.TableCell(TableAttr::FontBold, d.TableRows(), d.TableCols(), d.TableRows(), d.TableCols(), true);
    }
    ending = true;
    d.EndTable();
    ending = false;
    d.EndDoc();
    // The handler refers to the local flag, so it must be gone before the function returns and the
    // document is used again.
    d.setNewPageHandler({});
}

}  // namespace samples
