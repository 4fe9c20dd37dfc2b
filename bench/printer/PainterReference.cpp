/*
 * Draws sample water bills onto a PDF, two to a sheet, for units numbered from 1 to the count
 * asked. Each bill starts at the height the placing code has set and works downwards, as every row
 * and paragraph moves the sheet's y on by its own height. The order of the calls is therefore the
 * order on paper. Only the unit number and the amount due differ between bills.
 */
#include "PainterReference.h"

#include "PainterSheet.h"

#include <QLocale>

namespace reference {

namespace {

const QLocale italian(QLocale::Italian, QLocale::Italy);
// Two decimals after a comma: 10.5 becomes "10,50".
QString amount(double v) { return italian.toString(v, 'f', 2); }

void bill(Sheet& s, int unit) {
    const double left = s.tableLeft;
    s.row(left, {7.5, 7.5},
          {QStringLiteral("Condominio Aurora\nVia Roma 12\n20100 Milano (MI)"),
           QStringLiteral("Studio Bianchi\nCorso Italia 3\n20122 Milano (MI)")},
          {Qt::AlignLeft}, {&s.bold10}, Frame::Below);
    s.row(left, {15}, {QStringLiteral("Bolletta dei consumi dell'acqua")}, {Qt::AlignHCenter}, {&s.bold14},
          Frame::Below);
    s.paragraph(QStringLiteral("Gestore: Acque Lombarde, Numero utente: 4711, Misuratore: GM-88"), s.normal10, 0);
    s.paragraph(QStringLiteral("Lettura di giugno del 30/06/2024"), s.normal10, 0.1);
    s.row(left, {15}, {QStringLiteral("Palazzina A - Scala 1\nInterno: %1 - Rossi Mario").arg(unit)},
          {Qt::AlignHCenter}, {&s.bold12}, Frame::All);
    s.paragraph(QStringLiteral(" "), s.normal10, 0.2);
    s.row(left, {15}, {QStringLiteral("C o n s u m i   p e r   f a s c i a")}, {Qt::AlignHCenter}, {&s.normal10},
          Frame::All);
    s.row(left, {3, 3, 3, 3, 3},
          {QStringLiteral("Fascia 1 (0,5)"), QStringLiteral("Fascia 2 (0,9)"), QStringLiteral("Fascia 3 (1,4)"),
           QStringLiteral("Fascia 4 (2,1)"), QStringLiteral("Fascia 5 (3)")},
          {Qt::AlignHCenter}, {&s.bold10}, Frame::All);
    // Five pairs of 1.3 + 1.7 = 3 cm, so that each quantity and cost sit under their 3 cm heading;
    // all rows add up to 15 cm.
    const std::vector<double> bands = {1.3, 1.7, 1.3, 1.7, 1.3, 1.7, 1.3, 1.7, 1.3, 1.7};
    s.row(left, bands, {"Mc.", "Costo", "Mc.", "Costo", "Mc.", "Costo", "Mc.", "Costo", "Mc.", "Costo"},
          {Qt::AlignRight}, {&s.bold10}, Frame::All);
    s.row(left, bands, {"10", amount(5), "20", amount(18), "30", amount(42), "5", amount(10.5), "1", amount(3)},
          {Qt::AlignRight}, {&s.normal10}, Frame::All);
    s.paragraph(QStringLiteral(" "), s.normal10, 0.2);
    s.row(left, {15}, {QStringLiteral("T o t a l i   d e l l a   R i p a r t i z i o n e")}, {Qt::AlignHCenter},
          {&s.normal10}, Frame::All);
    const std::vector<double> totals = {3.75, 3.75, 3.75, 3.75};
    s.row(left, totals, {"Canoni", "Differenza", "Servizi", "Importo da pagare"}, {Qt::AlignRight}, {&s.bold10},
          Frame::All);
    // Unit 1 owes "96,50". Four faces are listed because only the last cell is bold.
    s.row(left, totals, {amount(12), amount(1.5), amount(3), amount(95.5 + unit)}, {Qt::AlignRight},
          {&s.normal10, &s.normal10, &s.normal10, &s.bold10}, Frame::All);
    s.row(left, {15}, {QStringLiteral("Pagamento entro il 31/07/2024 sul conto del condominio.")}, {Qt::AlignHCenter},
          {&s.normal8}, Frame::None);
}

}  // namespace

int BillsPainterPdf(int count, const QString& path) {
    QPdfWriter writer(path);
    // Comes before the Sheet, whose constructor measures its fonts on the writer and begins
    // painting.
    SetUpSheets(writer);
    Sheet sheet(writer);
    TwoToASheet bills(sheet);
    // Five bills take 3 pages, with new ones before the third and fifth. A count of 0 still
    // returns 1, the page the writer starts with.
    for (int unit = 1; unit <= count; ++unit) bills.place(false, [&] { bill(sheet, unit); });
    return bills.pages();
}

}  // namespace reference
