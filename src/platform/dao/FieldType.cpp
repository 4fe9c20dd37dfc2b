/*
 * Carries values between SQLite columns and the typed fields of a record set. On the way out,
 * PeekComputed settles the type of a value that has no declared one, and UnpackDate rebuilds a
 * date from the number ParseIso packed. On the way in, CoerceForField turns a value into the
 * field's type or raises the field's error, and BindStored writes it in its stored form. The
 * FieldInfo that steers the coercion can come from DescribeDeclaredType. Both directions hang on
 * one 19-character date layout: IsoDateText writes what ParseIso accepts, so neither can change
 * alone.
 */
#include "platform/dao/FieldType.h"

#include "platform/dao/Constants.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/JetDate.h"
#include "platform/dao/Statement.h"
#include "platform/dao/StoredValue.h"

#include <QRegularExpression>

#include <sqlite3.h>

#include <limits>
#include <utility>

namespace dao {
namespace {

const QString kSource = QStringLiteral("DAO.Field");

// "2001-03-05 10:20:30", the one form every date column holds, packed into
// one number so that reading it builds no date until the value is used.
bool ParseIso(const char* text, int length, std::int64_t& packed) {
    // The length is tested first, so the fixed positions below are inside the text and an empty
    // value is never indexed.
    if (length != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return false;
    // Digits only: a sign or a blank inside a part makes the whole text no date, where a library
    // conversion might let it through.
    const auto number = [&](int from, int count, int& out) {
        out = 0;
        for (int k = from; k < from + count; ++k) {
            if (text[k] < '0' || text[k] > '9') return false;
            out = out * 10 + (text[k] - '0');
        }
        return true;
    };
    int y, mo, d, h, mi, s;
    if (!number(0, 4, y) || !number(5, 2, mo) || !number(8, 2, d) || !number(11, 2, h) || !number(14, 2, mi) ||
        !number(17, 2, s))
        return false;
    // Digits in the right places are not enough: "2001-02-30 10:00:00" stays a text.
    if (!QDate::isValid(y, mo, d) || !QTime::isValid(h, mi, s)) return false;
    // Two decimal digits for each part after the year: the example above becomes 20010305102030.
    // The cast on the year makes the whole chain 64-bit, which a 14-digit number needs.
    packed = ((((std::int64_t(y) * 100 + mo) * 100 + d) * 100 + h) * 100 + mi) * 100 + s;
    return true;
}

}  // namespace

StoredValue PeekComputed(sqlite3_value* stored) {
    switch (sqlite3_value_type(stored)) {
    case SQLITE_INTEGER: {
        const sqlite3_int64 value = sqlite3_value_int64(stored);
        // SQLite integers have up to 64 bits and a Long has 32: 2147483647 stays a Long,
        // 2147483648 is handed on as a Double.
        if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max())
            return StoredWhole(VarType::Long, value);
        return StoredReal(VarType::Double, double(value));
    }
    case SQLITE_FLOAT: return StoredReal(VarType::Double, sqlite3_value_double(stored));
    default: {
        StoredValue text = StoredText(stored);
        std::int64_t date = 0;
        // A computed column has no declared type to say "date", so a text counts as one when it
        // matches the stored layout exactly; a date without a time stays a String.
        if (ParseIso(text.text, text.length, date)) return StoredWhole(VarType::Date, date);
        return text;
    }
    }
}

QDateTime UnpackDate(std::int64_t packed) {
    const auto part = [&packed](int size) {
        const int value = int(packed % size);
        packed /= size;
        return value;
    };
    // Peels the parts off from the right, so the order of these declarations matters:
    // 20010305102030 gives 30, 20, 10, 5, 3 and leaves 2001 in packed as the year.
    const int s = part(100), mi = part(100), h = part(100), d = part(100), mo = part(100);
    return jet::WallClock(QDate(int(packed), mo, d), QTime(h, mi, s));
}

namespace {

// Runs a conversion of the value language and reports its failures as the
// engine reports them for a field.
template <typename Convert>
Variant Converted(const QString& field, Convert convert) {
    try {
        return convert();
    } catch (const DaoError& e) {
        // Only these two errors are translated, because a field reports them under other numbers
        // than the value language does; the conversion error also gains the field's name.
        if (e.Number() == err::Overflow) Raise(err::NumericFieldOverflow, kSource);
        if (e.Number() == err::TypeMismatch)
            throw DaoError(err::ConversionError,
                           ErrorText(err::ConversionError) + QStringLiteral(" (%1)").arg(field), kSource);
        throw;
    }
}

}  // namespace

bool DescribeDeclaredType(const QString& declared, bool autoIncrement, FieldInfo& info) {
    // Static, so the pattern is compiled once and not for every column described.
    static const QRegularExpression text(QStringLiteral("^\\s*(?:TEXT|VARCHAR|CHAR)\\s*(?:\\(\\s*(\\d+)\\s*\\))?\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QString upper = declared.trimmed().toUpper();
    struct Fixed {
        const char* name;
        int type;
        int size;
    };
    static const Fixed fixed[] = {{"BIT", dbBoolean, 1},     {"BYTE", dbByte, 1},       {"INTEGER", dbInteger, 2},
                                  {"LONG", dbLong, 4},       {"CURRENCY", dbCurrency, 8}, {"SINGLE", dbSingle, 4},
                                  {"DOUBLE", dbDouble, 8},   {"DATETIME", dbDate, 8}};
    // Set ahead of the search and taken back at the end when nothing matches. The name is never
    // touched here; it is left to the caller.
    info.declared = true;
    info.attributes = 0;
    if (auto m = text.match(declared); m.hasMatch()) {
        info.type = dbText;
        // TEXT(40) gives 40, a bare TEXT gives 255.
        info.size = m.hasCaptured(1) ? m.captured(1).toInt() : 255;
        info.attributes = dbVariableField;
        return true;
    }
    if (upper.startsWith(QLatin1String("MEMO")) || upper == QLatin1String("LONGTEXT") ||
        upper == QLatin1String("LONGCHAR") || upper == QLatin1String("NOTE")) {
        info.type = dbMemo;
        info.size = 0;
        info.attributes = dbVariableField;
        return true;
    }
    for (const Fixed& f : fixed) {
        if (upper == QLatin1String(f.name)) {
            info.type = f.type;
            info.size = f.size;
            info.attributes = dbFixedField;
            // The counter is declared INTEGER, which the table above reads as a two-byte type, so
            // type and size are replaced by those of a Long. The fixed-field attribute stays and
            // the auto-increment one is added to it.
            if (autoIncrement) {
                info.type = dbLong;
                info.size = 4;
                info.attributes |= dbAutoIncrField;
            }
            return true;
        }
    }
    // For an unknown type the caller gets declared false and no attributes, while type and size
    // keep what they held before the call.
    info.declared = false;
    return false;
}

// Judges by the value in the statement's current row, so the answer can differ from row to row. 0
// means this row does not tell, the same 0 FieldInfo uses for a type not yet known.
int TypeOfComputed(sqlite3_stmt* stmt, int column) {
    switch (PeekComputed(sqlite3_column_value(stmt, column)).type) {
    case VarType::Long: return dbLong;
    case VarType::Double: return dbDouble;
    case VarType::Date: return dbDate;
    case VarType::String: return dbText;
    default: return 0;
    }
}

Variant ReadStored(sqlite3_stmt* stmt, int column, int type) { return PeekStored(stmt, column, type).toVariant(); }

Variant CoerceForField(const Variant& value, const FieldInfo& field) {
    if (value.isNull() || value.isEmpty()) return Variant::Null();
    // Text made only of blanks counts as Null for dates, Booleans and numbers. Text and memo
    // fields do not use this test: there only the empty string becomes Null and "  " is kept.
    const auto blank = [&value] { return value.type() == VarType::String && value.toString().trimmed().isEmpty(); };
    switch (field.type) {
    case dbText:
    case dbMemo: {
        QString text = value.toString();
        if (text.isEmpty()) return Variant::Null();
        // Text that is too long is refused, not cut: 41 characters into a TEXT(40) raise the
        // error. A size of 0 switches the check off, and memo fields skip it.
        if (field.type == dbText && field.size > 0 && text.size() > field.size)
            throw DaoError(err::FieldTooSmall, ErrorText(err::FieldTooSmall), kSource);
        return Variant(std::move(text));
    }
    case dbDate:
        if (blank()) return Variant::Null();
        return Converted(field.name, [&] { return Variant(value.toDate()); });
    case dbBoolean:
        if (blank()) return Variant::Null();
        return Converted(field.name, [&] { return Variant(value.toBool()); });
    case dbByte:
    case dbInteger:
    case dbLong:
    case dbCurrency:
    case dbSingle:
    case dbDouble:
        if (blank()) return Variant::Null();
        return Converted(field.name, [&]() -> Variant {
            // The outer switch lets only the six number types in, so the default here is dbDouble.
            switch (field.type) {
            case dbByte: return Variant::Byte(value.toByte());
            case dbInteger: return Variant::Integer(value.toInteger());
            case dbLong: return Variant(static_cast<long long>(value.toLong()));
            case dbCurrency: return Variant(value.toCurrency());
            case dbSingle: return Variant::Single(value.toSingle());
            default: return Variant(value.toDouble());
            }
        });
    // A type not listed above, such as the 0 of a computed column, takes the value unchanged.
    default: return value;
    }
}

QString IsoDateText(const QDateTime& value) {
    // Written by hand: every stamped row goes through here, and Qt's formatter
    // parses its format text on each call.
    const QDate date = value.date();
    // A year outside 1 to 9999 does not fit the four digits written below. An invalid date-time
    // leaves here too, and Qt formats it as an empty string.
    if (!value.isValid() || date.year() < 1 || date.year() > 9999)
        return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QTime time = value.time();
    char text[19];
    // Fills from the last digit backwards, which gives the leading zeros without extra work:
    // put(5, 2, 3) writes "03".
    const auto put = [&](int at, int count, int number) {
        for (int k = at + count - 1; k >= at; --k, number /= 10) text[k] = char('0' + number % 10);
    };
    put(0, 4, date.year());
    text[4] = '-';
    put(5, 2, date.month());
    text[7] = '-';
    put(8, 2, date.day());
    text[10] = ' ';
    put(11, 2, time.hour());
    text[13] = ':';
    put(14, 2, time.minute());
    text[16] = ':';
    put(17, 2, time.second());
    // The buffer has no closing zero, so the length must be passed.
    return QString::fromLatin1(text, 19);
}

void BindStored(Statement& statement, int index, const Variant& value) {
    switch (value.type()) {
    case VarType::Empty:
    case VarType::Null: statement.bindNull(index); break;
    case VarType::Boolean:
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long: statement.bindInt64(index, value.toInt64()); break;
    // The ticks become a double before the division; dividing whole numbers would drop the
    // decimals of the amount.
    case VarType::Currency: statement.bindDouble(index, double(value.toCurrency().ticks()) / Currency::kScale); break;
    case VarType::Single:
    case VarType::Double: statement.bindDouble(index, value.toDouble()); break;
    case VarType::Date: statement.bindText(index, IsoDateText(value.toDate())); break;
    case VarType::String: statement.bindText(index, value.toString()); break;
    }
}

}  // namespace dao
