/*
 * Stands between SQLite's values and the SQL function bodies: it turns arguments into text, dates
 * or numbers, and C++ results and exceptions into SQLite results and errors. Register hands every
 * function to SQLite with Call as its entry point and the real body as user data; Call runs the
 * body and maps a thrown error type to a run-time error number. That number travels as its message
 * text, since SQLite's error result carries a message, and SqlFunctionErrorNumber turns the
 * message back into the number. The readers answer nothing for Null, so each body decides what
 * Null means.
 */
#include "platform/dao/SqlFunctionsValues.h"

#include "platform/dao/JetDate.h"
#include "platform/dao/JetText.h"
#include "platform/dao/SqlFunctions.h"
#include "platform/dao/Variant.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace dao::sqlfn {
namespace {

std::string_view TextOf(sqlite3_value* value) {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
    // The length is asked for after the text, because sqlite3_value_text may convert the value to
    // UTF-8 and so change its byte count. The view points into SQLite's own buffer and lasts no
    // longer than that value.
    return {bytes ? bytes : "", std::size_t(sqlite3_value_bytes(value))};
}

WallDate FromSerial(double days) {
    WallDate date;
    if (!jet::DateFromSerial(days, date.date, date.time)) throw TypeMismatch{};
    return date;
}

// Reads a run of 1 to `most` ASCII digits (exactly `most` when `exact`) at pos.
bool Digits(std::string_view text, std::size_t& pos, std::size_t most, bool exact, int& value) {
    std::size_t k = pos;
    value = 0;
    while (k < text.size() && k - pos < most && text[k] >= '0' && text[k] <= '9') value = value * 10 + (text[k++] - '0');
    const std::size_t count = k - pos;
    // A longer run of digits is refused, not cut: "123" with most = 2 fails at the third digit.
    // pos moves only on success, but value may already be changed on failure.
    if (count == 0 || (exact && count != most) || (k < text.size() && text[k] >= '0' && text[k] <= '9')) return false;
    pos = k;
    return true;
}

bool Take(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

// "h:mm" or "h:mm:ss" after the date, from pos to the end; none at all is midnight.
bool ClockTime(std::string_view text, std::size_t pos, QTime& time) {
    // Hours such as 25 still pass here and give an invalid QTime, which DateOf rejects.
    int hour = 0, minute = 0, second = 0;
    if (!Digits(text, pos, 2, false, hour) || !Take(text, pos, ':') || !Digits(text, pos, 2, true, minute)) return false;
    // Seconds may be missing, but a second colon demands them: "9:05" reads as 9:05:00, while
    // "9:05:" fails.
    if (Take(text, pos, ':') && !Digits(text, pos, 2, true, second)) return false;
    if (pos != text.size()) return false;
    time = QTime(hour, minute, second);
    return true;
}

// "yyyy-m-d" with an optional time after a blank or a "T", or "d/m/yyyy" with
// an optional time after a blank. Numbers of no date still read; the caller
// checks them.
bool DateAndTime(std::string_view text, QDate& date, QTime& time) {
    int year = 0, month = 0, day = 0;
    std::size_t pos = 0;
    time = QTime(0, 0);
    // Four digits and a "-" settle the ISO form; from there a mistake fails at once and the other
    // form is not tried.
    if (Digits(text, pos, 4, true, year) && Take(text, pos, '-')) {
        if (!Digits(text, pos, 2, false, month) || !Take(text, pos, '-') || !Digits(text, pos, 2, false, day)) return false;
        date = QDate(year, month, day);
        return pos == text.size() || ((text[pos] == ' ' || text[pos] == 'T') && ClockTime(text, pos + 1, time));
    }
    // Back to the start, because the first try may have moved pos past four digits. "05/03/2001"
    // arrives here with its two leading digits unread and gives day 5, month 3.
    pos = 0;
    if (!Digits(text, pos, 2, false, day) || !Take(text, pos, '/') || !Digits(text, pos, 2, false, month) ||
        !Take(text, pos, '/') || !Digits(text, pos, 4, true, year))
        return false;
    date = QDate(year, month, day);
    return pos == text.size() || (text[pos] == ' ' && ClockTime(text, pos + 1, time));
}

bool IsAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The text without the blanks around it, as QString::trimmed() leaves it.
// Nothing but ASCII can be a date, so other characters end the reading
// unless they are blanks at either end.
std::string_view Trimmed(std::string_view text, QByteArray& decoded) {
    while (!text.empty() && IsAsciiSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsAsciiSpace(text.back())) text.remove_suffix(1);
    // Plain ASCII, the usual case, goes back as a view of the caller's text without a copy.
    if (std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) return text;
    // Decoding is needed to strip blanks outside ASCII, such as a no-break space. The returned
    // view then points into decoded, which the caller must keep alive as long as the view.
    decoded = QString::fromUtf8(text.data(), qsizetype(text.size())).trimmed().toUtf8();
    return {decoded.constData(), std::size_t(decoded.size())};
}

// SQLite calls this for every registered function. An exception must not travel through SQLite's C
// frames, so the error types are caught here and answered with Fail. A new error type needs its
// own catch here and an entry in kRunTimeErrors.
void Call(sqlite3_context* context, int count, sqlite3_value** values) {
    const auto body = reinterpret_cast<Body>(sqlite3_user_data(context));
    try {
        body(context, count, values);
    } catch (const TypeMismatch&) {
        Fail(context, 13);
    } catch (const InvalidUseOfNull&) {
        Fail(context, 94);
    } catch (const Overflow&) {
        Fail(context, 6);
    } catch (const InvalidArgument&) {
        Fail(context, 5);
    } catch (const DivisionByZero&) {
        Fail(context, 11);
    }
}

}  // namespace

void Fail(sqlite3_context* context, long number) {
    // The temporary UTF-8 text may die after this statement, because SQLite copies the message; -1
    // makes it read up to the terminating zero.
    sqlite3_result_error(context, SqlFunctionErrorText(number).toUtf8().constData(), -1);
}

std::optional<QString> JetTextOf(sqlite3_value* value) {
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL: return std::nullopt;
    case SQLITE_INTEGER: return QString::number(sqlite3_value_int64(value));
    case SQLITE_FLOAT: return jet::NumberText(sqlite3_value_double(value));
    default: break;
    }
    // Text is tried as a stored date first, so a date shows in Italian form also where a function
    // only wanted text. Anything else passes through unchanged.
    const std::string_view text = TextOf(value);
    const QString date = jet::DateText(text);
    return date.isEmpty() ? QString::fromUtf8(text.data(), qsizetype(text.size())) : date;
}

