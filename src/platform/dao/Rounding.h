#pragma once

namespace dao {

// The program's one rounding of a computed amount: to `decimals` places, halves
// to even, judged on the exact binary value of the double. So 0.125 (exact in
// binary) gives 0.12 and 0.375 gives 0.38, while 0.015 and 1.115, which lie
// just below their written halves, give 0.01 and 1.11. decimals from 0 to 15;
// a value too large to hold any decimals, an infinity or NaN comes back as is.
double RoundHalfEven(double value, int decimals);

}  // namespace dao
