#pragma once

#include "platform/dao/Variant.h"

#include <QAnyStringView>
#include <QString>

namespace dao {

class Recordset;

// One field of the current record of a record set.
class Field {
public:
    Field(Recordset* recordset, int index) : recordset_(recordset), index_(index) {}

    QString Name() const;
    // The value of the current record (or of the record being edited or added).
    Variant Value() const;
    // Only between AddNew/Edit and Update, and only on a column of the update
    // table; the value is coerced and checked as the engine does (3163, 3421, 3349).
    void setValue(const Variant& value);
    int Type() const;        // DataType
    int Size() const;
    int Attributes() const;  // FieldAttribute
    QString SourceTable() const;
    QString SourceField() const;

private:
    Recordset* recordset_;
    int index_;
};

// The fields of a record set; an unknown name raises 3265.
class Fields {
public:
    explicit Fields(Recordset* recordset) : recordset_(recordset) {}

    int Count() const;
    Field operator[](int index) const;
    Field operator[](QAnyStringView name) const;
    Field Item(int index) const { return (*this)[index]; }
    Field Item(QAnyStringView name) const { return (*this)[name]; }
    // -1 when the record set has no field of that name.
    int IndexOf(QAnyStringView name) const;

private:
    Recordset* recordset_;
};

}  // namespace dao
