#include "platform/dao/Variant.h"

#include "platform/dao/DaoError.h"
#include "platform/dao/JetDate.h"
#include "platform/dao/JetText.h"

#include <QRegularExpression>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <utility>

namespace dao {
namespace {

const QString& kSource = platform::kProgramSource;
const QDate kSerialOrigin(1899, 12, 30);

[[noreturn]] void Mismatch() { Raise(err::TypeMismatch, kSource); }
[[noreturn]] void NullUse() { Raise(err::InvalidUseOfNull, kSource); }

// nearbyint takes halves to even in the default rounding mode: 2.5 gives 2, 3.5 gives 4. The range
// is tested after rounding, so 255.4 fits a byte while 255.5 becomes 256 and overflows. The test
// is written as a negation so that NaN, for which both comparisons are false, raises too.
std::int64_t RoundedInRange(double value, double low, double high) {
    const double rounded = std::nearbyint(value);
    if (!(rounded >= low && rounded <= high)) Raise(err::Overflow, kSource);
    return std::int64_t(rounded);
}

bool ParseBoolText(const QString& text, bool& value) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
        t.compare(QLatin1String("Vero"), Qt::CaseInsensitive) == 0) {
        value = true;
        return true;
    }
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 ||
        t.compare(QLatin1String("Falso"), Qt::CaseInsensitive) == 0) {
        value = false;
        return true;
    }
    return false;
}

// digits is the number of digits typed, not the size of the year: "29" gives 2029 and "30" gives
// 1930, but "0029" stays 29, which ParseDateText then refuses.
int FullYear(int year, int digits) {
    if (digits > 2) return year;
    return year < 30 ? 2000 + year : 1900 + year;
}

// Digits alone, the text a key held as text is read from, up to the length
// whose every value a double holds exactly.
bool ParseDigits(const QString& text, double& value) {
    if (text.isEmpty() || text.size() > 15) return false;
    std::int64_t digits = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') return false;
        digits = digits * 10 + (c.unicode() - u'0');
    }
    value = double(digits);
    return true;
}

}  // namespace

bool ParseNumber(const QString& text, double& value) {
    if (ParseDigits(text, value)) return true;
    static const QRegularExpression number(
        QStringLiteral("^\\s*([+-]?)\\s*([0-9.]*)(?:,([0-9]*))?(?:[eE]([+-]?[0-9]+))?\\s*$"));
    const auto match = number.match(text);
    if (!match.hasMatch()) return false;
    QString whole = match.captured(2);
    whole.remove(QLatin1Char('.'));
    const QString fraction = match.captured(3);
    // Every part of the pattern is optional, so it also matches an empty text, a lone sign or
    // "e5"; without a digit before the exponent there is no number. ",5" passes and reads as 0.5.
    if (whole.isEmpty() && fraction.isEmpty()) return false;
    QString plain = match.captured(1) + (whole.isEmpty() ? QStringLiteral("0") : whole);
    if (!fraction.isEmpty()) plain += QLatin1Char('.') + fraction;
    if (match.hasCaptured(4)) plain += QLatin1Char('e') + match.captured(4);
    bool ok = false;
    value = plain.toDouble(&ok);
    // An exponent too large for a double, as in "1e999", is refused here. value may have been
    // written by then, so callers use it only after a true result.
    return ok && std::isfinite(value);
}

namespace {

bool ParseDateText(const QString& text, QDateTime& value) {
    // The \2 demands the same separator twice: "5/3/2002" matches, "5/3-2002" does not.
    static const QRegularExpression dayFirst(QStringLiteral(
        "^\\s*(\\d{1,2})([/.-])(\\d{1,2})\\2(\\d{1,4})(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?\\s*$"));
    static const QRegularExpression yearFirst(QStringLiteral(
        "^\\s*(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[ T](\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?\\s*$"));
    static const QRegularExpression timeOnly(QStringLiteral("^\\s*(\\d{1,2}):(\\d{2})(?::(\\d{2}))?\\s*$"));
    QDate date;
    QTime time(0, 0);
    const auto timeFrom = [&](const QRegularExpressionMatch& m, int first) {
        // Without a time the midnight set above stands. Missing seconds are captured as an empty
        // text, which toInt turns into 0.
        if (!m.hasCaptured(first)) return true;
        time = QTime(m.captured(first).toInt(), m.captured(first + 1).toInt(), m.captured(first + 2).toInt());
        return time.isValid();
    };
    // One or two digits before the first separator mean day first, four mean year first, so no
    // text fits both patterns.
    if (auto m = dayFirst.match(text); m.hasMatch()) {
        date = QDate(FullYear(m.captured(4).toInt(), int(m.capturedLength(4))), m.captured(3).toInt(),
                     m.captured(1).toInt());
        if (!timeFrom(m, 5)) return false;
    } else if (auto m = yearFirst.match(text); m.hasMatch()) {
        date = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        if (!timeFrom(m, 4)) return false;
    } else if (auto m = timeOnly.match(text); m.hasMatch()) {
        // Day 0 of the serial count, so a time alone converts to a bare fraction: "06:00" is 0.25.
        date = kSerialOrigin;
        if (!timeFrom(m, 1)) return false;
    } else {
        return false;
    }
    // Years before 100 are no dates; a time the clock skips at the change to
    // summer time does not exist as a local time: both are refused, never kept empty.
    if (!date.isValid() || date.year() < 100) return false;
    value = QDateTime(date, time);
    return value.isValid();
}

// The last text read as a date, kept for the second it was read in and the
// zone it was read under: a writer stamping thousands of rows with one text
// would otherwise have the C library read the time-zone file again for each.
struct LastDate {
    QString text;
    QDateTime value;
    qint64 second = -1;
    std::optional<std::string> zone;

