#include "platform/forms/ListRows.h"

#include <QBrush>

#include <algorithm>
#include <numeric>

namespace forms {

namespace {

const QString kNoText;

}  // namespace

void ListRows::AddHeader(const QString& text) {
    const int column = HeaderCount();
    beginInsertColumns({}, column, column);
    headers_.append(text);
    endInsertColumns();
}

void ListRows::Append(QList<Row> rows) {
    if (rows.isEmpty()) return;
    const int first = Count();
    beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
    marks_.resize(first + rows.size());
    if (rows_.isEmpty()) rows_ = std::move(rows);
    else rows_.append(std::move(rows));
    endInsertRows();
}

void ListRows::RemoveAt(int row) {
    if (row < 0 || row >= Count()) return;
    beginRemoveRows({}, row, row);
    rows_.removeAt(row);
    marks_.removeAt(row);
    endRemoveRows();
}

void ListRows::Clear() {
    beginResetModel();
    rows_.clear();
    marks_.clear();
    endResetModel();
}

const QString& ListRows::Text(int row, int column) const {
    const QStringList& texts = rows_[row].texts;
    return column >= 0 && column < texts.size() ? texts[column] : kNoText;
}

int ListRows::FindKey(const QString& key) const {
    for (int row = 0; row < Count(); ++row)
        if (rows_[row].key == key) return row;
    return -1;
}

int ListRows::FindTag(const QString& tag) const {
    for (int row = 0; row < Count(); ++row)
        if (rows_[row].tag == tag) return row;
    return -1;
}

void ListRows::SetText(int row, int column, const QString& text) {
    QStringList& texts = rows_[row].texts;
    while (texts.size() <= column) texts.append(QString());
    texts[column] = text;
    changed(row, column, column, {Qt::DisplayRole, Qt::EditRole});
}

void ListRows::SetChecked(int row, bool checked) {
    if (marks_[row].checked == checked) return;
    marks_[row].checked = checked;
    changed(row, 0, 0, {Qt::CheckStateRole});
}

void ListRows::SetForeColor(int row, const QColor& color) {
    marks_[row].foreColor = color;
    changed(row, 0, HeaderCount() - 1, {Qt::ForegroundRole});
}

void ListRows::changed(int row, int first, int last, const QList<int>& roles) {
    last = std::min(last, HeaderCount() - 1);
    // A text kept for a column without a header is not shown: nothing to tell the view.
    if (first > last) return;
    emit dataChanged(index(row, first), index(row, last), roles);
}

QModelIndex ListRows::index(int row, int column, const QModelIndex& parent) const {
    if (parent.isValid() || row < 0 || row >= Count() || column < 0 || column >= HeaderCount()) return {};
    return createIndex(row, column);
}

int ListRows::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Count(); }

int ListRows::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : HeaderCount(); }

QVariant ListRows::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= Count()) return {};
    const Mark& mark = marks_[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return Text(index.row(), index.column());
    case Qt::CheckStateRole:
        if (checkboxes_ && index.column() == 0) return mark.checked ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::ForegroundRole:
        if (mark.foreColor.isValid()) return QBrush(mark.foreColor);
        return {};
    default:
        return {};
    }
}

QVariant ListRows::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < HeaderCount())
        return headers_[section];
    return {};
}

Qt::ItemFlags ListRows::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    if (checkboxes_ && index.column() == 0) flags |= Qt::ItemIsUserCheckable;
    return flags;
}

bool ListRows::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::CheckStateRole || !checkboxes_ || index.column() != 0) return false;
    const bool checked = value.toInt() == Qt::Checked;
    if (marks_[index.row()].checked == checked) return true;
    SetChecked(index.row(), checked);
    if (userChecked) userChecked(index.row());
    return true;
}

void ListRows::sort(int column, Qt::SortOrder order) {
    if (column < 0 || Count() < 2) return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    QList<int> sorted(Count());
    std::iota(sorted.begin(), sorted.end(), 0);
    std::stable_sort(sorted.begin(), sorted.end(), [&](int left, int right) {
        const int compared = Text(left, column).compare(Text(right, column));
        return order == Qt::AscendingOrder ? compared < 0 : compared > 0;
    });
    QList<Row> rows;
    QList<Mark> marks;
    rows.reserve(Count());
    marks.reserve(Count());
    QList<int> movedTo(Count());
    for (int row = 0; row < sorted.size(); ++row) {
        rows.append(std::move(rows_[sorted[row]]));
        marks.append(marks_[sorted[row]]);
        movedTo[sorted[row]] = row;
    }
    rows_ = std::move(rows);
    marks_ = std::move(marks);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& index : before) after.append(this->index(movedTo[index.row()], index.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

}  // namespace forms
