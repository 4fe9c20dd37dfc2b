#include "platform/forms/RecordsetModel.h"

#include "platform/dao/DaoError.h"
#include "platform/forms/BoundControl.h"

#include <QScopeGuard>

namespace forms {

RecordsetModel::RecordsetModel(QObject* parent) : QAbstractTableModel(parent) {}

RecordsetModel::~RecordsetModel() = default;

void RecordsetModel::AddColumn(const QString& field, const QString& caption) {
    beginResetModel();
    Column column{field, caption.isEmpty() ? field : caption};
    if (reader_) column.index = FieldIndex(field);
    columns_.append(column);
    endResetModel();
}

void RecordsetModel::AddFieldColumns(FieldFilter listed) {
    fieldColumns_ = std::move(listed);
    declareFromFields_ = true;
}

void RecordsetModel::Read(dao::Recordset& source) { readRows(source.Clone()); }

void RecordsetModel::Read(dao::RecordsetPtr rows) { readRows(std::move(rows)); }

void RecordsetModel::Clear() {
    beginResetModel();
    reader_.reset();
    bookmarks_.clear();
    values_.clear();
    forgetFields();
    endResetModel();
}

// The rows are walked before the model lets go of those it holds: a read the
// database refuses part way (a lock, a failing disk) leaves the rows as they
// were read last, as a data control's Refresh leaves its records.
void RecordsetModel::readRows(dao::RecordsetPtr reader) {
    // The views read nothing while the rows are walked, and are told the
    // reset is over however the walk ends.
    beginResetModel();
    const auto ended = qScopeGuard([this] { endResetModel(); });
    std::vector<dao::Bookmark> bookmarks;
    std::vector<std::vector<dao::Variant>> values;
    if (reader) {
        const int count = reader->Fields().Count();
        // A record another cursor deleted is left unread: the row shows
        // empty until the rows are read again, as when it is read later.
        const auto ahead = [&] {
            std::vector<dao::Variant> row;
            if (!readsValuesAhead_) return row;
            try {
                row.reserve(std::size_t(count));
                for (int i = 0; i < count; ++i) row.push_back(reader->Fields(i).Value());
            } catch (const dao::DaoError& e) {
                if (e.Number() != dao::err::RecordDeleted) throw;
                row.clear();
            }
            return row;
        };
        // Not counted first: counting reads on through every row and lets
        // their values go before the walk reaches them.
        if (!(reader->Bof() && reader->Eof()))
            for (reader->MoveFirst(); !reader->Eof(); reader->MoveNext()) {
                bookmarks.push_back(reader->Bookmark());
                values.push_back(ahead());
            }
    }
    reader_ = std::move(reader);
    bookmarks_ = std::move(bookmarks);
    values_ = std::move(values);
    forgetFields();
    if (reader_) {
        fieldCount_ = reader_->Fields().Count();
        if (declareFromFields_ && columns_.isEmpty()) {
            for (int i = 0; i < FieldCount(); ++i)
                if (!fieldColumns_ || fieldColumns_(FieldName(i))) columns_.append({FieldName(i), FieldName(i)});
        }
        for (Column& column : columns_) column.index = FieldIndex(column.field);
    }
}

int RecordsetModel::RowOf(const dao::Bookmark& bookmark) const {
    for (std::size_t i = 0; i < bookmarks_.size(); ++i)
        if (bookmarks_[i] == bookmark) return int(i);
    return -1;
}

void RecordsetModel::forgetFields() {
    fieldIndex_.clear();
    lastField_.clear();
    lastFieldIndex_ = -1;
    fieldCount_ = 0;
}

int RecordsetModel::FieldCount() const { return fieldCount_; }

QString RecordsetModel::FieldName(int field) const {
    return reader_ && field >= 0 && field < FieldCount() ? reader_->Fields(field).Name() : QString();
}

int RecordsetModel::FieldIndex(const QString& name) const {
    if (!reader_) return -1;
    // The same text as last time is mostly the same string, shared.
    const bool same = name.constData() == lastField_.constData() && name.size() == lastField_.size();
    if (lastFieldIndex_ >= 0 && (same || name == lastField_)) return lastFieldIndex_;
    const QString key = name.trimmed();
    auto found = fieldIndex_.constFind(key);
    const int index = found != fieldIndex_.constEnd() ? *found : *fieldIndex_.insert(key, reader_->Fields().IndexOf(key));
    if (index >= 0) {
        lastField_ = name;
        lastFieldIndex_ = index;
    }
    return index;
}

std::vector<dao::Variant> RecordsetModel::currentValues() const {
    std::vector<dao::Variant> values;
    values.reserve(std::size_t(fieldCount_));
    for (int i = 0; i < fieldCount_; ++i) values.push_back(reader_->Fields(i).Value());
    return values;
}

const std::vector<dao::Variant>& RecordsetModel::rowValues(int row) const {
    std::vector<dao::Variant>& kept = values_[std::size_t(row)];
    if (!kept.empty() || fieldCount_ == 0) return kept;
    try {
        reader_->setBookmark(bookmarks_[std::size_t(row)]);
        kept = currentValues();
    } catch (const dao::DaoError& e) {
        // Another cursor deleted the record: the row shows empty until the rows are read again.
        if (e.Number() != dao::err::RecordDeleted) throw;
        kept.assign(std::size_t(fieldCount_), dao::Variant::Null());
    }
    return kept;
}

dao::Variant RecordsetModel::Value(int row, int field) const {
    if (!reader_ || row < 0 || row >= RowCount() || field < 0 || field >= FieldCount()) return dao::Variant::Null();
    return rowValues(row)[std::size_t(field)];
}

void RecordsetModel::RowWritten(int row) {
    if (row < 0 || row >= RowCount()) return;
    values_[std::size_t(row)].clear();
    if (!columns_.isEmpty()) emit dataChanged(index(row, 0), index(row, ColumnCount() - 1));
}

void RecordsetModel::RowDeleted(int row) {
    if (row < 0 || row >= RowCount()) return;
    beginRemoveRows(QModelIndex(), row, row);
    values_.erase(values_.begin() + row);
    bookmarks_.erase(bookmarks_.begin() + row);
    endRemoveRows();
}

int RecordsetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : RowCount(); }

int RecordsetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount(); }

QVariant RecordsetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() >= ColumnCount()) return {};
    if (role != Qt::DisplayRole) return {};
    return TextOf(Value(index.row(), columns_[index.column()].index));
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section >= ColumnCount()) return {};
    return columns_[section].caption;
}

Qt::ItemFlags RecordsetModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

}  // namespace forms
