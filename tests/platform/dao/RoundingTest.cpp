/*
 * Checks dao::RoundHalfEven with exact comparisons, no tolerance: ordinary values and ties, then
 * values whose scaled product misleads, then zero and the extremes.
 */
#include "platform/dao/Rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// 0.125 and 0.375 are exact in binary, hence true ties: 12.5 goes to 12, 37.5 to 38. 1.115 is
// stored just below the tie, so it goes down.
TEST(Rounding, HalvesGoToEvenOnTheExactBinaryValue) {
    const struct {
        double value;
        int decimals;
        double expected;
    } cases[] = {
        {0.125, 2, 0.12},   {0.375, 2, 0.38},     {0.015, 2, 0.01},   {1.115, 2, 1.11},
        {2.675, 2, 2.67},   {-0.125, 2, -0.12},   {-0.375, 2, -0.38}, {0.5, 0, 0},
        {1.5, 0, 2},        {2.5, 0, 2},          {-2.5, 0, -2},      {516.4568, 2, 516.46},
        {51.6457, 2, 51.65}, {5.1645, 2, 5.16},   {0.000516, 2, 0},   {1234.5, 0, 1234},
        {0.0000005, 6, 0},  {12.3456789, 4, 12.3457},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dao::RoundHalfEven(c.value, c.decimals), c.expected) << c.value << " to " << c.decimals;
}

TEST(Rounding, ProductRoundedUpToAHalfStillRoundsDown) {
    // 2.675 is stored just below 2.675, but 2.675 * 100 computes to exactly 267.5,
    // whose even neighbour would be 268.
    ASSERT_EQ(2.675 * 100, 267.5);
    EXPECT_EQ(dao::RoundHalfEven(2.675, 2), 2.67);
    ASSERT_EQ(0.015 * 100, 1.5);
    // Rounding the product 1.5 to even would give 0.02.
    EXPECT_EQ(dao::RoundHalfEven(0.015, 2), 0.01);
    EXPECT_EQ(dao::RoundHalfEven(1.005, 2), 1.0);
}

TEST(Rounding, NoNegativeZeroAndHugeOrOddValuesPassThrough) {
    // -0.0 compares equal to 0.0, so only the sign bit tells them apart.
    EXPECT_FALSE(std::signbit(dao::RoundHalfEven(-0.001, 2)));
    EXPECT_EQ(dao::RoundHalfEven(1e300, 2), 1e300);
    EXPECT_TRUE(std::isinf(dao::RoundHalfEven(std::numeric_limits<double>::infinity(), 2)));
    // NaN is unequal even to itself, so EXPECT_EQ could not pass here.
    EXPECT_TRUE(std::isnan(dao::RoundHalfEven(std::nan(""), 2)));
}

}  // namespace
