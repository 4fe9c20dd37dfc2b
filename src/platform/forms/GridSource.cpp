#include "platform/forms/GridSource.h"

#include "platform/dao/DaoError.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/GridColumn.h"
#include "platform/forms/XArray.h"

namespace forms {

int ArraySource::rowCount() { return array_ ? array_->rows() : 0; }

dao::Variant ArraySource::value(int row, const GridColumn& column) {
    if (!array_ || row >= array_->rows() || column.ColIndex() >= array_->columns()) return dao::Variant();
    return array_->Value(row, column.ColIndex());
}

void ArraySource::writeRow(int row, const std::map<int, dao::Variant>& changes, const QList<GridColumn*>&) {
    if (row >= array_->rows()) array_->InsertRows(array_->rows());
    for (const auto& [column, value] : changes)
        if (column < array_->columns()) array_->setValue(row, column, value);
}

void ArraySource::deleteRow(int row) { array_->DeleteRows(row); }

void RecordsetSource::reload() {
    cache_.clear();
    bookmarks_.clear();
    reader_.reset();
    loaded_ = true;
    dao::Recordset* rs = data_ ? data_->Recordset() : nullptr;
    if (!rs) return;
    reader_ = rs->Clone();
    if (rs->RecordCount() == 0) return;
    for (reader_->MoveFirst(); !reader_->Eof(); reader_->MoveNext()) bookmarks_.push_back(reader_->Bookmark());
}

int RecordsetSource::rowCount() {
    if (!loaded_) reload();
    return int(bookmarks_.size());
}

const std::vector<dao::Variant>& RecordsetSource::rowValues(int row) {
    auto found = cache_.find(row);
    if (found != cache_.end()) return found->second;
    std::vector<dao::Variant> values;
    reader_->setBookmark(bookmarks_.at(std::size_t(row)));
    const int count = reader_->Fields().Count();
    for (int i = 0; i < count; ++i) values.push_back(reader_->Fields(i).Value());
    return cache_.emplace(row, std::move(values)).first->second;
}

dao::Variant RecordsetSource::value(int row, const GridColumn& column) {
    if (!loaded_) reload();
    if (!reader_ || row < 0 || row >= int(bookmarks_.size())) return dao::Variant();
    const int field = reader_->Fields().IndexOf(column.DataField().trimmed());
    if (field < 0) return dao::Variant();
    try {
        return rowValues(row).at(std::size_t(field));
    } catch (const dao::DaoError&) {
        return dao::Variant::Null();
    }
}

void RecordsetSource::writeRow(int row, const std::map<int, dao::Variant>& changes, const QList<GridColumn*>& columns) {
    dao::Recordset* rs = data_ ? data_->Recordset() : nullptr;
    if (!rs) dao::Raise(dao::err::ObjectClosed, QStringLiteral("DbGrid"));
    if (row >= int(bookmarks_.size())) {
        rs->AddNew();
    } else {
        rs->setBookmark(bookmarks_.at(std::size_t(row)));
        rs->Edit();
    }
    try {
        for (const auto& [column, value] : changes) {
            const QString field = columns.at(column)->DataField().trimmed();
            if (field.isEmpty()) continue;
            const bool blank = value.type() == dao::VarType::String && value.toString().isEmpty();
            rs->setValue(field, blank ? dao::Variant::Null() : value);
        }
        rs->Update();
    } catch (...) {
        rs->CancelUpdate();
        throw;
    }
    cache_.erase(row);
}

void RecordsetSource::deleteRow(int row) {
    dao::Recordset* rs = data_ ? data_->Recordset() : nullptr;
    if (!rs) dao::Raise(dao::err::ObjectClosed, QStringLiteral("DbGrid"));
    rs->setBookmark(bookmarks_.at(std::size_t(row)));
    rs->Delete();
}

int RecordsetSource::currentRecordRow() {
    dao::Recordset* rs = data_ ? data_->Recordset() : nullptr;
    if (!rs || rs->EditMode() == dao::dbEditAdd || rs->Bof() || rs->Eof() || rs->RecordCount() == 0) return -1;
    if (!loaded_) reload();
    const dao::Bookmark current = rs->Bookmark();
    for (std::size_t i = 0; i < bookmarks_.size(); ++i)
        if (bookmarks_[i] == current) return int(i);
    return -1;
}

}  // namespace forms
