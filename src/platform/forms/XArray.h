#pragma once
#include "platform/dao/Variant.h"

#include <vector>

namespace forms {

// The two-dimensional array of values behind an unbound grid: rows from
// LowerBound(1) to UpperBound(1), columns from LowerBound(2) to UpperBound(2),
// numbered from the lower bounds given to ReDim (0 for the sizing
// constructor). An array with no rows has UpperBound(1) = LowerBound(1) - 1.
// The grid shows the first row and column of the array as its own row and
// column 0, whatever the lower bounds. An index outside the bounds is error 9.
class XArray {
public:
    XArray() = default;
    XArray(int rows, int columns) { ReDim(0, rows - 1, 0, columns - 1); }

    // Rows lowerRow..upperRow and columns lowerColumn..upperColumn; every value becomes Empty.
    void ReDim(int lowerRow, int upperRow, int lowerColumn, int upperColumn);
    int LowerBound(int dimension) const { return dimension == 1 ? lowerRow_ : lowerColumn_; }
    int UpperBound(int dimension) const {
        return dimension == 1 ? lowerRow_ + rows_ - 1 : lowerColumn_ + columns_ - 1;
    }
    int rows() const { return rows_; }
    int columns() const { return columns_; }

    const dao::Variant& Value(int row, int column) const { return cells_[index(row, column)]; }
    void setValue(int row, int column, const dao::Variant& value) { cells_[index(row, column)] = value; }

    // Rows of Empty values before row (UpperBound(1) + 1 appends); the rows below move down.
    void InsertRows(int row, int count = 1);
    void DeleteRows(int row, int count = 1);
    void Clear() { ReDim(lowerRow_, lowerRow_ - 1, lowerColumn_, UpperBound(2)); }

private:
    std::size_t index(int row, int column) const;
    // The place of a row in the cells, checked against first..last.
    std::ptrdiff_t rowStart(int row, int first, int last) const;

    std::vector<dao::Variant> cells_;
    int lowerRow_ = 0;
    int lowerColumn_ = 0;
    int rows_ = 0;
    int columns_ = 0;
};

}  // namespace forms
