#pragma once

#include "platform/dao/Currency.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <variant>

namespace dao {

// The value types of a Variant, numbered as VarType numbers them.
enum class VarType : int {
    Empty = 0,
    Null = 1,
    Integer = 2,  // 16-bit
    Long = 3,     // 32-bit
    Single = 4,
    Double = 5,
    Currency = 6,
    Date = 7,
    String = 8,
    Boolean = 11,
    Byte = 17,
};

// A value as fields, controls and the program's procedures pass it around:
// Empty (nothing assigned), Null (no value) or a typed value, with the
// conversions of the original language in the Italian regional format
// ("12,5", "05/03/2002"). A conversion that cannot read a value raises error 13,
// Null where a value is needed raises 94, a value out of range raises 6.
class Variant {
public:
    Variant() = default;  // Empty
    static Variant Null();
    static Variant Integer(std::int16_t value);
    static Variant Byte(std::uint8_t value);
    static Variant Single(float value);

    // Whole numbers, doubles and moved texts, made for every field read, are built inline.
    Variant(bool value);
    Variant(int value);  // Long
    Variant(long value);  // Long
    Variant(long long value) : type_(VarType::Long), payload_(std::int64_t(value)) {}  // Long
    Variant(unsigned int value);  // Long
    Variant(unsigned long value);  // Long
    Variant(double value) : type_(VarType::Double), payload_(value) {}
    Variant(Currency value);
    Variant(const QDateTime& value);
    Variant(const QDate& value);
    Variant(const QString& value);
    Variant(QString&& value) : type_(VarType::String), payload_(std::move(value)) {}
    Variant(const char* value);

    VarType type() const { return type_; }
    bool isEmpty() const { return type_ == VarType::Empty; }
    bool isNull() const { return type_ == VarType::Null; }
    // A number, a Boolean, Empty, or a text that reads as a number.
    bool isNumeric() const;
    // A date, or a text that reads as one.
    bool isDate() const;

    bool toBool() const;                // CBool: -1/0 and "True"/"False"/"Vero"/"Falso"
    std::uint8_t toByte() const;        // CByte
    std::int16_t toInteger() const;     // CInt: halves to even
    std::int32_t toLong() const {       // CLng: halves to even
        if (type_ == VarType::Long && integral() == std::int32_t(integral())) return std::int32_t(integral());
        return convertedToLong();
    }
    std::int64_t toInt64() const;       // a whole number of any size (a row's key)
    float toSingle() const;             // CSng
    double toDouble() const {           // CDbl: True is -1, a date its day count from 30/12/1899
        if (type_ == VarType::Double) return std::get<double>(payload_);
        return convertedToDouble();
    }
    Currency toCurrency() const;        // CCur
    QDateTime toDate() const;           // CDate: local time
    QString toString() const&;          // CStr: Empty is "", Null raises 94
    // The same, moving the text out of a value that nobody keeps.
    QString toString() &&;

    // Same type and same value (Empty equals Empty, Null equals Null).
    friend bool operator==(const Variant& a, const Variant& b);

private:
    using Payload = std::variant<std::int64_t, double, QString, QDateTime>;
    // The value goes straight into its alternative: handing over a whole
    // Payload made GCC's optimiser lose track of which alternative a moved
    // variant held and warn of a text read before it was written.
    Variant(VarType type, std::int64_t value) : type_(type), payload_(value) {}
    Variant(VarType type, double value) : type_(type), payload_(value) {}
    std::int64_t integral() const { return std::get<std::int64_t>(payload_); }
    // The conversions of the values that are not already what is asked.
    std::int32_t convertedToLong() const;
    double convertedToDouble() const;

    VarType type_ = VarType::Empty;
    Payload payload_ = std::int64_t(0);
};

// Reading text as the Italian regional format reads it; false when it does not.
// Numbers: "." groups thousands, "," is the decimal point, an exponent may follow.
bool ParseNumber(const QString& text, double& value);
// Dates: day/month/year (or "-", "."), two-digit years 30-99 in the 1900s,
// an optional time; also year-month-day; a time alone is a time on 30/12/1899.
bool ParseDate(const QString& text, QDateTime& value);

// The day count of the original language's dates (0 = 30/12/1899 00:00).
double DateToSerial(const QDateTime& value);
QDateTime SerialToDate(double serial);

}  // namespace dao
