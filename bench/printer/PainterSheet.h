#pragma once
// Drawing straight onto a PDF sheet with QPainter, for the references of the
// benchmarks that print: every line of text placed by hand at its spot, the
// frames drawn as rectangles and lines, no layout engine in between.
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace reference {

// Device units are twips, as in our layer's PDF.
inline constexpr double kPerInch = 1440;
inline constexpr double kPerCm = kPerInch / 2.54;
inline constexpr double kPadding = 0.05 * kPerCm;

// Sized in device units, outlines without hinting: what a PDF wants.
inline QFont arial(int points, bool bold) {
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

// A writer of A4 sheets without margins, in device units: each sheet's
// margins are the drawing's own.
inline void SetUpSheets(QPdfWriter& writer) {
    writer.setResolution(int(kPerInch));
    writer.setCreator(QStringLiteral("Reference"));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
}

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
    // separated by "\n"; aligned left, centred or right in its cell. The
    // last alignment and face given serve the cells beyond them.
    void row(double left, const std::vector<double>& widthsCm, const QStringList& texts,
             const std::vector<Qt::Alignment>& aligns, const std::vector<const Face*>& faces, Frame frame) {
        double lines = 1;
        for (const QString& text : texts) lines = std::max(lines, double(text.count(u'\n') + 1));
        double height = 0;
        for (const Face* face : faces) height = std::max(height, face->metrics.height() * lines + 2 * kPadding);
        double x = left;
        for (std::size_t c = 0; c < widthsCm.size(); ++c) {
            const double width = widthsCm[c] * kPerCm;
            const Face& face = *faces[std::min(c, faces.size() - 1)];
            const Qt::Alignment align = aligns[std::min(c, aligns.size() - 1)];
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

// Bills two to a sheet: the first of a sheet at its top, the second at its
// middle, a dotted line across the middle below the first.
class TwoToASheet {
public:
    explicit TwoToASheet(Sheet& sheet) : sheet_(sheet) {}

    // Draws the next bill at its place; `newSheet` puts it at the top of a
    // sheet of its own even when the last sheet holds one bill only.
    template <typename Draw>
    void place(bool newSheet, Draw draw) {
        const bool upper = newSheet || onSheet_ != 1;
        if (upper && onSheet_ > 0) {
            sheet_.newPage();
            ++pages_;
        }
        if (upper) onSheet_ = 0;
        const double middle = sheet_.sheetHeight / 2;
        sheet_.y = (upper ? 0 : middle) + sheet_.marginTop;
        draw();
        if (upper) sheet_.divider(middle);
        ++onSheet_;
    }

    int pages() const { return pages_; }

private:
    Sheet& sheet_;
    int onSheet_ = 0;
    int pages_ = 1;
};

}  // namespace reference
