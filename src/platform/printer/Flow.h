#pragma once

#include "platform/printer/FontCache.h"
#include "platform/printer/Page.h"
#include "platform/printer/TableFormat.h"

#include <QString>
#include <variant>
#include <vector>

namespace printer {

// The document as a sequence of blocks, recorded while the pages are laid
// out; the RTF and HTML writers read it. Each block knows the page it
// started on, so the writers break pages where the layout did.

struct FlowParagraph {
    QString text;
    FontKey font;
    int color = 0;
    int align = 0;  // 0 left, 1 centre, 2 right
    double spaceBefore = 0, spaceAfter = 0;
    double indentFirst = 0, indentLeft = 0, indentRight = 0;
};

struct FlowCell {
    QString text;
    FontKey font;
    int color = 0;
    bool oneLine = true;  // the layout kept it on one line
};

struct FlowRow {
    ColumnSet columns;
    std::vector<FlowCell> cells;
    double height = 0;  // twips, as laid out
    double rule = 0;    // width of a rule above the row, 0 none
    bool header = false;
};

// A table, or the part of one that fell on one page.
struct FlowTable {
    std::vector<FlowRow> rows;
    double left = 0;  // twips from the sheet's left edge
    int border = 0;
    Pen pen;
};

// A line drawn across the page (the divider between two bills).
struct FlowRule {
    Pen pen;
    QLineF line;
};

struct FlowBlock {
    int page = 0;    // 0-based
    double top = 0;  // twips from the top of the sheet, where the layout put it
    double bottom = 0;
    std::variant<FlowParagraph, FlowTable, FlowRule> content;
};

// Which edges a table border code draws.
struct BorderEdges {
    bool top, bottom, left, right, innerH, innerV, underHeader;
};
BorderEdges EdgesOf(int tableBorder);

// The edges one cell shows: row r of n in the table part, column c of cols.
struct CellSides {
    bool top, bottom, left, right;
};
CellSides SidesOf(const BorderEdges& e, size_t r, size_t n, size_t c, size_t cols, bool headerAbove, bool header);

}  // namespace printer
