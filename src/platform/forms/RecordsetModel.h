#pragma once
#include "platform/dao/Recordset.h"
#include "platform/dao/Variant.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>

#include <functional>
#include <memory>
#include <vector>

namespace forms {

// The rows of a record set as a table model for any view: the data grid, the
// condominium chooser's list, the pick list and the other lists. The model
// reads through a cursor of its own (a clone of the record set it is given, or
// a record set opened for it alone), so the owner's current record never moves.
// It keeps the rows' bookmarks in the record set's order and reads a row's
// values the first time they are asked for, or, for a view that reads every
// row at once (a grid fitting its columns to them), as it walks the rows.
//
// The columns a view shows are declared: each shows one field under a caption.
// A list that shows every field but a few declares them with AddFieldColumns,
// taken from the fields when the rows are first read. Field positions are
// resolved when the rows are read, not at every read. A cell shows its value's
// text, empty for Null; a list that shows more (an icon, a colour) derives from
// this class and answers those roles in its own data().
//
//   forms::RecordsetModel list;
//   list.AddColumn("Codice condominio");
//   list.AddColumn("Condominio", "Nome");
//   list.Read(db.OpenRecordset(sql));      // or list.Read(*Data.Recordset()) for a clone
//   view.setModel(&list);
//   const dao::Variant id = list.Value(view.currentIndex().row(), "Id Condominio");
class RecordsetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using FieldFilter = std::function<bool(const QString& field)>;

    explicit RecordsetModel(QObject* parent = nullptr);
    ~RecordsetModel() override;

    // A column showing a field, captioned with the field's name unless told otherwise.
    void AddColumn(const QString& field, const QString& caption = QString());
    // Columns for the fields that `listed` accepts (every field without one), in
    // field order, made when rows are read while the model has no columns.
    void AddFieldColumns(FieldFilter listed = {});
    int ColumnCount() const { return int(columns_.size()); }
    QString ColumnField(int column) const { return columns_.value(column).field; }

    // Every row's values are read with its bookmark, while the record set has
    // them at hand, instead of by its key when first asked for.
    void setReadsValuesAhead(bool ahead) { readsValuesAhead_ = ahead; }

    // Reads the rows of a clone of source; source keeps its current record.
    void Read(dao::Recordset& source);
    // Reads the rows of a record set opened for this model alone.
    void Read(dao::RecordsetPtr rows);
    // No record set, no rows; the declared columns stay.
    void Clear();

    int RowCount() const { return int(bookmarks_.size()); }
    dao::Bookmark Bookmark(int row) const { return bookmarks_.at(std::size_t(row)); }
    // The row of a bookmark, -1 when the model does not hold it.
    int RowOf(const dao::Bookmark& bookmark) const;

    // The fields of the record set; a position is -1 for a name it lacks.
    int FieldCount() const;
    QString FieldName(int field) const;
    int FieldIndex(const QString& name) const;
    // A field's value on a row; Null for a field the record set lacks, or a
    // record deleted meanwhile through another cursor.
    dao::Variant Value(int row, int field) const;
    dao::Variant Value(int row, const QString& field) const { return Value(row, FieldIndex(field)); }

    // The record of a row was written: its values are read again at the next use.
    void RowWritten(int row);
    // The record of a row was deleted: the row leaves the model.
    void RowDeleted(int row);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Column {
        QString field;
        QString caption;
        int index = -1;  // the field's position, resolved when rows are read
    };

    void readRows(dao::RecordsetPtr reader);
    void forgetFields();
    // The values of the reader's current record.
    std::vector<dao::Variant> currentValues() const;
    const std::vector<dao::Variant>& rowValues(int row) const;

    QList<Column> columns_;
    FieldFilter fieldColumns_;
    bool declareFromFields_ = false;
    bool readsValuesAhead_ = false;
    dao::RecordsetPtr reader_;
    std::vector<dao::Bookmark> bookmarks_;
    // The values of each row by its position, empty until read.
    mutable std::vector<std::vector<dao::Variant>> values_;
    mutable QHash<QString, int> fieldIndex_;
    // The name last looked up: a grid asks for one column's field row after row.
    mutable QString lastField_;
    mutable int lastFieldIndex_ = -1;
    int fieldCount_ = 0;
};

}  // namespace forms
