/*
 * Keeps the grid in one flat vector, row after row, so that inserting or deleting rows moves whole
 * runs of columns_ cells. Value and setValue find their cell through index, the row operations
 * through rowStart, and both raise error 9 before a cell is touched.
 */
#include "platform/forms/XArray.h"

#include "platform/dao/DaoError.h"

namespace forms {

namespace {

[[noreturn]] void OutOfRange() {
    throw dao::DaoError(9, QStringLiteral("Indice non compreso nell'intervallo"), QStringLiteral("XArray"));
}

}  // namespace

void XArray::ReDim(int lowerRow, int upperRow, int lowerColumn, int upperColumn) {
    lowerRow_ = lowerRow;
    lowerColumn_ = lowerColumn;
    rows_ = qMax(0, upperRow - lowerRow + 1);
    columns_ = qMax(0, upperColumn - lowerColumn + 1);
    cells_.assign(std::size_t(rows_) * std::size_t(columns_), dao::Variant());
}

std::size_t XArray::index(int row, int column) const {
    const int r = row - lowerRow_;
    const int c = column - lowerColumn_;
    if (r < 0 || r >= rows_ || c < 0 || c >= columns_) OutOfRange();
    // With lower bounds 1 and 1 and three columns, row 2, column 3 is cell 1 * 3 + 2 = 5.
    return std::size_t(r) * std::size_t(columns_) + std::size_t(c);
}

std::ptrdiff_t XArray::rowStart(int row, int first, int last) const {
    if (row < first || row > last) OutOfRange();
    return std::ptrdiff_t(row - lowerRow_) * columns_;
}

void XArray::InsertRows(int row, int count) {
    if (count <= 0) return;
    const auto at = cells_.begin() + rowStart(row, lowerRow_, UpperBound(1) + 1);
    cells_.insert(at, std::size_t(count) * std::size_t(columns_), dao::Variant());
    rows_ += count;
}

void XArray::DeleteRows(int row, int count) {
    if (count <= 0) return;
    // With rows 0 to 4 and count 2, row 3 is the last start accepted.
    const auto at = cells_.begin() + rowStart(row, lowerRow_, UpperBound(1) - count + 1);
    cells_.erase(at, at + std::ptrdiff_t(count) * columns_);
    rows_ -= count;
}

}  // namespace forms
