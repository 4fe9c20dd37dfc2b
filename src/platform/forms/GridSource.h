#pragma once
#include "platform/dao/Recordset.h"
#include "platform/dao/Variant.h"
#include "platform/forms/RecordsetModel.h"

#include <QList>
#include <QPointer>

#include <map>

namespace forms {

class DataControl;
class GridColumn;
class XArray;

// Where a grid's rows live: the rows of a data control's record set (a bound
// grid) or of a two-dimensional array (an unbound grid).
class GridSource {
public:
    virtual ~GridSource() = default;
    virtual int rowCount() = 0;
    virtual dao::Variant value(int row, const GridColumn& column) = 0;
    // Writes the changed cells (by column index) of a row; row == rowCount() adds a row.
    virtual void writeRow(int row, const std::map<int, dao::Variant>& changes, const QList<GridColumn*>& columns) = 0;
    virtual void deleteRow(int row) = 0;
    // Reads the rows again.
    virtual void reload() = 0;
    // The row of the data control's current record; -1 for none or an unbound grid.
    virtual int currentRecordRow() { return -1; }
    // Whether the stored row's record was deleted meanwhile elsewhere; an
    // array's rows are the window's own, never deleted behind its back.
    virtual bool rowGone(int row) {
        (void)row;
        return false;
    }
    virtual DataControl* dataControl() const { return nullptr; }
};

class ArraySource : public GridSource {
public:
    explicit ArraySource(XArray* array) : array_(array) {}
    int rowCount() override;
    dao::Variant value(int row, const GridColumn& column) override;
    void writeRow(int row, const std::map<int, dao::Variant>& changes, const QList<GridColumn*>& columns) override;
    void deleteRow(int row) override;
    void reload() override {}

private:
    XArray* array_;
};

class RecordsetSource : public GridSource {
public:
    // A grid fits its columns to every row as soon as it has read them.
    explicit RecordsetSource(DataControl* data) : data_(data) { rows_.setReadsValuesAhead(true); }
    int rowCount() override;
    dao::Variant value(int row, const GridColumn& column) override;
    void writeRow(int row, const std::map<int, dao::Variant>& changes, const QList<GridColumn*>& columns) override;
    void deleteRow(int row) override;
    void reload() override;
    int currentRecordRow() override;
    bool rowGone(int row) override;
    DataControl* dataControl() const override { return data_; }
    dao::Bookmark bookmark(int row) const { return rows_.Bookmark(row); }

private:
    void ensureLoaded();

    QPointer<DataControl> data_;
    // The rows, read through a clone of the data control's record set.
    RecordsetModel rows_;
    bool loaded_ = false;
};

}  // namespace forms
