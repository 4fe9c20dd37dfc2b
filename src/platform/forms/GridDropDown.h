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
// cell takes the chosen row's `BoundField` value (by default its `ListField`);
// with `ValueTranslate` the cell holds the bound value (an id) and shows the
// row's `ListField` text for it. Other fields of the rows, such as a hidden id
// column, stay available to the grid's DropDownChosen event.
class GridDropDown : public QObject {
    Q_OBJECT
public:
    struct Item {
        QString text;
        dao::Variant bound;
        QHash<QString, dao::Variant> fields;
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

    // The rows of the list, read from the data control's record set when it
    // was opened again or changed rows, or after Reload.
    const QVector<Item>& Items() const;
    void Reload() { loaded_ = false; }
    // The text shown for a cell value: the list text of the row bound to it
    // when translating, the value's own text otherwise.
    QString DisplayOf(const dao::Variant& value) const;

private:
    DataControl* rowSource_ = nullptr;
    QString listField_;
    QString boundField_;
    bool valueTranslate_ = false;
    mutable bool loaded_ = false;
    mutable QVector<Item> items_;
};

}  // namespace forms
