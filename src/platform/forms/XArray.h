#pragma once
#include "platform/dao/Variant.h"

#include <vector>

namespace forms {

// The two-dimensional array of values behind an unbound grid: rows from
// LowerBound(1) to UpperBound(1), columns from LowerBound(2) to UpperBound(2),
// both counted from 0. An array with no rows has UpperBound(1) = -1.
class XArray {
public:
    XArray() = default;
    XArray(int rows, int columns) { ReDim(0, rows - 1, 0, columns - 1); }

    // Rows lower..upper (lower must be 0) and columns 0..upperColumn; every value becomes Empty.
    void ReDim(int lowerRow, int upperRow, int lowerColumn, int upperColumn);
    int LowerBound(int dimension) const { return (void)dimension, 0; }
    int UpperBound(int dimension) const { return dimension == 1 ? rows() - 1 : columns_ - 1; }
    int rows() const { return rows_; }
    int columns() const { return columns_; }

    const dao::Variant& Value(int row, int column) const { return cells_[index(row, column)]; }
    void setValue(int row, int column, const dao::Variant& value) { cells_[index(row, column)] = value; }

    // A row of Empty values before row (rows() appends); the rows below move down.
    void InsertRows(int row, int count = 1);
    void DeleteRows(int row, int count = 1);
    void Clear() { ReDim(0, -1, 0, columns_ - 1); }

private:
    std::size_t index(int row, int column) const;

    std::vector<dao::Variant> cells_;
    int rows_ = 0;
    int columns_ = 0;
};

}  // namespace forms