    // An unset TZ and an empty one are different settings, hence the optional rather than an empty
    // string.
    bool UnderZone(const char* now) const { return now ? zone == now : !zone; }
};

}  // namespace

bool ParseDate(const QString& text, QDateTime& value) {
    // One for each thread, so the cache needs no lock.
    thread_local LastDate last;
    const qint64 second = QDateTime::currentSecsSinceEpoch();
    const char* zone = std::getenv("TZ");
    if (second == last.second && text == last.text && last.UnderZone(zone)) {
        value = last.value;
        return true;
    }
    // A text that is no date leaves the cache as it was and is parsed again next time.
    if (!ParseDateText(text, value)) return false;
    last = LastDate{text, value, second, zone ? std::optional<std::string>(zone) : std::nullopt};
    return true;
}

double DateToSerial(const QDateTime& value) { return jet::SerialFromDate(value); }

QDateTime SerialToDate(double serial) {
    const QDateTime date = jet::DateFromSerial(serial);
    if (!date.isValid()) Raise(err::Overflow, kSource);
    return date;
}

// The payload is fixed at 0 because operator== compares payloads as well as types, and two Nulls
// must be equal.
Variant Variant::Null() { return Variant(VarType::Null, std::int64_t(0)); }
Variant Variant::Integer(std::int16_t value) { return Variant(VarType::Integer, std::int64_t(value)); }
Variant Variant::Byte(std::uint8_t value) { return Variant(VarType::Byte, std::int64_t(value)); }
Variant Variant::Single(float value) { return Variant(VarType::Single, double(value)); }

// True is stored as -1, so the numeric conversions yield -1 without a case of their own.
Variant::Variant(bool value) : type_(VarType::Boolean), payload_(std::int64_t(value ? -1 : 0)) {}
// A Long's payload keeps 64 bits, so a large row key survives; the 32-bit range is checked only
// when toLong asks for it.
Variant::Variant(int value) : type_(VarType::Long), payload_(std::int64_t(value)) {}
Variant::Variant(long value) : type_(VarType::Long), payload_(std::int64_t(value)) {}
Variant::Variant(unsigned int value) : type_(VarType::Long), payload_(std::int64_t(value)) {}
Variant::Variant(unsigned long value) : type_(VarType::Long), payload_(std::int64_t(value)) {}
Variant::Variant(Currency value) : type_(VarType::Currency), payload_(value.ticks()) {}
Variant::Variant(const QDateTime& value) : type_(VarType::Date), payload_(value) {}
Variant::Variant(const QDate& value) : type_(VarType::Date), payload_(jet::WallClock(value, QTime(0, 0))) {}
Variant::Variant(const QString& value) : type_(VarType::String), payload_(value) {}
Variant::Variant(const char* value) : type_(VarType::String), payload_(QString::fromUtf8(value)) {}

bool Variant::isNumeric() const {
    switch (type_) {
    case VarType::Null:
    case VarType::Date: return false;
    case VarType::String: {
        double ignored;
        return ParseNumber(std::get<QString>(payload_), ignored);
    }
    default: return true;
    }
}

bool Variant::isDate() const {
    if (type_ == VarType::Date) return true;
    if (type_ != VarType::String) return false;
    QDateTime ignored;
    return ParseDate(std::get<QString>(payload_), ignored);
}

bool Variant::toBool() const {
    if (type_ == VarType::String) {
        bool value;
        if (ParseBoolText(std::get<QString>(payload_), value)) return value;
    }
    return toDouble() != 0;
}

std::uint8_t Variant::toByte() const { return std::uint8_t(RoundedInRange(toDouble(), 0, 255)); }
std::int16_t Variant::toInteger() const { return std::int16_t(RoundedInRange(toDouble(), -32768, 32767)); }

