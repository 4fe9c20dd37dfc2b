#include "platform/forms/GridSource.h"

#include "platform/dao/DaoError.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/GridColumn.h"
#include "platform/forms/XArray.h"

namespace forms {

int ArraySource::rowCount() { return array_ ? array_->rows() : 0; }

// Row and column 0 of the grid are the array's first row and column, whatever its lower bounds.
dao::Variant ArraySource::value(int row, const GridColumn& column) {
    if (!array_ || row >= array_->rows() || column.ColIndex() >= array_->columns()) return dao::Variant();
    return array_->Value(array_->LowerBound(1) + row, array_->LowerBound(2) + column.ColIndex());
}

void ArraySource::writeRow(int row, const std::map<int, dao::Variant>& changes, const QList<GridColumn*>&) {
    if (row >= array_->rows()) array_->InsertRows(array_->UpperBound(1) + 1);
    for (const auto& [column, value] : changes)
        if (column < array_->columns())
            array_->setValue(array_->LowerBound(1) + row, array_->LowerBound(2) + column, value);
}

void ArraySource::deleteRow(int row) { array_->DeleteRows(array_->LowerBound(1) + row); }

namespace {

// The record set of the grid's data control: none (91 when used) when the
// control has none, or the grid none.
const dao::RecordsetPtr& RecordsOf(const DataControl* data) {
    static const dao::RecordsetPtr none;
    return data ? data->Recordset() : none;
}

}  // namespace

void RecordsetSource::reload() {
    loaded_ = true;
    const dao::RecordsetPtr& rs = RecordsOf(data_);
    if (rs) rows_.Read(*rs);
    else rows_.Clear();
}

void RecordsetSource::ensureLoaded() {
    if (!loaded_) reload();
}

int RecordsetSource::rowCount() {
    ensureLoaded();
    return rows_.RowCount();
}

dao::Variant RecordsetSource::value(int row, const GridColumn& column) {
    ensureLoaded();
    return rows_.Value(row, column.DataField());
}

void RecordsetSource::writeRow(int row, const std::map<int, dao::Variant>& changes, const QList<GridColumn*>& columns) {
    const dao::RecordsetPtr& rs = RecordsOf(data_);
    if (row >= rows_.RowCount()) {
        rs->AddNew();
    } else {
        rs->setBookmark(rows_.Bookmark(row));
        rs->Edit();
    }
    try {
        for (const auto& [column, value] : changes) {
            const QString field = columns.at(column)->DataField().trimmed();
            // Blank text is stored as Null by the field's own coercion.
            if (!field.isEmpty()) rs->setValue(field, value);
        }
        rs->Update();
    } catch (...) {
        rs->CancelUpdate();
        throw;
    }
    rows_.RowWritten(row);
}

void RecordsetSource::deleteRow(int row) {
    const dao::RecordsetPtr& rs = RecordsOf(data_);
    rs->setBookmark(rows_.Bookmark(row));
    rs->Delete();
}

// The record read again by its key, through a cursor of its own: the data
// control's current record stays where it is.
bool RecordsetSource::rowGone(int row) {
    dao::Recordset* rs = data_ ? data_->Recordset().get() : nullptr;
    if (!rs || row < 0 || row >= rowCount()) return false;
    const dao::RecordsetPtr record = rs->Clone();
    try {
        record->setBookmark(rows_.Bookmark(row));
        record->Move(0);
        record->Fields(0).Value();
    } catch (const dao::DaoError& e) {
        if (e.Number() == dao::err::RecordDeleted) return true;
        throw;
    }
    return false;
}

int RecordsetSource::currentRecordRow() {
    const dao::RecordsetPtr& rs = RecordsOf(data_);
    if (!rs || rs->EditMode() == dao::dbEditAdd || rs->Bof() || rs->Eof() || rs->RecordCount() == 0) return -1;
    ensureLoaded();
    return rows_.RowOf(rs->Bookmark());
}

}  // namespace forms
