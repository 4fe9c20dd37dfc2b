#include "PainterReference.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>

#include <algorithm>
#include <vector>

namespace reference {

namespace {

// Device units are twips, as in our layer's PDF.
constexpr double kPerInch = 1440;
constexpr double kPerCm = kPerInch / 2.54;
constexpr double kPadding = 0.05 * kPerCm;

const QLocale italian(QLocale::Italian, QLocale::Italy);
QString amount(double v) { return italian.toString(v, 'f', 2); }

// Sized in device units, outlines without hinting: what a PDF wants.
QFont arial(int points, bool bold) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(points * 20);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::ForceOutline);
    return font;
}

// A font and its metrics, made once for the whole document.
struct Face {
    QFont font;
    QFontMetricsF metrics;
    Face(int points, bool bold, QPaintDevice* device) : font(arial(points, bold)), metrics(font, device) {}
};

enum class Frame { None, Below, All };

// Draws straight onto the sheet: each line of text placed by hand, each
// frame a rectangle or a line; no layout engine in between.
class Sheet {
public:
    const double marginLeft = 1 * kPerCm;
    const double bodyWidth = 19 * kPerCm;
    const double marginTop = 0.5 * kPerCm;
    const double sheetHeight = 29.7 * kPerCm;
    // A table of 15 cm centred between the margins.
    const double tableLeft = marginLeft + (bodyWidth - 15 * kPerCm) / 2;
    const Face normal10, bold10, bold12, bold14, normal8;
    double y = 0;

