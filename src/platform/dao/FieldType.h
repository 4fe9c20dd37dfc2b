#pragma once

#include "platform/dao/Variant.h"

#include <QString>

struct sqlite3_stmt;

namespace dao {

class Statement;

// What a column is, as a field reports it.
struct FieldInfo {
    QString name;
    int type = 0;        // DataType; 0 until known for a computed column
    int size = 0;
    int attributes = 0;  // FieldAttribute
    bool declared = false;  // the type comes from the schema, not from the values
};

// The engine's type and size of a column declared in the schema as
// TEXT(n), MEMO, BIT, BYTE, INTEGER, LONG, CURRENCY, SINGLE, DOUBLE or
// DATETIME; the counter (INTEGER PRIMARY KEY AUTOINCREMENT) is a Long with
// the auto-increment attribute. False for a type it does not know.
bool DescribeDeclaredType(const QString& declared, bool autoIncrement, FieldInfo& info);

// A stored value as ReadStored reads it, before any string or date is built:
// the text still points into the statement, valid until it steps again.
struct StoredValue {
    VarType type = VarType::Null;
    std::int64_t integer = 0;  // Boolean (0/1), Byte, Integer, Long, Currency ticks, Date packed
    double real = 0;           // Single, Double
    const char* text = nullptr;  // String, UTF-8
    int length = 0;

    inline Variant toVariant() const;  // StoredValue.h
};
// PeekStored (StoredValue.h) reads one.

// A stored value read back as the field's type: -1/0 as Boolean, REAL as an
// exact Currency, ISO text as a Date. A computed column (type 0) takes the
// type of its value, ISO date text included.
Variant ReadStored(sqlite3_stmt* stmt, int column, int type);
int TypeOfComputed(sqlite3_stmt* stmt, int column);

// A value made ready for a field, as the engine checks it: blank text is Null,
// text longer than the field raises 3163, text that is not a number into a
// number raises 3421, a number out of the field's range raises 3349.
Variant CoerceForField(const Variant& value, const FieldInfo& field);

// Binds a value in its stored form (Boolean -1/0, Currency as REAL, Date as
// ISO text "YYYY-MM-DD HH:MM:SS").
void BindStored(Statement& statement, int index, const Variant& value);

QString IsoDateText(const QDateTime& value);

}  // namespace dao
