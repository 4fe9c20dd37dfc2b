#include "data/Criteria.h"

#include "data/Conversions.h"
#include "data/ErrInfo.h"

#include "platform/dao/Constants.h"
#include "platform/dao/DaoError.h"

#include <QLocale>

#include <cmath>

namespace data {
namespace {

const QString kIsNull = QStringLiteral("Is Null");

bool IsBlank(const dao::Variant& value) { return CnvNullInStr(value).trimmed().isEmpty(); }

QString BooleanWord(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

QString DateLiteral(const QDateTime& value, bool withTime) {
    QString inside = CnvDataInSql(dao::Variant(value));
    if (withTime && value.time() != QTime(0, 0)) inside += value.time().toString(QStringLiteral(" HH:mm:ss"));
    return QLatin1Char('#') + inside + QLatin1Char('#');
}

}  // namespace

QString SqlNumber(double value) {
    if (value == std::trunc(value) && std::fabs(value) < 1e15) return QString::number(qint64(value));
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString SqlText(const QString& text) {
    QString doubled = text;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

QString GetCriteriaLike(const dao::Variant& value, std::int16_t fieldType) {
    if (IsBlank(value)) return kIsNull;
    const QString text = CnvNullInStr(value);
    if (text == QLatin1String("*")) return QStringLiteral("Like '*'");
    const QString like = QStringLiteral("Like ");
    switch (fieldType) {
    case dao::dbText: return like + SqlText(text);
    case dao::dbDate: return value.isDate() ? like + DateLiteral(value.toDate(), false) : kIsNull;
    case dao::dbBoolean:
        try {
            return like + BooleanWord(value.toBool());
        } catch (const dao::DaoError&) {
            return kIsNull;
        }
    default: return value.isNumeric() ? like + SqlNumber(value.toDouble()) : kIsNull;
    }
}

QString GetCriteriaEqual(const dao::Variant& value, std::int16_t fieldType) {
    if (IsBlank(value)) return kIsNull;
    const QString equal = QStringLiteral("= ");
    switch (fieldType) {
    case dao::dbText: return equal + SqlText(CnvNullInStr(value));
    case dao::dbDate:
        if (!value.isDate()) dao::Raise(dao::err::TypeMismatch, kProgramSource);
        return equal + DateLiteral(value.toDate(), true);
    case dao::dbBoolean: return equal + BooleanWord(value.toBool());
    default: return equal + SqlNumber(value.toDouble());
    }
}

}  // namespace data
