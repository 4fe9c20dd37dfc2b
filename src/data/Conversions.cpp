#include "data/Conversions.h"

#include "platform/dao/DaoError.h"
#include "platform/dao/Rounding.h"

namespace data {
namespace {

constexpr double kLirePerEuro = 1936.27;

}  // namespace

dao::Variant CnvLireInEuro(const dao::Variant& value) {
    if (!value.isNumeric()) return dao::Variant(0);
    return dao::Variant(dao::RoundHalfEven(value.toDouble() / kLirePerEuro, 2));
}

QString CnvDataInSql(const dao::Variant& value) {
    if (!value.isDate()) return QString();
    const QDate date = value.toDate().date();
    // The year in four digits, so that SQL never reads a year 50 as 1950;
    // years outside the engine's dates (100 to 9999) are no date for it.
    if (date.year() < 100 || date.year() > 9999) return QString();
    return QStringLiteral("%1/%2/%3").arg(date.month()).arg(date.day()).arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString CnvNullInStr(const dao::Variant& value) { return value.isNull() ? QString() : value.toString(); }

double CnvNullInDbl(const dao::Variant& value) {
    const bool emptyText = value.isEmpty() || (value.type() == dao::VarType::String && value.toString().isEmpty());
    if (value.isNull() || emptyText) return 0;
    return value.toDouble();
}

bool CnvCheckInBool(std::int16_t checkValue) { return checkValue == kChecked; }

std::int16_t CnvBoolInCheck(const dao::Variant& value) {
    if (value.isNull() || value.type() == dao::VarType::Date) return kUnchecked;
    try {
        // Equal to True: True itself, -1, or the texts "True" and "Vero" that settings hold.
        return value.toDouble() == -1 ? kChecked : kUnchecked;
    } catch (const dao::DaoError&) {
        return kUnchecked;
    }
}

dao::Variant CnvEmptyInNull(const dao::Variant& value) {
    if (value.isNull()) return value;
    return value.toString().trimmed().isEmpty() ? dao::Variant::Null() : value;
}

}  // namespace data
