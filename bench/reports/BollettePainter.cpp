/*
 * Draws the bills of an already computed reading into a PDF, one for each selected unit of the
 * staircases marked for printing. ReadingBillsPdf walks the staircases and their meters and hands
 * each bill to the two-to-a-sheet placer as a callback, which draws heading, meters, bands and
 * totals in that order. The drawing helpers share one Sheet and give it only left edges and
 * widths, so the order of their calls is the order on the page. Figures are formatted here, not
 * computed.
 */
#include "BollettePainter.h"

#include "printer/PainterSheet.h"

#include <QLocale>

namespace reference {

namespace {

using namespace reports::engine;

// Fixed to Italy so that the bills do not follow the machine's locale: a comma before the
// decimals, a point between thousands.
const QLocale kItalian(QLocale::Italian, QLocale::Italy);

// Readings "#,##0", amounts "#,##0.00", band quantities and prices as plain numbers.
QString figure(double v) { return kItalian.toString(v, 'f', 0); }
// Two decimals even for whole amounts: 30 gives "30,00" and 12345.6 gives "12.345,60".
QString amount(double v) { return kItalian.toString(v, 'f', 2); }
QString number(double v) {
    // Built once, at the first call, when kItalian already exists; a copy is needed because amount
    // and figure must keep their group separators.
    static const QLocale plain = [] {
        QLocale l = kItalian;
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        return l;
    }();
    return plain.toString(v, 'g', 15);
}

constexpr Qt::Alignment kLeft = Qt::AlignLeft;
constexpr Qt::Alignment kCentre = Qt::AlignHCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight;

// A table of the given width centred between the margins.
double leftOf(const Sheet& s, double widthCm) { return s.marginLeft + (s.bodyWidth - widthCm * kPerCm) / 2; }

// A blank line, then the section's spaced-out title over the width.
void section(Sheet& s, const QString& title, double widthCm, Frame frame) {
    s.paragraph(QStringLiteral(" "), s.normal10, 0.2);
    s.row(leftOf(s, widthCm), {widthCm}, {title}, {kCentre}, {&s.normal10}, frame);
}

// The address and title rows keep Frame::Below whatever the border setting; only the row of the
// staircase and unit follows the frame passed in.
void head(Sheet& s, const BillHeading& h, const QString& staircase, const RipMisuratore& unit, Frame frame) {
    s.row(leftOf(s, 15), {7.5, 7.5}, {h.condominio, h.amministratore}, {kLeft, kRight}, {&s.bold10}, Frame::Below);
    s.row(leftOf(s, 15), {15}, {QStringLiteral("Bolletta dei consumi dell'acqua")}, {kCentre}, {&s.bold14},
          Frame::Below);
    s.paragraph(h.gestore, s.normal10, 0);
    s.paragraph(h.lettura, s.normal10, 0.1);
    s.row(leftOf(s, 15), {15},
          {staircase + QStringLiteral("\nInterno: ") + unit.Interno.trimmed() + QStringLiteral(" - ") +
           unit.Proprietario.trimmed()},
          {kCentre}, {&s.bold12}, frame);
}

// Every meter of the unit whose first meter is row k, only the first with its place and serial number.
void meters(Sheet& s, const RipScala& staircase, std::size_t k, Frame frame) {
    section(s, QStringLiteral("L e t t u r a   d e i   m i s u r a t o r i"), 15, frame);
    const double left = leftOf(s, 15);
    s.row(left, {8.1, 6.9}, {QStringLiteral(" "), QStringLiteral("Lettura")}, {kCentre}, {&s.bold10}, frame);
    const std::vector<double> widths = {5, 3.1, 2.3, 2.3, 2.3};
    // Fewer alignments than columns are given here, as in other rows, so row has to accept lists
    // shorter than the widths.
    const std::vector<Qt::Alignment> aligns = {kLeft, kLeft, kRight};
    s.row(left, widths,
          {QStringLiteral("Ubicazione"), QStringLiteral("Matricola"), QStringLiteral("Precedente"),
           QStringLiteral("Attuale"), QStringLiteral("Consumo")},
          aligns, {&s.bold10}, frame);
    const RipMisuratore& first = staircase.Misuratori[k];
    // Relies on the meters of a unit standing next to each other: the loop stops at the first one
    // of another unit, and a meter stored further on would be missing from the bill.
    for (std::size_t i = k; i < staircase.Misuratori.size(); ++i) {
        const RipMisuratore& meter = staircase.Misuratori[i];
        if (meter.IdUnitaImmobiliare != first.IdUnitaImmobiliare) break;
        s.row(
            left, widths,
            {i == k ? meter.Ambiente : QString(), i == k ? meter.Matricola : QString(), figure(meter.LetturaPrecedente),
             meter.Letto ? figure(meter.LetturaAttuale) : QStringLiteral("-"), figure(meter.Consumo)},
            aligns, {&s.normal10}, frame);
    }
}

// The unit's bands are read by the index of the reading's bands, so unit.Fasce must have the same
// order and at least as many entries.
void bands(Sheet& s, const std::vector<FasciaCongelata>& frozen, const RipMisuratore& unit, Frame frame) {
    const double width = 3.0 * double(frozen.size());
    section(s, QStringLiteral("C o n s u m i   p e r   f a s c i a"), width, frame);
    std::vector<double> groups, columns;
    QStringList captions, headers, cells;
    for (std::size_t b = 0; b < frozen.size(); ++b) {
        groups.push_back(3.0);
        // Quantity and cost share the 3 cm of their band's caption (1.3 + 1.7), which keeps the
        // two grids aligned; three bands make a table of 9 cm.
        columns.insert(columns.end(), {1.3, 1.7});
        captions << frozen[b].Fascia + QStringLiteral(" (") + number(frozen[b].CostoFascia) + u')';
        headers << QStringLiteral("Mc.") << QStringLiteral("Costo");
        cells << number(unit.Fasce[b].Quantita) << amount(unit.Fasce[b].ImportoFascia);
    }
    const double left = leftOf(s, width);
    s.row(left, groups, captions, {kCentre}, {&s.bold10}, frame);
    s.row(left, columns, headers, {kRight}, {&s.bold10}, frame);
    s.row(left, columns, cells, {kRight}, {&s.normal10}, frame);
}

// Without a split of the difference its column is left out.
void totals(Sheet& s, bool difference, const RipMisuratore& unit, const QString& note, Frame frame) {
    section(s, QStringLiteral("T o t a l i   d e l l a   R i p a r t i z i o n e"), 15, frame);
    QStringList headers{QStringLiteral("Canoni")}, cells{amount(unit.ImportoCanoni)};
    if (difference) {
        headers << QStringLiteral("Differenza");
        cells << amount(unit.Differenza);
    }
    headers << QStringLiteral("Servizi") << QStringLiteral("Importo da pagare");
    cells << amount(unit.Servizi) << amount(unit.DaPagare);
    // The columns always fill 15 cm: 3.75 each with the difference, 5 each without it.
    const std::vector<double> widths(std::size_t(headers.size()), 15.0 / double(headers.size()));
    std::vector<const Face*> faces(widths.size(), &s.normal10);
    // Only the amount to pay, the last cell, is set in bold, so that column has to stay last.
    faces.back() = &s.bold10;
    s.row(leftOf(s, 15), widths, headers, {kRight}, {&s.bold10}, frame);
    s.row(leftOf(s, 15), widths, cells, {kRight}, faces, frame);
    if (!note.isEmpty()) s.row(leftOf(s, 15), {15}, {note}, {kCentre}, {&s.normal8}, Frame::None);
}

}  // namespace

int ReadingBillsPdf(const Calcolo& reading, const BillHeading& heading, const QString& path) {
    QPdfWriter writer(path);
    SetUpSheets(writer);
    Sheet sheet(writer);
    TwoToASheet bills(sheet);
    // Decided once for the reading, so its bills all have the same columns.
    const bool difference = reading.Tipo != TipoRipartizione::NonAddebitata;
    const Frame frame = heading.framed ? Frame::All : Frame::None;
    for (const RipScala& staircase : reading.Scale) {
        if (!staircase.DaStampare) continue;
        // Starts again for each staircase, and stays true until a bill is placed: units skipped at
        // the head of a staircase do not use it up.
        bool first = true;
        for (std::size_t k = 0; k < staircase.Misuratori.size(); ++k) {
            const RipMisuratore& unit = staircase.Misuratori[k];
            // A unit's further meters get no bill of their own, since meters() has already listed
            // them on the bill of the first.
            if (!unit.Selezionato || unit.AltroMisuratore) continue;
            bills.place(first, [&] {
                head(sheet, heading, staircase.Descrizione, unit, frame);
                meters(sheet, staircase, k, frame);
                bands(sheet, reading.Fasce, unit, frame);
                totals(sheet, difference, unit, heading.nota, frame);
            });
            first = false;
        }
    }
    return bills.pages();
}

}  // namespace reference