std::int32_t Variant::convertedToLong() const {
    if (type_ == VarType::Long || type_ == VarType::Integer || type_ == VarType::Byte) {
        if (integral() < std::numeric_limits<std::int32_t>::min() ||
            integral() > std::numeric_limits<std::int32_t>::max())
            Raise(err::Overflow, kSource);
        return std::int32_t(integral());
    }
    return std::int32_t(RoundedInRange(toDouble(), -2147483648.0, 2147483647.0));
}

std::int64_t Variant::toInt64() const {
    switch (type_) {
    case VarType::Boolean:
    case VarType::Byte:
    case VarType::Integer:
    // Returned without passing through a double, which is exact only up to 2^53: the key
    // 9007199254740993 would come back as 9007199254740992.
    case VarType::Long: return integral();
    // The bounds lie just inside the 64-bit range, about 9.223e18, so the cast cannot overflow.
    default: return RoundedInRange(toDouble(), -9.2e18, 9.2e18);
    }
}

float Variant::toSingle() const {
    const double value = toDouble();
    if (std::fabs(value) > std::numeric_limits<float>::max()) Raise(err::Overflow, kSource);
    return float(value);
}

double Variant::convertedToDouble() const {
    switch (type_) {
    case VarType::Empty: return 0;
    // NullUse does not return, so control never falls into the next case.
    case VarType::Null: NullUse();
    case VarType::Single:
    case VarType::Double: return std::get<double>(payload_);
    case VarType::Currency: return Currency::FromTicks(integral()).toDouble();
    case VarType::Date: return DateToSerial(std::get<QDateTime>(payload_));
    case VarType::String: {
        double value;
        bool flag;
        // Number first, Boolean word second; no text can be both, and only one that is neither
        // raises the mismatch.
        if (ParseNumber(std::get<QString>(payload_), value)) return value;
        if (ParseBoolText(std::get<QString>(payload_), flag)) return flag ? -1 : 0;
        Mismatch();
    }
    default: return double(integral());
    }
}

Currency Variant::toCurrency() const {
    switch (type_) {
    case VarType::Currency: return Currency::FromTicks(integral());
    case VarType::Boolean:
    case VarType::Byte:
    case VarType::Integer:
    // Scaled in integers, so a large whole number loses no digits on a detour through double.
    case VarType::Long: return Currency::FromTicks(integral() * Currency::kScale);
    default: return Currency::FromDouble(toDouble());
    }
}

QDateTime Variant::toDate() const {
    switch (type_) {
    case VarType::Null: NullUse();
    case VarType::Date: return std::get<QDateTime>(payload_);
    case VarType::String: {
        QDateTime value;
        // The date must be tried before the number: "12.05.02" is 12 May 2002, but ParseNumber
        // would drop the points and read 120502. A text such as "1,5" is no date and becomes
        // serial 1.5, noon on 31/12/1899.
        if (ParseDate(std::get<QString>(payload_), value)) return value;
        double serial;
        if (ParseNumber(std::get<QString>(payload_), serial)) return SerialToDate(serial);
        Mismatch();
    }
    // Empty arrives here as 0 and gives midnight on 30/12/1899.
    default: return SerialToDate(toDouble());
    }
}

QString Variant::toString() const& {
    switch (type_) {
    case VarType::Empty: return QString();
    case VarType::Null: NullUse();
    case VarType::Boolean: return integral() ? QStringLiteral("True") : QStringLiteral("False");
    case VarType::Single:
        // Seven significant digits hide the noise of a float widened to double: 0.1f, held as
        // 0.100000001490116, prints as "0,1".
        return QString::number(std::get<double>(payload_), 'G', 7).replace(QLatin1Char('.'), QLatin1Char(','));
    case VarType::Double: return jet::NumberText(std::get<double>(payload_));
    case VarType::Currency: return Currency::FromTicks(integral()).toString();
    case VarType::String: return std::get<QString>(payload_);
    case VarType::Date: {
        const QDateTime& value = std::get<QDateTime>(payload_);
        // A value on day 0 is shown as a time alone, midnight included, as "00:00:00"; ParseDate
        // reads that text back to the same value. On other days midnight is left out.
        if (value.date() == kSerialOrigin) return value.time().toString(QStringLiteral("HH:mm:ss"));
        const QString day = value.date().toString(QStringLiteral("dd/MM/yyyy"));
        if (value.time() == QTime(0, 0)) return day;
        return day + QLatin1Char(' ') + value.time().toString(QStringLiteral("HH:mm:ss"));
    }
    default: return QString::number(integral());
    }
}

QString Variant::toString() && {
    // The Variant keeps its String type but its text has been moved away, so it should not be read
    // afterwards.
    if (type_ == VarType::String) return std::move(std::get<QString>(payload_));
    return std::as_const(*this).toString();
}

// No conversion takes place: Integer 1 and Long 1 differ, and so do a Double 1 and a Long 1.
bool operator==(const Variant& a, const Variant& b) { return a.type_ == b.type_ && a.payload_ == b.payload_; }

}  // namespace dao
