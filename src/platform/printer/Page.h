#pragma once

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <array>
#include <vector>

namespace printer {

// The nearest a page header or footer comes to the sheet's edge (0.5 cm).
constexpr double kSheetEdge = 283;

// A pen as the settings give it: colour number, width in twips (0: the
// thinnest line), style 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot,
// 5 transparent, 6 solid inside the frame.
struct Pen {
    int color = 0;
    double width = 0;
    int style = 0;
};

// A brush: style 0 solid, 1 transparent, 2..7 hatches; colour number.
struct Brush {
    int style = 1;
    int color = 0xFFFFFF;
};

// One line of text placed on a page: its baseline starts at origin.
struct TextRun {
    QPointF origin;
    double width = 0;
    double ascent = 0;
    double descent = 0;
    int font = 0;
    int color = 0;
    QString text;
    QRectF clip;  // empty: not clipped

    QRectF rect() const { return {origin.x(), origin.y() - ascent, width, ascent + descent}; }
};

struct LineItem {
    QLineF line;
    Pen pen;
};

struct RectItem {
    QRectF rect;
    Pen pen;
    Brush brush;
};

// Drawing added over a finished page (the frame around a find hit).
struct Overlay {
    std::vector<LineItem> lines;
    std::vector<RectItem> rects;
};

// Page header or footer as printed on one page: three sections, the page
// number already put in place of %d.
struct Band {
    std::array<QString, 3> sections;
    QString templateText;  // the text as set, %d included (for RTF)
    double top = 0;        // twips from the top of the sheet
    double bottom = 0;
};

// A pre-rendered page: everything placed, nothing left to lay out.
struct Page {
    QSizeF size;  // twips
    QRectF area;  // where the body went: between the margins, header and footer
    std::vector<RectItem> rects;
    std::vector<TextRun> texts;
    std::vector<LineItem> lines;
    Overlay overlay;
    Band header;
    Band footer;
};

}  // namespace printer
