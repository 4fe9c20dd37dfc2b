#include "platform/dao/SqlFunctionsValues.h"

#include "platform/dao/JetDate.h"
#include "platform/dao/JetText.h"
#include "platform/dao/SqlFunctions.h"
#include "platform/dao/Variant.h"

#include <QRegularExpression>

#include <sqlite3.h>

#include <cmath>
#include <string_view>

namespace dao::sqlfn {
namespace {

std::string_view TextOf(sqlite3_value* value) {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return {bytes ? bytes : "", std::size_t(sqlite3_value_bytes(value))};
}

QDateTime FromSerial(double days) {
    const QDateTime date = jet::DateFromSerial(days);
    if (!date.isValid()) throw TypeMismatch{};
    return date;
}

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
    sqlite3_result_error(context, SqlFunctionErrorText(number).toUtf8().constData(), -1);
}

std::optional<QString> JetTextOf(sqlite3_value* value) {
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL: return std::nullopt;
    case SQLITE_INTEGER: return QString::number(sqlite3_value_int64(value));
    case SQLITE_FLOAT: return jet::NumberText(sqlite3_value_double(value));
    default: break;
    }
    const std::string_view text = TextOf(value);
    const QString date = jet::DateText(text);
    return date.isEmpty() ? QString::fromUtf8(text.data(), qsizetype(text.size())) : date;
}

std::optional<QDateTime> DateOf(sqlite3_value* value) {
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL: return std::nullopt;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return FromSerial(sqlite3_value_double(value));
    default: break;
    }
    const std::string_view raw = TextOf(value);
    const QString text = QString::fromUtf8(raw.data(), qsizetype(raw.size())).trimmed();
    static const QRegularExpression kIso(u"^(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[ T](\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"_qs);
    static const QRegularExpression kItalian(
        u"^(\\d{1,2})/(\\d{1,2})/(\\d{4})(?: (\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"_qs);
    QDate date;
    QRegularExpressionMatch m = kIso.match(text);
    if (m.hasMatch()) {
        date = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    } else if (m = kItalian.match(text); m.hasMatch()) {
        date = QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    }
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    // Before Jet's first year a text names no date, as an impossible day does not.
    if (!date.isValid() || !time.isValid() || date.year() < 100) throw TypeMismatch{};
    return jet::WallClock(date, time);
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
    sqlite3_result_text(context, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void ResultDate(sqlite3_context* context, const QDateTime& dateTime) {
    ResultText(context, dateTime.toString(u"yyyy-MM-dd HH:mm:ss"_qs));
}

void Register(sqlite3* db, std::initializer_list<Function> functions) {
    for (const Function& f : functions) {
        const int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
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

long SqlFunctionErrorNumber(const QString& sqliteMessage) {
    for (const RunTimeError& error : kRunTimeErrors)
        if (sqliteMessage == QString::fromUtf8(error.text)) return error.number;
    return 0;
}

}  // namespace dao
