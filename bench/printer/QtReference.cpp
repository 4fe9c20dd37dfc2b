/*
 * Builds each report as one HTML string with fixed sample data, lets a QTextDocument parse and lay
 * it out, and prints that to a PDF through a high-resolution QPrinter. Both reports make their
 * figure rows with row() and amount(), but the bills leave the page to the printer while the
 * summary sets its own page size. PdfPages shares no state with them: it counts the pages in the
 * finished file, so it has to run after the report is written. A QGuiApplication must exist first,
 * since the layout needs its fonts and the summary asks for the primary screen.
 */
#include "QtReference.h"

#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QTextDocument>

namespace reference {

namespace {

const QLocale italian(QLocale::Italian, QLocale::Italy);
QString amount(double v) { return italian.toString(v, 'f', 2); }

const char* const kStyle =
    "<style>body{font-family:Arial;font-size:10pt} table{border-collapse:collapse} "
    "td{border:1px solid black;padding:1px 3px} p{margin:0}</style>";

// Cells from boldFrom on are bold (all of them by default, none with -1).
QString row(const QStringList& cells, const QStringList& widths, int boldFrom = -1) {
    QString r = "<tr>";
    for (int i = 0; i < cells.size(); ++i) {
        // 0 makes the whole row bold, 12 in a row of 13 cells only the last, a negative value
        // none.
        const bool bold = boldFrom >= 0 && i >= boldFrom;
        // A single arg() call fills the five markers in one pass, so the percent sign in a width
        // such as 8.21429% is not taken for a marker. widths needs at least as many entries as
        // cells.
        r += QString("<td width=\"%1\" align=\"%2\">%3%4%5</td>")
                 .arg(widths[i], i == 0 ? "left" : "right", bold ? "<b>" : "", cells[i].toHtmlEscaped(), bold ? "</b>" : "");
    }
    return r + "</tr>";
}

// The document comes without a page size, so Qt lays it out for the printer's page. SummaryPdf
// sets its own page and therefore does not use this.
void print(QTextDocument& doc, const QString& path, QPageLayout::Orientation orientation, double marginsMm) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(marginsMm, marginsMm, marginsMm, marginsMm),
                                      QPageLayout::Millimeter));
    doc.print(&printer);
}

}  // namespace

void BillsPdf(int count, const QString& path) {
    QString html = QString("<html><head>") + kStyle + "</head><body>";
    // Each pair of 49 and 64 adds up to 113, the width of one band cell, so a quantity and its
    // cost stand under their band.
    const QStringList bandWidths = {"49", "64", "49", "64", "49", "64", "49", "64", "49", "64"};
    for (int unit = 1; unit <= count; ++unit) {
        // Odd bills after the first open a page: 1 and 2 share the first, 3 starts the second, and
        // 500 bills make 250 pages as long as two fit on one.
        const bool newPage = unit > 1 && unit % 2 == 1;
        html += QString("<table width=\"567\"%1><tr><td width=\"283\"><b>Condominio Aurora<br>Via Roma 12<br>20100 Milano (MI)</b></td>"
                        "<td width=\"283\" align=\"right\"><b>Studio Bianchi<br>Corso Italia 3<br>20122 Milano (MI)</b></td></tr></table>")
                    .arg(newPage ? " style=\"page-break-before:always\"" : "");
        html += "<table width=\"567\"><tr><td align=\"center\" style=\"font-size:14pt\"><b>Bolletta dei consumi dell'acqua</b></td></tr></table>";
        html += "<p align=\"center\">Gestore: Acque Lombarde, Numero utente: 4711, Misuratore: GM-88</p>"
                "<p align=\"center\">Lettura di giugno del 30/06/2024</p>";
        html += QString("<table width=\"567\"><tr><td align=\"center\" style=\"font-size:12pt\"><b>Palazzina A - Scala 1<br>Interno: %1 - Rossi Mario</b></td></tr></table>").arg(unit);
        html += "<p>&nbsp;</p><table width=\"567\"><tr><td align=\"center\">C o n s u m i   p e r   f a s c i a</td></tr></table>";
        html += "<table width=\"567\"><tr><td width=\"113\"><b>Fascia 1 (0,5)</b></td><td width=\"113\"><b>Fascia 2 (0,9)</b></td>"
                "<td width=\"113\"><b>Fascia 3 (1,4)</b></td><td width=\"113\"><b>Fascia 4 (2,1)</b></td><td width=\"113\"><b>Fascia 5 (3)</b></td></tr></table>";
        html += "<table width=\"567\">" + row({"Mc.", "Costo", "Mc.", "Costo", "Mc.", "Costo", "Mc.", "Costo", "Mc.", "Costo"}, bandWidths, 0) +
                row({"10", amount(5), "20", amount(18), "30", amount(42), "5", amount(10.5), "1", amount(3)}, bandWidths) + "</table>";
        html += "<p>&nbsp;</p><table width=\"567\"><tr><td align=\"center\">T o t a l i   d e l l a   R i p a r t i z i o n e</td></tr></table>";
        const QStringList totalWidths = {"142", "142", "142", "142"};
        html += "<table width=\"567\">" + row({"Canoni", "Differenza", "Servizi", "Importo da pagare"}, totalWidths, 0) +
                row({amount(12), amount(1.5), amount(3), amount(95.5 + unit)}, totalWidths) + "</table>";
        html += "<p align=\"center\" style=\"font-size:8pt\">Pagamento entro il 31/07/2024 sul conto del condominio.</p>";
        // The divider follows the upper bill of a page, also when an odd count leaves it alone
        // there.
        if (unit % 2 == 1) html += "<hr style=\"border-style:dotted\">";
    }
    html += "</body></html>";
    QTextDocument doc;
    doc.setHtml(html);
    print(doc, path, QPageLayout::Portrait, 10);
}

