// The quick conversion of numbers to text gives, wherever it answers, what
// the general conversion gives: ties, carries, large and tiny numbers, and a
// broad sample of amounts, readings and quantities.
#include "platform/forms/NumberDigits.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// The assertions are fatal but return only from this helper, so callers check HasFatalFailure() to
// stop at the first bad value.
void ExpectSameAsGeneral(double value) {
    for (int decimals = 0; decimals <= 6; ++decimals) {
        forms::Digits digits;
        // False means the quick conversion declines the value; that is accepted and nothing is
        // compared. Only an answer that differs from QString::number fails.
        if (forms::FixedDigits(value, decimals, digits)) {
            ASSERT_EQ(QString(digits.view()), QString::number(value, 'f', decimals)) << qPrintable(QString::number(value, 'g', 17)) << " "
                                                                    << decimals;
        }
    }
    forms::Digits digits;
    if (forms::GeneralDigits(value, digits)) {
        ASSERT_EQ(QString(digits.view()), QString::number(value, 'g', 15)) << qPrintable(QString::number(value, 'g', 17));
    }
}

TEST(NumberDigits, TiesCarriesAndEdgesReadAsTheGeneralConversion) {
    // 0.125 is an exact binary tie at two decimals, while 2.675 is stored just below its tie and
    // reads 2.67. 999.9999 carries through every digit to 1000.00.
    const double cases[] = {0.125, 2.675, 1.005, 0.005, 0.015, 9.995, 99.995, 999.9999, -0.125, -2.5, 0.5, 1.5,
                            -999.9951, 0.1 + 0.2, 1234567.891, 0.0, -0.0, 1e-7, 5e-324, 0.0001, 0.00012345,
                            123456789012345.0, 1e15, 1e13, std::ldexp(1.0, 46), std::ldexp(1.0, 60), 9.5, 0.95,
                            0.045, 1e22, -1e-300, std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN(), 4.35, 8.675, 1.0 / 3, 2.0 / 3, 1e-4 / 3};
    for (double value : cases) {
        ExpectSameAsGeneral(value);
        if (HasFatalFailure()) return;
    }
}

TEST(NumberDigits, ASampleOfAmountsAndMeasuresReadsAsTheGeneralConversion) {
    // The fixed seed repeats the same sequence on each run, so a failing value comes back.
    QRandomGenerator random(20261215);
    for (int i = 0; i < 50000; ++i) {
        // The draw runs from 0 to 1999999999, so cents / 100 spans -10000000.00 to 9999999.99.
        const double cents = double(random.bounded(2000000000)) - 1000000000;
        ExpectSameAsGeneral(cents / 100);
        ExpectSameAsGeneral(cents / 1000);
        ExpectSameAsGeneral(cents * 0.07 / 3);
        // The upper bound is exclusive: exponents -12 to 19, tripled, scale a fraction below 1 by
        // 2^-36 up to 2^57.
        const int exponent = random.bounded(-12, 20);
        ExpectSameAsGeneral(std::ldexp(random.generateDouble(), exponent * 3));
        if (HasFatalFailure()) return;
    }
}

}  // namespace
