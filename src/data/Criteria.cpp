/*
 * Turns one value and a field type code into the operator and literal that follow a field name in
 * a Jet SQL condition. The GetCriteria functions test for a blank value first and then write the
 * literal by type, with SqlText, SqlNumber, DateLiteral and BooleanWord as helpers.
 * GetCriteriaFilter settles "*" and unreadable values itself and leaves the rest to
 * GetCriteriaEqual, so both write the same literal for the same value.
 */
#include "data/Criteria.h"

#include "data/Conversions.h"
#include "data/ErrInfo.h"

#include "platform/dao/Constants.h"
#include "platform/dao/DaoError.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace data {
namespace {

const QString kIsNull = QStringLiteral("Is Null");
const QString kAll = QStringLiteral("*");
const QString kLikeAll = QStringLiteral("Like '*'");

bool IsBlank(const dao::Variant& value) { return CnvNullInStr(value).trimmed().isEmpty(); }

QString BooleanWord(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

QString DateLiteral(const QDateTime& value, bool withTime) {
    QString inside = CnvDataInSql(dao::Variant(value));
    if (inside.isEmpty()) return QString();
    // CnvDataInSql drops the time, so it is added back here unless it is midnight: 10:20:30 on 5
    // March 2001 gives #3/5/2001 10:20:30#.
    if (withTime && value.time() != QTime(0, 0)) inside += value.time().toString(QStringLiteral(" HH:mm:ss"));
    return QLatin1Char('#') + inside + QLatin1Char('#');
}

}  // namespace

QString SqlNumber(double value) {
    // Whole values below 1e15 go through qint64 and come out as plain digits without an exponent;
    // the bound also keeps the cast in range.
    if (value == std::trunc(value) && std::fabs(value) < 1e15) return QString::number(qint64(value));
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString SqlNumber(const dao::Variant& value) {
    switch (value.type()) {
    case dao::VarType::Boolean:
    case dao::VarType::Byte:
    case dao::VarType::Integer:
    case dao::VarType::Long: return QString::number(value.toInt64());
    case dao::VarType::Currency: return value.toCurrency().toString().replace(QLatin1Char(','), QLatin1Char('.'));
    case dao::VarType::String: {
        // Digits, in groups of three after "." as the Italian form writes them.
        static const QRegularExpression whole(QStringLiteral("^\\s*([+-]?)(\\d{1,3}(?:\\.\\d{3})+|\\d+)\\s*$"));
        const auto match = whole.match(value.toString());
        // A text such as "12,5" is not whole, so it leaves the switch and is read as a double
        // below.
        if (!match.hasMatch()) break;
        // The digits stay text, so a long key is not rounded by a double: " -1.250" gives "-1250",
        // "007" gives "7" and "-0" gives "0".
        QString digits = match.captured(2).remove(QLatin1Char('.'));
        while (digits.size() > 1 && digits.startsWith(QLatin1Char('0'))) digits.remove(0, 1);
        return (match.captured(1) == QLatin1String("-") && digits != QLatin1String("0") ? QStringLiteral("-") : QString()) +
               digits;
    }
    default: break;
    }
    return SqlNumber(value.toDouble());
}

QString SqlText(const QString& text) {
    QString doubled = text;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

QString GetCriteriaLike(const dao::Variant& value, std::int16_t fieldType) {
    if (IsBlank(value)) return kIsNull;
    const QString text = CnvNullInStr(value);
    // Tested before the field type, so "*" selects the non-null rows of date, yes/no and number
    // fields too.
    if (text == kAll) return kLikeAll;
    const QString like = QStringLiteral("Like ");
    switch (fieldType) {
    case dao::dbText: return like + SqlText(text);
    case dao::dbDate: {
        const QString date = value.isDate() ? DateLiteral(value.toDate(), false) : QString();
        return date.isEmpty() ? kIsNull : like + date;
    }
    case dao::dbBoolean:
        try {
            return like + BooleanWord(value.toBool());
        } catch (const dao::DaoError&) {
            return kIsNull;
        }
    default: return value.isNumeric() ? like + SqlNumber(value) : kIsNull;
    }
}

QString GetCriteriaEqual(const dao::Variant& value, std::int16_t fieldType) {
    if (IsBlank(value)) return kIsNull;
    const QString equal = QStringLiteral("= ");
    switch (fieldType) {
    case dao::dbText: return equal + SqlText(CnvNullInStr(value));
    case dao::dbDate: {
        const QString date = value.isDate() ? DateLiteral(value.toDate(), true) : QString();
        // A date whose year lies outside 100 to 9999 also ends here, because CnvDataInSql gives an
        // empty text for it.
        if (date.isEmpty()) dao::Raise(dao::err::TypeMismatch, kProgramSource);
        return equal + date;
    }
    case dao::dbBoolean: return equal + BooleanWord(value.toBool());
    default: return equal + SqlNumber(value);
    }
}

QString GetCriteriaFilter(const dao::Variant& value, std::int16_t fieldType) {
    if (IsBlank(value)) return kIsNull;
    if (CnvNullInStr(value) == kAll) return kLikeAll;
    // Number fields are screened with isNumeric, as in GetCriteriaLike; for the other types the
    // catch below decides.
    if (fieldType != dao::dbText && fieldType != dao::dbDate && fieldType != dao::dbBoolean && !value.isNumeric())
        return kIsNull;
    try {
        return GetCriteriaEqual(value, fieldType);
    } catch (const dao::DaoError&) {
        // Not a value of the field's type: no row holds it.
        return kIsNull;
    }
}

}  // namespace data
