#pragma once

#include <QString>

#include <array>

namespace forms {

// Digits of a number as text, in ASCII, in place: reports convert thousands
// of amounts, and each conversion to a QString costs an allocation.
struct Digits {
    std::array<char, 48> text;
    int size = 0;

    QLatin1StringView view() const { return {text.data(), size}; }
};

// The text QString::number(value, 'f', decimals) gives, written from the
// number's shortest exact digits instead of the general conversion, many
// times slower. False where the shortest digits cannot settle the rounding
// (a tie, a number too large for its decimals, not finite): the caller then
// converts the general way.
bool FixedDigits(double value, int decimals, Digits& digits);

// Likewise for QString::number(value, 'g', 15).
bool GeneralDigits(double value, Digits& digits);

}  // namespace forms
