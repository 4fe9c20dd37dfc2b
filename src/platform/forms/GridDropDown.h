#pragma once
#include "platform/dao/Variant.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

namespace forms {

class DataControl;

// The drop-down list of a grid column, read from a data control's rows. The
// list shows the columns the window adds (`AddColumn`; hidden ones are left
// out of the list but kept in the row), or the `ListField` alone when none was
// added. The cell takes the chosen row's `BoundField` value (by default its
// `ListField`); with `ValueTranslate` the cell holds the bound value (an id)
// and shows the row's `ListField` text for it. The grid reports the chosen
// row, with every field of it, through its DropDownChosen event: two rows with
// the same text stay two rows.
class GridDropDown : public QObject {
    Q_OBJECT
public:
    struct Item {
        QString text;
        dao::Variant bound;
        QHash<QString, dao::Variant> fields;
        // A field of the row by name (letter case ignored); Null when the row has none.
        dao::Variant Field(const QString& name) const;
    };
    struct Column {
        QString DataField;
        bool Visible = true;
    };

    explicit GridDropDown(QObject* parent = nullptr) : QObject(parent) {}

    DataControl* RowSource() const { return rowSource_; }
    void setRowSource(DataControl* data);
    QString ListField() const { return listField_; }
    void setListField(const QString& field) { listField_ = field; }
    QString BoundField() const { return boundField_.isEmpty() ? listField_ : boundField_; }
    void setBoundField(const QString& field) { boundField_ = field; }
    bool ValueTranslate() const { return valueTranslate_; }
    void setValueTranslate(bool translate) { valueTranslate_ = translate; }
    // Whether a typed text that is the shown text of exactly one row picks
    // that row, as a click on it in the list does: for a list whose pick ties
    // the grid's row to the row picked (a meter to the unit of its Interno).
    // Off by default: what is typed stays as typed, a name the window reads by
    // its own rules (a person typed by name is looked up or made when the row
    // is written). A translated cell always takes the value of the one row
    // that shows the typed text.
    bool TypedTextPicks() const { return typedTextPicks_; }
    void setTypedTextPicks(bool picks) { typedTextPicks_ = picks; }
    bool ColumnHeaders() const { return columnHeaders_; }
    void setColumnHeaders(bool shown) { columnHeaders_ = shown; }

    void AddColumn(const QString& dataField, bool visible = true);
    // Shows or hides an added column (by field name, letter case ignored).
    void setColumnVisible(const QString& dataField, bool visible);
    // The columns the list shows, in order: the visible added columns, or the
    // ListField alone; the ListField is always among them.
    QVector<Column> ListColumns() const;

    // The rows of the list, read from the data control's record set when it
    // was opened again or changed rows, or after Reload.
    const QVector<Item>& Items() const;
    void Reload() { loaded_ = false; }
    // The text shown for a cell value: the list text of the row bound to it
    // when translating, the value's own text otherwise.
    QString DisplayOf(const dao::Variant& value) const;
    // The one row whose list text is the typed text, compared as the
    // program compares texts (letter case aside); none when no row or two
    // rows show it.
    const Item* ItemShowing(const QString& text) const;
    // How many rows show the text as their list text, compared the same way.
    int CountShowing(const QString& text) const;

private:
    DataControl* rowSource_ = nullptr;
    QString listField_;
    QString boundField_;
    bool valueTranslate_ = false;
    bool typedTextPicks_ = false;
    bool columnHeaders_ = true;
    QVector<Column> columns_;
    mutable bool loaded_ = false;
    mutable QVector<Item> items_;
};

}  // namespace forms
