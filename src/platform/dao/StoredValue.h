#pragma once

// Reading a column as the field's type, inline: opening a record set reads
// every value of every row through it.
#include "platform/dao/Constants.h"
#include "platform/dao/FieldType.h"

#include <sqlite3.h>

namespace dao {

// A date packed by PeekStored.
QDateTime UnpackDate(std::int64_t packed);

inline Variant StoredValue::toVariant() const {
    switch (type) {
    case VarType::Boolean: return Variant(integer != 0);
    case VarType::Byte: return Variant::Byte(std::uint8_t(integer));
    case VarType::Integer: return Variant::Integer(std::int16_t(integer));
    case VarType::Long: return Variant(static_cast<long long>(integer));
    case VarType::Currency: return Variant(Currency::FromTicks(integer));
    case VarType::Single: return Variant::Single(float(real));
    case VarType::Double: return Variant(real);
    case VarType::Date: return Variant(UnpackDate(integer));
    case VarType::String: return Variant(QString::fromUtf8(text, length));
    default: return Variant::Null();
    }
}

// A text, a number or a date of a column without a declared type, or text
// found in a number column.
StoredValue PeekComputed(sqlite3_value* stored);

inline StoredValue StoredText(sqlite3_value* stored) {
    StoredValue value;
    value.type = VarType::String;
    value.text = reinterpret_cast<const char*>(sqlite3_value_text(stored));
    value.length = sqlite3_value_bytes(stored);
    return value;
}

inline StoredValue StoredWhole(VarType type, std::int64_t number) {
    StoredValue value;
    value.type = type;
    value.integer = number;
    return value;
}

inline StoredValue StoredReal(VarType type, double number) {
    StoredValue value;
    value.type = type;
    value.real = number;
    return value;
}

inline StoredValue PeekStored(sqlite3_stmt* stmt, int column, int type) {
    // The column's value read once, rather than through a call per question
    // to the statement: the program runs SQLite on one thread, without locks.
    sqlite3_value* stored = sqlite3_column_value(stmt, column);
    const int storage = sqlite3_value_type(stored);
    if (storage == SQLITE_NULL) return StoredValue();
    switch (type) {
    case dbText:
    case dbMemo: return StoredText(stored);
    case dbBoolean:
        if (storage == SQLITE_TEXT) break;
        return StoredWhole(VarType::Boolean, sqlite3_value_int64(stored) != 0);
    case dbByte:
    case dbInteger:
    case dbLong:
        if (storage == SQLITE_TEXT) break;
        if (storage == SQLITE_FLOAT) return StoredReal(VarType::Double, sqlite3_value_double(stored));
        if (type == dbByte) return StoredWhole(VarType::Byte, std::uint8_t(sqlite3_value_int(stored)));
        if (type == dbInteger) return StoredWhole(VarType::Integer, std::int16_t(sqlite3_value_int(stored)));
        return StoredWhole(VarType::Long, sqlite3_value_int64(stored));
    case dbCurrency:
        if (storage == SQLITE_TEXT) break;
        return StoredWhole(VarType::Currency, Currency::FromDouble(sqlite3_value_double(stored)).ticks());
    case dbSingle:
        if (storage == SQLITE_TEXT) break;
        return StoredReal(VarType::Single, sqlite3_value_double(stored));
    case dbDouble:
        if (storage == SQLITE_TEXT) break;
        return StoredReal(VarType::Double, sqlite3_value_double(stored));
    default: break;
    }
    return PeekComputed(stored);
}

}  // namespace dao
