#include "water/readings/core/Hyd.h"

#include "data/ErrInfo.h"

#include <cmath>

namespace water::readings {

namespace {

// The previous value as the old run time wrote a number: plain digits for a
// whole number, a point for decimals, a minus sign, no leading blank.
QString PlainNumber(double value) {
    if (value == std::trunc(value) && std::abs(value) < 1e15) return QString::number(static_cast<qlonglong>(value));
    return QString::number(value, 'g', 15);
}

// 10^n formed exactly, as the digit 1 followed by n zeros read as a number.
double Modulus(int n) {
    if (n < 0) data::Raise(data::errs::InvalidProcedureCall);
    return (QStringLiteral("1") + QString(n, QLatin1Char('0'))).toDouble();
}

}  // namespace

double GetConsumo(double previous, double current, double digits) {
    if (previous == 0) return current;
    if (previous <= current) return current - previous;
    const int n = digits != 0 ? static_cast<int>(std::nearbyint(digits)) : static_cast<int>(PlainNumber(previous).size());
    return Modulus(n) + current - previous;
}

}  // namespace water::readings