    explicit Sheet(QPdfWriter& writer)
        : normal10(10, false, &writer),
          bold10(10, true, &writer),
          bold12(12, true, &writer),
          bold14(14, true, &writer),
          normal8(8, false, &writer),
          writer_(writer) {
        painter_.begin(&writer_);
        painter_.setRenderHint(QPainter::Antialiasing);
        painter_.setBrush(Qt::NoBrush);
        thin_ = QPen(Qt::black, 10, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        dotted_ = thin_;
        dotted_.setDashPattern({1.5, 4.5});
    }
    ~Sheet() { painter_.end(); }

    // Each page sets its font and pen again.
    void newPage() {
        writer_.newPage();
        font_ = nullptr;
        pen_ = nullptr;
    }

    // One row of cells from `left`, the cells' widths in cm, a cell's lines
    // separated by "\n"; aligned left, centred or right in its cell.
    void row(double left, const std::vector<double>& widthsCm, const QStringList& texts, Qt::Alignment align,
             const std::vector<const Face*>& faces, Frame frame) {
        double lines = 1;
        for (const QString& text : texts) lines = std::max(lines, double(text.count(u'\n') + 1));
        double height = 0;
        for (const Face* face : faces) height = std::max(height, face->metrics.height() * lines + 2 * kPadding);
        double x = left;
        for (std::size_t c = 0; c < widthsCm.size(); ++c) {
            const double width = widthsCm[c] * kPerCm;
            const Face& face = *faces[std::min(c, faces.size() - 1)];
            use(face, text_);
            double baseline = y + kPadding + face.metrics.ascent();
            for (const QString& line : texts.value(int(c)).split(u'\n')) {
                const double advance = face.metrics.horizontalAdvance(line);
                const double at = align == Qt::AlignLeft    ? x + kPadding
                                  : align == Qt::AlignRight ? x + width - kPadding - advance
                                                            : x + (width - advance) / 2;
                painter_.drawText(QPointF(at, baseline), line);
                baseline += face.metrics.height();
            }
            x += width;
        }
        if (frame == Frame::All) {
            use(thin_);
            x = left;
            for (const double widthCm : widthsCm) {
                painter_.drawRect(QRectF(x, y, widthCm * kPerCm, height));
                x += widthCm * kPerCm;
            }
        }
        if (frame == Frame::Below) {
            use(thin_);
            painter_.drawLine(QPointF(left, y + height), QPointF(x, y + height));
        }
        y += height;
    }

    // A paragraph centred between the margins, with space before and after it.
    void paragraph(const QString& text, const Face& face, double spaceCm) {
        y += spaceCm * kPerCm;
        use(face, text_);
        const double advance = face.metrics.horizontalAdvance(text);
        painter_.drawText(QPointF(marginLeft + (bodyWidth - advance) / 2, y + face.metrics.ascent()), text);
        y += face.metrics.height() + spaceCm * kPerCm;
    }

    void divider(double at) {
        use(dotted_);
        painter_.drawLine(QPointF(marginLeft, at), QPointF(marginLeft + bodyWidth, at));
    }

private:
    // The font and the pen are set only when they change, as any careful drawing does.
    void use(const Face& face, const QPen& pen) {
        if (font_ != &face) painter_.setFont((font_ = &face)->font);
        use(pen);
    }
    void use(const QPen& pen) {
        if (pen_ != &pen) painter_.setPen(*(pen_ = &pen));
    }

    QPdfWriter& writer_;
    QPainter painter_;
    QPen text_ = QPen(Qt::black);
    QPen thin_;
    QPen dotted_;
    const Face* font_ = nullptr;
    const QPen* pen_ = nullptr;
};

void bill(Sheet& s, int unit) {
    const double left = s.tableLeft;
    s.row(left, {7.5, 7.5},
          {QStringLiteral("Condominio Aurora\nVia Roma 12\n20100 Milano (MI)"),
           QStringLiteral("Studio Bianchi\nCorso Italia 3\n20122 Milano (MI)")},
          Qt::AlignLeft, {&s.bold10}, Frame::Below);
    s.row(left, {15}, {QStringLiteral("Bolletta dei consumi dell'acqua")}, Qt::AlignHCenter, {&s.bold14}, Frame::Below);
    s.paragraph(QStringLiteral("Gestore: Acque Lombarde, Numero utente: 4711, Misuratore: GM-88"), s.normal10, 0);
    s.paragraph(QStringLiteral("Lettura di giugno del 30/06/2024"), s.normal10, 0.1);
    s.row(left, {15}, {QStringLiteral("Palazzina A - Scala 1\nInterno: %1 - Rossi Mario").arg(unit)}, Qt::AlignHCenter,
          {&s.bold12}, Frame::All);
    s.paragraph(QStringLiteral(" "), s.normal10, 0.2);
    s.row(left, {15}, {QStringLiteral("C o n s u m i   p e r   f a s c i a")}, Qt::AlignHCenter, {&s.normal10}, Frame::All);
    s.row(left, {3, 3, 3, 3, 3},
          {QStringLiteral("Fascia 1 (0,5)"), QStringLiteral("Fascia 2 (0,9)"), QStringLiteral("Fascia 3 (1,4)"),
           QStringLiteral("Fascia 4 (2,1)"), QStringLiteral("Fascia 5 (3)")},
          Qt::AlignHCenter, {&s.bold10}, Frame::All);
    const std::vector<double> bands = {1.3, 1.7, 1.3, 1.7, 1.3, 1.7, 1.3, 1.7, 1.3, 1.7};
    s.row(left, bands, {"Mc.", "Costo", "Mc.", "Costo", "Mc.", "Costo", "Mc.", "Costo", "Mc.", "Costo"}, Qt::AlignRight, {&s.bold10},
          Frame::All);
    s.row(left, bands, {"10", amount(5), "20", amount(18), "30", amount(42), "5", amount(10.5), "1", amount(3)}, Qt::AlignRight,
          {&s.normal10}, Frame::All);
    s.paragraph(QStringLiteral(" "), s.normal10, 0.2);
    s.row(left, {15}, {QStringLiteral("T o t a l i   d e l l a   R i p a r t i z i o n e")}, Qt::AlignHCenter, {&s.normal10},
          Frame::All);
    const std::vector<double> totals = {3.75, 3.75, 3.75, 3.75};
    s.row(left, totals, {"Canoni", "Differenza", "Servizi", "Importo da pagare"}, Qt::AlignRight, {&s.bold10}, Frame::All);
    s.row(left, totals, {amount(12), amount(1.5), amount(3), amount(95.5 + unit)}, Qt::AlignRight,
          {&s.normal10, &s.normal10, &s.normal10, &s.bold10}, Frame::All);
    s.row(left, {15}, {QStringLiteral("Pagamento entro il 31/07/2024 sul conto del condominio.")}, Qt::AlignHCenter, {&s.normal8},
          Frame::None);
}

}  // namespace

int BillsPainterPdf(int count, const QString& path) {
    QPdfWriter writer(path);
    writer.setResolution(int(kPerInch));
    writer.setCreator(QStringLiteral("Reference"));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    Sheet sheet(writer);
    int pages = 1;
    for (int unit = 1; unit <= count; ++unit) {
        const bool upper = unit % 2 == 1;
        if (upper && unit > 1) {
            sheet.newPage();
            ++pages;
        }
        sheet.y = upper ? sheet.marginTop : sheet.sheetHeight / 2 + sheet.marginTop;
        bill(sheet, unit);
        if (upper) sheet.divider(sheet.sheetHeight / 2);
    }
    return pages;
}

}  // namespace reference
