#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace printer {

// One column of a table format string. A column is written as alignment,
// flags and width, e.g. ">~1.2 cm":
//   "<" left, "^" centred, ">" right (left when none is given);
//   "~" keeps the cell's text on one line: it is never wrapped, and text
//       wider than the cell is drawn in a font small enough to fit it whole
//       (used for figures). Text of any other column wraps between words;
//       when a word is wider than the cell, the cell's text is drawn small
//       enough for that word to fit, rather than break between letters;
//   "+" centres the cell's text vertically when its row is taller than the
//       text (a row made taller by a row height, or by a neighbour's lines);
//   the width is a measure ("1.2 cm", "5cm", or twips).
struct Column {
    double width = 0;
    int align = 0;  // 0 left, 1 centre, 2 right
    bool noWrap = false;
    bool middle = false;
};
using ColumnSet = std::shared_ptr<const std::vector<Column>>;

// Parses "col|col|..."; throws Error 380 on a column it cannot read.
ColumnSet ParseFormat(const QString& format);
double TotalWidth(const std::vector<Column>& columns);

// Splits a table body into rows (ended by ";") of cells (separated by "|").
// A last row without ";" counts; what follows the last ";" is dropped when it
// is blank, so "a|b;c|d; " gives two rows.
std::vector<QStringList> SplitBody(const QString& body);

}  // namespace printer
