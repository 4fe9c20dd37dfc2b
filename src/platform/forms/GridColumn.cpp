/*
 * Keeps one column's settings and reaches its cells through the grid. Setters that call repaint()
 * store first, because the grid is told at once through columnChanged. The width and the cell
 * values stay in the grid; the values are looked up at the row ColumnsRow gives at that moment,
 * where a negative row means there is none.
 */
#include "platform/forms/GridColumn.h"

#include "platform/forms/DbGrid.h"

#include <QHeaderView>

#include <algorithm>

namespace forms {

GridColumn::GridColumn(DbGrid* grid, int index, const QString& caption, const QString& dataField)
    : QObject(grid), grid_(grid), index_(index), caption_(caption), dataField_(dataField) {
    // The object name keeps this first caption; setCaption does not change it.
    setObjectName(caption);
}

void GridColumn::repaint() { grid_->columnChanged(this); }

void GridColumn::setCaption(const QString& caption) {
    caption_ = caption;
    repaint();
}

void GridColumn::setVisible(bool visible) {
    visible_ = visible;
    repaint();
}

int GridColumn::Width() const { return grid_->columnWidth(index_); }

// Never narrower than its caption: a design width measured in another font
// cut captions such as "Proprietario" to their first letters.
void GridColumn::setWidth(int pixels) {
    // Asked for 60 pixels when the header needs 85, the column gets 85.
    grid_->setColumnWidth(index_, std::max(pixels, grid_->horizontalHeader()->sectionSizeHint(index_)));
}

void GridColumn::setNumberFormat(const QString& format) {
    numberFormat_ = format;
    repaint();
}

void GridColumn::setBackColor(const QColor& color) {
    backColor_ = color;
    repaint();
}

void GridColumn::setForeColor(const QColor& color) {
    foreColor_ = color;
    repaint();
}

void GridColumn::MarkCell(const QColor& back, const QColor& fore) {
    // The row number is fixed here, so the mark stays when the current row moves on; marking again
    // replaces it, as a column has one mark at most.
    markedRow_ = grid_->ColumnsRow();
    markBack_ = back;
    markFore_ = fore;
    repaint();
}

void GridColumn::UnmarkCell() {
    if (markedRow_ < 0) return;
    markedRow_ = -1;
    repaint();
}

dao::Variant GridColumn::Value() const {
    const int row = grid_->ColumnsRow();
    return row < 0 ? dao::Variant() : grid_->CellValue(row, index_);
}

void GridColumn::setValue(const dao::Variant& value) {
    const int row = grid_->ColumnsRow();
    // Without a row the value is dropped.
    if (row >= 0) grid_->setCellValue(row, index_, value);
}

QString GridColumn::Text() const {
    const int row = grid_->ColumnsRow();
    return row < 0 ? QString() : grid_->CellText(row, index_);
}

bool GridColumn::MatchedWithList() const {
    const int row = grid_->ColumnsRow();
    // No row counts as matched, so a check made then finds nothing wrong.
    return row < 0 || grid_->CellMatchedWithList(row, index_);
}

}  // namespace forms
