#include "platform/dao/Rounding.h"

#include <cmath>

namespace dao {

double RoundHalfEven(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);  // exact for 0..22
    const double scaled = value * scale;
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 4503599627370496.0) return value;  // 2^52
    double whole = std::nearbyint(scaled);  // halves to even
    // A half in the computed product may come from rounding the product: the
    // fused error term tells on which side of it the exact product lies.
    if (std::fabs(scaled - whole) == 0.5) {
        const double error = std::fma(value, scale, -scaled);
        if (error < 0) whole = std::floor(scaled);
        if (error > 0) whole = std::ceil(scaled);
    }
    return whole / scale + 0.0;  // no negative zero
}

}  // namespace dao
