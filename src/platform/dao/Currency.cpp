/*
 * Turns doubles into ticks, and rounds and prints ticks in integer arithmetic, so those two steps
 * add no binary error.
 */
#include "platform/dao/Currency.h"

#include "platform/dao/DaoError.h"

#include <cmath>

namespace dao {

Currency Currency::FromDouble(double value) {
    const double scaled = std::nearbyint(value * double(kScale));
    // 9.2e18 lies just under the 64-bit limit, so the cast below cannot overflow; NaN and infinity
    // raise too.
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.2e18) Raise(err::Overflow);
    return Currency(std::int64_t(scaled));
}

Currency Currency::RoundedHalfEven(int decimals) const {
    std::int64_t unit = 1;
    for (int k = decimals; k < 4; ++k) unit *= 10;
    std::int64_t units = ticks_ / unit;
    const std::int64_t rest = ticks_ % unit;  // same sign as ticks_
    const std::int64_t twice = 2 * (rest < 0 ? -rest : rest);
    // 1.125 to 2 places: unit 100, units 112, rest 50; a tie, and 112 is even, so it stays 1.12.
    if (twice > unit || (twice == unit && units % 2 != 0)) units += ticks_ < 0 ? -1 : 1;
    return Currency(units * unit);
}

QString Currency::toString() const {
    // Adding 1 before negating keeps the lowest 64-bit value from overflowing.
    const std::uint64_t magnitude = ticks_ < 0 ? std::uint64_t(-(ticks_ + 1)) + 1 : std::uint64_t(ticks_);
    QString text = QString::number(magnitude / kScale);
    QString fraction = QStringLiteral("%1").arg(magnitude % kScale, 4, 10, QLatin1Char('0'));
    while (fraction.endsWith(QLatin1Char('0'))) fraction.chop(1);
    if (!fraction.isEmpty()) text += QLatin1Char(',') + fraction;
    return ticks_ < 0 ? QLatin1Char('-') + text : text;
}

}  // namespace dao
