/*
 * Fills the in-memory sheets, growing rows and cells on demand; skipped cells stay empty.
 */
#include "platform/sheet/Workbook.h"

namespace sheet {

void Sheet::Set(int row, int column, Value value, Style style) {
    if (std::size_t(row) >= rows_.size()) rows_.resize(std::size_t(row) + 1);
    std::vector<Cell>& cells = rows_[std::size_t(row)];
    if (std::size_t(column) >= cells.size()) cells.resize(std::size_t(column) + 1);
    cells[std::size_t(column)] = {std::move(value), style};
}

Sheet& Workbook::AddSheet(const QString& name) {
    sheets_.emplace_back(name);
    // The reference holds until the next AddSheet, which may move the sheets in memory.
    return sheets_.back();
}

}  // namespace sheet