void SummaryPdf(int pages, const QString& path) {
    // Our layout: landscape A4, 0.8 cm side and 1.5 cm top and bottom margins,
    // columns of 2.3, 3.7 and eleven times 2 cm filling the 28 cm between the
    // margins, 8-point rows with the bold total last. The document gets that
    // page itself, so Qt adds no margins of its own and the widths are shares of it.
    QStringList widths = {QString::number(2.3 / 28 * 100) + "%", QString::number(3.7 / 28 * 100) + "%"};
    for (int i = 0; i < 11; ++i) widths << QString::number(2.0 / 28 * 100) + "%";
    // The second style block comes later, so its cell padding replaces the one in kStyle while the
    // borders stay.
    QString html = QString("<html><head>") + kStyle + "<style>td{padding:0 2px;font-size:8pt}</style></head><body style=\"font-size:8pt\">";
    html += "<p align=\"center\" style=\"font-size:14pt\"><b>Riepilogo annuale delle ripartizioni dei consumi dell'acqua</b></p>";
    // Qt repeats the rows inside thead on each page the table reaches; the title above is outside
    // it and prints once.
    html += "<table width=\"100%\" cellspacing=\"0\"><thead>";
    html += "<tr><td colspan=\"13\" align=\"center\" style=\"font-size:10pt\"><b>Palazzina A - Scala 1</b></td></tr>";
    html += "<tr><td colspan=\"2\" align=\"center\"><b>Unità immobiliari</b></td><td colspan=\"11\" align=\"center\"><b>R i p a r t i z i o n i</b></td></tr>";
    html += row({"Interno", "Proprietario", "15 gen 2024", "15 feb 2024", "15 mar 2024", "15 apr 2024", "15 mag 2024", "15 giu 2024",
                 "15 lug 2024", "15 ago 2024", "15 set 2024", "15 ott 2024", "Totali"},
                widths, 0);
    html += "</thead>";
    // 41 rows are meant for each page, so 50 pages take 2,050 units.
    for (int unit = 1; unit <= 41 * pages; ++unit) {
        QStringList cells = {QString::number(unit), QString("Proprietario %1").arg(unit)};
        for (int k = 0; k < 10; ++k) cells << amount(unit * 0.37 + k * 11.25);
        cells << amount(unit * 3.7 + 562.5);
        html += row(cells, widths, 12);
    }
    html += "</table></body></html>";
    QTextDocument doc;
    doc.setDocumentMargin(0);
    doc.setHtml(html);
    // The page between the margins, in the document's units (points at the screen's resolution).
    const double perMm = QGuiApplication::primaryScreen()->logicalDotsPerInchY() / 25.4;
    // The 16 and 30 are the left plus right and top plus bottom margins given to the printer
    // below; change them together. At 96 dots per inch the page is about 1062 by 680 units.
    doc.setPageSize(QSizeF((297 - 16) * perMm, (210 - 30) * perMm));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(8, 15, 8, 15), QPageLayout::Millimeter));
    doc.print(&printer);
}

// Returns 0 when the file cannot be opened, which makes the bench's reporter print no ratio.
int PdfPages(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    // Counts page objects, which must stand uncompressed in the file; the lookahead leaves out the
    // /Pages tree nodes.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    // Latin-1 turns each byte into one character, so binary streams cannot upset the decoding.
    return int(QString::fromLatin1(file.readAll()).count(page));
}

}  // namespace reference