std::optional<WallDate> DateOf(sqlite3_value* value) {
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL: return std::nullopt;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return FromSerial(sqlite3_value_double(value));
    default: break;
    }
    // Declared outside the call because Trimmed may return a view into it.
    QByteArray decoded;
    WallDate date;
    const bool read = DateAndTime(Trimmed(TextOf(value), decoded), date.date, date.time);
    // Before Jet's first year a text names no date, as an impossible day does not.
    if (!read || !date.date.isValid() || !date.time.isValid() || date.date.year() < 100) throw TypeMismatch{};
    return date;
}

std::optional<double> NumberOf(sqlite3_value* value) {
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL: return std::nullopt;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return sqlite3_value_double(value);
    default: break;
    }
    const std::string_view raw = TextOf(value);
    double number = 0;
    if (!ParseNumber(QString::fromUtf8(raw.data(), qsizetype(raw.size())), number)) throw TypeMismatch{};
    return number;
}

void ResultText(sqlite3_context* context, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    // The buffer ends with this function, so SQLite has to take its own copy.
    sqlite3_result_text(context, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// Written digit by digit: a query comparing with Date() asks for it on every
// row, and the locale's formatter costs more than the comparison.
void ResultDate(sqlite3_context* context, const QDateTime& dateTime) {
    const QDate date = dateTime.date();
    // The template below has room for a year of four digits without sign; other years go through
    // the formatter. An invalid date gives empty text there, not Null.
    if (!dateTime.isValid() || date.year() < 0 || date.year() > 9999)
        return ResultText(context, dateTime.toString(u"yyyy-MM-dd HH:mm:ss"_qs));
    const QTime time = dateTime.time();
    char text[] = "0000-00-00 00:00:00";
    // Writes digits from the right, end being the place of the last one, and stops when value
    // reaches 0, so the template's zeros serve as padding. For March, put(6, 3) writes only
    // text[6] and leaves "03".
    const auto put = [&](int end, int value) {
        for (int at = end; value > 0; --at, value /= 10) text[at] = char('0' + value % 10);
    };
    put(3, date.year());
    put(6, date.month());
    put(9, date.day());
    put(12, time.hour());
    put(15, time.minute());
    put(18, time.second());
    sqlite3_result_text(context, text, 19, SQLITE_TRANSIENT);
}

void Register(sqlite3* db, std::initializer_list<Function> functions) {
    for (const Function& f : functions) {
        // SQLite may reuse one result of a deterministic function within a statement, so a
        // function whose answer changes with the same arguments must clear the flag.
        const int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
        // No destructor is passed: the user data is a plain function pointer and owns nothing.
        sqlite3_create_function_v2(db, f.name, f.arguments, flags, reinterpret_cast<void*>(f.body), Call, nullptr,
                                   nullptr, nullptr);
    }
}

}  // namespace dao::sqlfn

namespace dao {
namespace {

struct RunTimeError {
    long number;
    const char* text;
};

// Read in both directions, so each text must belong to one number only. A number passed to Fail
// without an entry here would give an empty message.
constexpr RunTimeError kRunTimeErrors[] = {{5, "Chiamata di routine o argomento non validi"},
                                           {6, "Overflow"},
                                           {11, "Divisione per zero"},
                                           {13, "Tipo non corrispondente"},
                                           {94, "Utilizzo non valido di Null"}};

}  // namespace

QString SqlFunctionErrorText(long number) {
    for (const RunTimeError& error : kRunTimeErrors)
        if (error.number == number) return QString::fromUtf8(error.text);
    return {};
}

// The whole message must match. 0 means that the error came from elsewhere, for example SQLite's
// own syntax errors.
long SqlFunctionErrorNumber(const QString& sqliteMessage) {
    for (const RunTimeError& error : kRunTimeErrors)
        if (sqliteMessage == QString::fromUtf8(error.text)) return error.number;
    return 0;
}

}  // namespace dao
