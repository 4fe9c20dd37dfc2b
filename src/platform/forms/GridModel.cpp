/*
 * Answers a view's questions about cells, headers and flags straight from the grid, keeping no
 * cell values of its own. Reads for one role or several meet in valueOf, which shares one row
 * style among the roles of a request. Edits go the other way, from setData to the grid's
 * setCellValue, while rowChanged and columnChanged tell the views what to fetch again. Each entry
 * point the view calls checks for a missing grid first, since the grid can be detached while views
 * still ask.
 */
#include "platform/forms/GridModel.h"

#include "platform/forms/DbGrid.h"

#include <QFont>

namespace forms {

int GridModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !grid_) return 0;
    // With 5 source rows and both adding and updating allowed the view gets 6, and row 5 is the
    // new-row line.
    return grid_->RowCount() + (grid_->AllowAddNew() && grid_->AllowUpdate() ? 1 : 0);
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !grid_ ? 0 : grid_->ColumnCount();
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    std::optional<RowStyle> style;
    return valueOf(index, role, style);
}

void GridModel::multiData(const QModelIndex& index, QModelRoleDataSpan roleDataSpan) const {
    std::optional<RowStyle> style;
    for (QModelRoleData& roleData : roleDataSpan) roleData.setData(valueOf(index, roleData.role(), style));
}

QVariant GridModel::valueOf(const QModelIndex& index, int role, std::optional<RowStyle>& style) const {
    if (!index.isValid() || !grid_) return {};
    const GridColumn* column = grid_->Columns(index.column());
    const int row = index.row();
    // Asks the grid for the style on first use and keeps it in the caller's optional, so text and
    // check roles never cost a style.
    const auto styleOf = [&]() -> const RowStyle& { return style ? *style : style.emplace(grid_->styleOf(row)); };
    switch (role) {
    case Qt::DisplayRole:
        return column->CheckBox() ? QVariant() : QVariant(grid_->CellText(row, index.column()));
    case Qt::EditRole: return grid_->EditText(row, index.column());
    case Qt::CheckStateRole: {
        if (!column->CheckBox()) return {};
        const dao::Variant value = grid_->CellValue(row, index.column());
        bool ticked = false;
        // Text ticks the box only as "-1" or as "True" in any letter case; the text "1" does not.
        // Null and Empty count as unticked.
        if (value.type() == dao::VarType::String)
            ticked = value.toString() == QLatin1String("-1") || value.toString().compare("True", Qt::CaseInsensitive) == 0;
        else if (!value.isNull() && !value.isEmpty())
            ticked = value.toBool();
        return ticked ? Qt::Checked : Qt::Unchecked;
    }
    case Qt::FontRole: {
        const RowStyle& rowStyle = styleOf();
        if (!rowStyle.Italic && !rowStyle.Bold) return {};
        return rowStyle.Font(grid_->font());
    }
    case Qt::ForegroundRole: {
        // A marked cell keeps its own text colour (a failed check's white on
        // red): a row's colour is chosen against the grid's background, and a
        // red row's text would not read on the mark.
        if (const QColor mark = column->MarkForeColor(row); mark.isValid()) return mark;
        if (const QColor& color = styleOf().ForeColor; color.isValid()) return color;
        return column->ForeColor().isValid() ? QVariant(column->ForeColor()) : QVariant();
    }
    // The order is the cell's mark, then the row's style, then the column's colour; an invalid
    // colour means not set and passes to the next.
    case Qt::BackgroundRole: {
        if (const QColor mark = column->MarkBackColor(row); mark.isValid()) return mark;
        if (const QColor& color = styleOf().BackColor; color.isValid()) return color;
        return column->BackColor().isValid() ? QVariant(column->BackColor()) : QVariant();
    }
    default: return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || !grid_) return {};
    if (orientation == Qt::Horizontal) return grid_->Columns(section) ? grid_->Columns(section)->Caption() : QString();
    // The order decides which marker wins: the new-row line shows its star even when it is
    // current, and a row with a pending edit shows the pencil rather than the arrow.
    if (section == grid_->RowCount()) return QStringLiteral("*");
    if (section == grid_->pendingRow_) return QStringLiteral("\u270E");
    return section == grid_->Row() ? QStringLiteral("\u25B6") : QString();
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid() || !grid_) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const GridColumn* column = grid_->Columns(index.column());
    if (!grid_->AllowUpdate() || column->Locked()) return flags;
    // A check box column is ticked in place and is never editable, so the view opens no editor
    // over it.
    return flags | (column->CheckBox() ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || !grid_) return false;
    if (role == Qt::CheckStateRole) {
        const bool ticked = value.toInt() == Qt::Checked;
        // Ticked is stored as -1 and unticked as 0, numbers that the check state above reads back
        // through toBool.
        grid_->setCellValue(index.row(), index.column(), dao::Variant(ticked ? -1 : 0));
        return true;
    }
    if (role != Qt::EditRole) return false;
    const QString text = value.toString();
    // An editor closed with its text unchanged writes nothing, so merely visiting a cell does not
    // call setCellValue.
    if (text == grid_->EditText(index.row(), index.column())) return false;
    grid_->setCellValue(index.row(), index.column(), dao::Variant(text));
    return true;
}

void GridModel::rowChanged(int row) {
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    // The row's marker depends on its pending and current state, so the header is refreshed along
    // with the cells.
    emit headerDataChanged(Qt::Vertical, row, row);
}

void GridModel::columnChanged(int column) {
    emit headerDataChanged(Qt::Horizontal, column, column);
    // With no rows the last index would be row -1, so only the caption is announced.
    if (rowCount() > 0) emit dataChanged(index(0, column), index(rowCount() - 1, column));
}

}  // namespace forms
