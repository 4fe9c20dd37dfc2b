#include "platform/forms/NumberDigits.h"

#include <charconv>
#include <cmath>
#include <iterator>

namespace forms {

namespace {

// The shortest digits that read back as the number, as d.ddd × 10^exponent.
struct Shortest {
    char digits[24];
    int count = 0;
    int exponent = 0;
    bool negative = false;
};

Shortest ShortestOf(double value) {
    char text[40];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
    Shortest s;
    const char* c = text;
    if (*c == '-') {
        s.negative = true;
        ++c;
    }
    for (; c < end && *c != 'e'; ++c)
        if (*c != '.') s.digits[s.count++] = *c;
    int exponent = 0;
    std::from_chars(c + 1 + (c[1] == '+'), end, exponent);
    s.exponent = exponent;
    return s;
}

// The digit at a decimal place (0 the units, 1 the tenths, -1 the tens).
int DigitAt(const Shortest& s, int place) {
    const int i = s.exponent + place;
    return i >= 0 && i < s.count ? s.digits[i] - '0' : 0;
}

// Below this size a number's neighbours are closer than the last decimal
// shown, so its shortest digits round as the number itself does.
bool Small(double value, int decimals) {
    static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    constexpr double kLimit = 2251799813685248.0;  // 2^51
    return decimals >= 0 && decimals < int(std::size(kPowers)) && std::fabs(value) < kLimit / kPowers[decimals];
}

void Put(Digits& digits, char c) { digits.text[size_t(digits.size++)] = c; }

}  // namespace

bool FixedDigits(double value, int decimals, Digits& digits) {
    if (!std::isfinite(value) || !Small(value, decimals) || (value == 0 && std::signbit(value))) return false;
    const Shortest s = value == 0 ? Shortest{} : ShortestOf(value);
    // The places after the last shown: a lone 5 there is a tie the shortest
    // digits cannot settle; otherwise half up, as the general conversion.
    const int lastPlace = s.count - 1 - s.exponent;
    bool up = false;
    if (lastPlace > decimals) {
        if (lastPlace == decimals + 1 && DigitAt(s, decimals + 1) == 5) return false;
        up = DigitAt(s, decimals + 1) >= 5;
    }
    // The shown digits, from the highest place (at least the units) down,
    // one place ahead kept for a carry out of the highest.
    const int highest = std::max(s.exponent, 0);
    char shown[40];
    int n = 0;
    for (int place = -highest; place <= decimals; ++place) shown[n++] = char('0' + DigitAt(s, place));
    for (int i = n - 1; up && i >= 0; --i) {
        up = shown[i] == '9';
        shown[i] = up ? '0' : char(shown[i] + 1);
    }
    digits.size = 0;
    if (s.negative) Put(digits, '-');
    if (up) Put(digits, '1');
    for (int i = 0; i < n; ++i) {
        if (i == highest + 1) Put(digits, '.');
        Put(digits, shown[i]);
    }
    return true;
}

bool GeneralDigits(double value, Digits& digits) {
    constexpr int kPrecision = 15;
    if (!std::isfinite(value) || value == 0) return false;
    const Shortest s = ShortestOf(value);
    // More digits than shown, or a size shown with an exponent: the general way.
    if (s.count > kPrecision || s.exponent < -4 || s.exponent >= kPrecision) return false;
    digits.size = 0;
    if (s.negative) Put(digits, '-');
    if (s.exponent < 0) {
        Put(digits, '0');
        Put(digits, '.');
        for (int i = -1; i > s.exponent; --i) Put(digits, '0');
        for (int i = 0; i < s.count; ++i) Put(digits, s.digits[i]);
    } else {
        for (int i = 0; i <= s.exponent; ++i) Put(digits, i < s.count ? s.digits[i] : '0');
        if (s.count > s.exponent + 1) Put(digits, '.');
        for (int i = s.exponent + 1; i < s.count; ++i) Put(digits, s.digits[i]);
    }
    return true;
}

}  // namespace forms
