/*
 * Tells whether an item view shows a flat list or a tree, and numbers a view's shown rows so that
 * they can be searched and selected. The ListItems constructor takes the rows once, in display
 * order and without the hidden ones. Searching, selecting and the selection lookup work on that
 * copy, so a later change of the model, the row order or the hidden rows needs a new object. Row
 * numbers start at 1, which leaves 0 to mean no row.
 */
#include "finditem/ListItems.h"

#include <QAbstractItemView>
#include <QColumnView>
#include <QHeaderView>
#include <QListView>
#include <QTableView>
#include <QTreeView>
#include <QVariant>

namespace finditem {

namespace {

// One row with children is enough to make the view a tree. Column 0 is asked, where models by
// convention hang child rows.
bool hasNestedRows(const QAbstractItemView* view) {
    const QAbstractItemModel* model = view->model();
    if (!model) return false;
    const QModelIndex root = view->rootIndex();
    for (int row = 0; row < model->rowCount(root); ++row)
        if (model->hasChildren(model->index(row, 0, root))) return true;
    return false;
}

// Moved table rows keep their model number: with model row 4 dragged to the top, position 0 gives
// 4.
int modelRowAt(const QAbstractItemView* view, int position) {
    if (const auto* table = qobject_cast<const QTableView*>(view)) {
        const int row = table->verticalHeader()->logicalIndex(position);
        return row < 0 ? position : row;
    }
    return position;
}

bool rowHidden(const QAbstractItemView* view, int row, const QModelIndex& root) {
    if (const auto* table = qobject_cast<const QTableView*>(view)) return table->isRowHidden(row);
    if (const auto* tree = qobject_cast<const QTreeView*>(view)) return tree->isRowHidden(row, root);
    if (const auto* list = qobject_cast<const QListView*>(view)) return list->isRowHidden(row);
    return false;
}

}  // namespace

LvwKind kindOf(const QObject* lvw) {
    const auto* view = qobject_cast<const QAbstractItemView*>(lvw);
    // A header is an item view too, so it has to be ruled out explicitly. A null object fails the
    // cast and also ends here.
    if (!view || qobject_cast<const QHeaderView*>(view)) return LvwKind::None;
    if (qobject_cast<const QColumnView*>(view)) return LvwKind::Tree;
    if (qobject_cast<const QTreeView*>(view) && hasNestedRows(view)) return LvwKind::Tree;
    return LvwKind::List;
}

ListItems::ListItems(QAbstractItemView* view) : view_(view), root_(view->rootIndex()) {
    const QAbstractItemModel* model = view->model();
    if (!model) return;
    const int count = model->rowCount(root_);
    for (int position = 0; position < count; ++position) {
        const int row = modelRowAt(view, position);
        if (!rowHidden(view, row, root_)) rows_.append(model->index(row, 0, root_));
    }
}

int ListItems::indexOfRow(int modelRow) const {
    for (int i = 0; i < rows_.size(); ++i)
        if (rows_[i].row() == modelRow) return i + 1;
    return 0;
}

int ListItems::SelectedIndex() const {
    const QItemSelectionModel* selection = view_->selectionModel();
    if (!selection) return 0;
    // The current row stands for the list when several are selected.
    const QModelIndex current = selection->currentIndex();
    // The current row need not be selected, and may lie under another parent, so both are checked
    // before it counts.
    if (current.isValid() && current.parent() == root_ && selection->rowIntersectsSelection(current.row(), root_)) {
        if (const int index = indexOfRow(current.row())) return index;
    }
    for (int i = 0; i < rows_.size(); ++i)
        if (selection->rowIntersectsSelection(rows_[i].row(), root_)) return i + 1;
    return 0;
}

// The index must lie between 1 and Count(), since nothing checks it; Select needs the same.
bool ListItems::Contains(int index, const QString& text) const {
    const QModelIndex& first = rows_[index - 1];
    const QAbstractItemModel* model = first.model();
    if (!model) return false;
    const int columns = model->columnCount(root_);
    for (int column = 0; column < columns; ++column) {
        if (containsText(model->index(first.row(), column, root_).data(Qt::DisplayRole).toString(), text))
            return true;
    }
    return false;
}

void ListItems::Select(int index) const {
    const QModelIndex& row = rows_[index - 1];
    view_->scrollTo(row);
    // Moves the current row along with the selection, so that SelectedIndex finds this row first
    // on the next search.
    if (QItemSelectionModel* selection = view_->selectionModel())
        selection->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

bool ListItems::HideSelection() const { return view_->property("HideSelection").toBool(); }

bool containsText(const QString& text, const QString& search) {
    return !text.isEmpty() && text.contains(search, Qt::CaseInsensitive);
}

int FindListItem(const ListItems& items, const QString& text, int first) {
    for (int index = first; index <= items.Count(); ++index)
        if (items.Contains(index, text)) return index;
    return 0;
}

}  // namespace finditem
