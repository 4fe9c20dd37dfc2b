/*
 * Pins down the arithmetic behind a consumption and the text that describes a meter, neither of
 * which needs a database here. Both use tables: a struct carries the inputs and the expected
 * result, one test body checks it, and the instantiation supplies the cases. The error for a
 * negative digit count has its own test, as it yields no result to compare.
 */
#include "water/readings/core/Hyd.h"

#include "platform/RunTimeError.h"

#include <gtest/gtest.h>

namespace {

using water::readings::GetConsumo;
using water::readings::GetUbicazioneMisuratore;

struct ConsumoCase {
    const char* name;
    double previous;
    double current;
    // May be fractional, and 0 means that the number of digits is not known.
    double digits;
    double expected;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside ConsumoCase;
// otherwise a failure prints the raw bytes of the struct.
void PrintTo(const ConsumoCase& c, std::ostream* out) { *out << c.name; }

class ConsumoTest : public ::testing::TestWithParam<ConsumoCase> {};

TEST_P(ConsumoTest, FollowsTheRulesInOrder) {
    const ConsumoCase& c = GetParam();
    EXPECT_DOUBLE_EQ(GetConsumo(c.previous, c.current, c.digits), c.expected);
}

// A backward step gives 10^digits - previous + current. With 2.5 rounded to 2 that is 100 - 950 +
// 30 = -820; with 3.5 rounded to 4, 10000 - 950 + 30 = 9080. The missing previous value is tested
// first: 0 to -3 gives -3, not 9997. Case names become test names, so they must be unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConsumoTest,
    ::testing::Values(
        // With no previous value the whole register counts, whatever it holds.
        ConsumoCase{"NoPrevious", 0, 125, 4, 125}, ConsumoCase{"NoPreviousZero", 0, 0, 4, 0},
        ConsumoCase{"NoPreviousNegative", 0, -3, 4, -3},
        // Forward or equal: the plain difference.
        ConsumoCase{"Forward", 120, 125, 4, 5}, ConsumoCase{"Equal", 125, 125, 4, 0},
        ConsumoCase{"NegativePreviousForward", -5, 10, 0, 15},
        // Backwards: the register rolled over its digits.
        ConsumoCase{"RollOver", 9990, 10, 4, 20}, ConsumoCase{"RollOverToZero", 9990, 0, 4, 10},
        ConsumoCase{"NineDigits", 999999999, 1, 9, 2},
        // Digits are rounded, halves to even.
        ConsumoCase{"DigitsRoundedDown", 950, 30, 3.4, 80}, ConsumoCase{"DigitsHalfToEvenDown", 950, 30, 2.5, -820},
        ConsumoCase{"DigitsHalfToEvenUp", 950, 30, 3.5, 9080},
        // No digits: the length of the previous value as plain text.
        ConsumoCase{"LengthFourDigits", 9990, 10, 0, 20}, ConsumoCase{"LengthThreeDigits", 950, 30, 0, 80},
        ConsumoCase{"LengthTwoDigits", 98, 5, 0, 7}, ConsumoCase{"LengthCountsThePoint", 99.5, 1, 0, 9901.5},
        ConsumoCase{"LengthCountsTheMinus", -5, -10, 0, 95},
        // Never clamped: a previous value longer than the register.
        ConsumoCase{"LongerThanTheRegister", 9990, 10, 3, -8980}),
    [](const ::testing::TestParamInfo<ConsumoCase>& info) { return std::string(info.param.name); });

TEST(ConsumoErrors, ANegativeDigitCountIsAnInvalidCall) {
    try {
        // The value goes backwards so that the digit count matters.
        GetConsumo(10, 5, -2);
        FAIL() << "no error raised";
    } catch (const platform::RunTimeError& error) {
        EXPECT_EQ(error.Number(), 5);
    }
}

struct UbicazioneCase {
    const char* ambiente;
    const char* matricola;
    const char* expected;
};

// The quotes make an empty string visible. This suite has no name generator, so its cases are
// merely numbered and this text identifies them.
void PrintTo(const UbicazioneCase& c, std::ostream* out) { *out << '"' << c.ambiente << "\", \"" << c.matricola << '"'; }

class UbicazioneTest : public ::testing::TestWithParam<UbicazioneCase> {};

// An absent part takes its label and the separating space with it, so "Cantina" alone ends without
// a trailing blank.
TEST_P(UbicazioneTest, NamesOnlyWhatIsGiven) {
    const UbicazioneCase& c = GetParam();
    EXPECT_EQ(GetUbicazioneMisuratore(QString::fromUtf8(c.ambiente), QString::fromUtf8(c.matricola)),
              QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, UbicazioneTest,
                         ::testing::Values(UbicazioneCase{"Cantina", "A1", "UBICATO IN Cantina MATRICOLA: A1"},
                                           UbicazioneCase{"", "A1", "MATRICOLA: A1"},
                                           UbicazioneCase{"Cantina", "", "UBICATO IN Cantina"},
                                           UbicazioneCase{"", "", ""}));

}  // namespace
