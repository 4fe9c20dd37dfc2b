#include "platform/forms/XArray.h"

#include "platform/dao/DaoError.h"

namespace forms {

void XArray::ReDim(int lowerRow, int upperRow, int lowerColumn, int upperColumn) {
    (void)lowerRow;
    (void)lowerColumn;
    rows_ = qMax(0, upperRow + 1);
    columns_ = qMax(0, upperColumn + 1);
    cells_.assign(std::size_t(rows_) * std::size_t(columns_), dao::Variant());
}

std::size_t XArray::index(int row, int column) const {
    if (row < 0 || row >= rows() || column < 0 || column >= columns_)
        throw dao::DaoError(9, QStringLiteral("Indice non compreso nell'intervallo"), QStringLiteral("XArray"));
    return std::size_t(row) * std::size_t(columns_) + std::size_t(column);
}

void XArray::InsertRows(int row, int count) {
    const auto at = cells_.begin() + std::ptrdiff_t(row) * columns_;
    cells_.insert(at, std::size_t(count) * std::size_t(columns_), dao::Variant());
    rows_ += count;
}

void XArray::DeleteRows(int row, int count) {
    const auto at = cells_.begin() + std::ptrdiff_t(row) * columns_;
    cells_.erase(at, at + std::ptrdiff_t(count) * columns_);
    rows_ -= count;
}

}  // namespace forms
