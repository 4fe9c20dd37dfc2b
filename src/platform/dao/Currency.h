#pragma once

#include <QString>

#include <compare>
#include <cstdint>

namespace dao {

// An exact money amount: a 64-bit count of ten-thousandths, as the engine's
// Currency type keeps it. Amounts read from the database come back exactly.
class Currency {
public:
    static constexpr std::int64_t kScale = 10000;

    constexpr Currency() = default;
    static constexpr Currency FromTicks(std::int64_t ticks) { return Currency(ticks); }
    // Rounded to the nearest ten-thousandth, halves to even; out of range raises 6.
    static Currency FromDouble(double value);

    constexpr std::int64_t ticks() const { return ticks_; }
    // To `decimals` places (0 to 4), halves to even, on the exact amount:
    // 1.115 gives 1.12, 1.125 gives 1.12.
    Currency RoundedHalfEven(int decimals) const;
    double toDouble() const { return double(ticks_) / double(kScale); }
    // Italian text without trailing zeros: "12,5", "-0,0001", "3".
    QString toString() const;

    friend constexpr auto operator<=>(Currency, Currency) = default;
    friend constexpr Currency operator+(Currency a, Currency b) { return Currency(a.ticks_ + b.ticks_); }
    friend constexpr Currency operator-(Currency a, Currency b) { return Currency(a.ticks_ - b.ticks_); }

private:
    constexpr explicit Currency(std::int64_t ticks) : ticks_(ticks) {}
    std::int64_t ticks_ = 0;
};

}  // namespace dao
