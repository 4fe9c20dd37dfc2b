/*
 * Checks the validators for the Italian tax code and VAT number, the helpers they are built from,
 * and a search for the first character outside a set. The tests are tables of input and expected
 * result, or single calls with worked sums. Inputs are decoded from UTF-8, which the accented
 * letter among the cases needs.
 */
#include "data/ChkCFPI.h"
#include "data/TextSets.h"

#include <gtest/gtest.h>

namespace {

TEST(ChkCFPI, CodiceFiscale) {
    const struct {
        const char* code;
        bool valid;
    } cases[] = {
        {"RSSMRA80A01H501U", true},
        {"rssmra80a01h501u", true},
        {"RSS MRA 80A01 H501U", true},
        {"RSSMRA80A01H50MM", true},    // a digit replaced by a letter, check recomputed
        {"RSSMRAUMALMHRLME", true},    // every digit replaced
        {"RSSMRA80A01H501V", false},   // wrong check character
        {"RSSMRA80A01H502U", false},   // one character changed
        {"RSSMRA80A01-501U", false},   // a hyphen
        {"RSSMRÀ80A01H501U", false},   // an accented letter
        {"RSSMRA80A01H5011", false},   // a digit in the check position
        {"RSSMRA80A01H501", false},    // too short
        {"RSSMRA80A01H501UX", false},  // too long
        {"RSSMRA80A01H501\tU", false}, // only blanks are removed
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(data::ChkCodiceFiscale(QString::fromUtf8(c.code)), c.valid) << c.code;
}

TEST(ChkCFPI, PartitaIva) {
    // The first number follows the Luhn rule: the odd places give 0+2+4+6+8 = 20, the even ones
    // doubled and reduced to digit sums 2+6+1+5+9 = 23, and 43 needs the check digit 7. In the
    // second the sum is already 10, so the check digit must be 0.
    const struct {
        const char* code;
        bool valid;
    } cases[] = {
        {"01234567897", true},  {"10000000090", true},   {"0123456789 7", true}, {" 01234 567897 ", true},
        {"01234567890", false}, {"0123456789", false},   {"012345678970", false},
        {"0123456789A", false}, {"", false},             {"0123456789-7", false},
    };
    for (const auto& c : cases) EXPECT_EQ(data::ChkPartitaIva(QString::fromUtf8(c.code)), c.valid) << c.code;
}

TEST(ChkCFPI, Helpers) {
    // In the next row, 2, 1, 2, 2 takes two pieces of one letter from position 2, two apart: B and
    // D. Here eight pieces are asked for and the text ends after four. A count of -2 gives two
    // pieces, AB and DE, and 0 gives empty text.
    EXPECT_EQ(data::MidStep(QStringLiteral("ABCDEFG"), 8, 1, 1, 2), QStringLiteral("ACEG"));
    EXPECT_EQ(data::MidStep(QStringLiteral("ABCDEFG"), 2, 1, 2, 2), QStringLiteral("BD"));
    EXPECT_EQ(data::MidStep(QStringLiteral("ABCDEFG"), -2, 2, 1, 3), QStringLiteral("ABDE"));
    EXPECT_EQ(data::MidStep(QStringLiteral("ABC"), 0, 1, 1, 1), QString());
    EXPECT_EQ(data::ChkFormato(QStringLiteral("123"), 3, data::kAlfabetoPI), QStringLiteral("123"));
    // A wrong length and a character outside the alphabet both give empty text, not an error.
    EXPECT_EQ(data::ChkFormato(QStringLiteral("12"), 3, data::kAlfabetoPI), QString());
    EXPECT_EQ(data::ChkFormato(QStringLiteral("1a3"), 3, data::kAlfabetoPI), QString());
    // Each digit is doubled and the digits of the product are added: 5 gives 10, so 1+0, and 9
    // gives 18, so 1+8.
    EXPECT_EQ(data::SumCifre(QStringLiteral("59"), 2), 1 + 0 + 1 + 8);
    EXPECT_EQ(data::SumPari(QStringLiteral("AZ09"), data::kAlfabetoCF), 0 + 25 + 0 + 9);
    // Values come from the table, not from the place in the alphabet: A and 0 both count 1, Z
    // counts 23 and 9 counts 21, together 46.
    EXPECT_EQ(data::SumDispari(QStringLiteral("A0Z9"), data::kAlfabetoCF, data::TabellaDispari()), 1 + 1 + 23 + 21);
    EXPECT_EQ(data::MinValue(3, 2), 2);
    EXPECT_EQ(data::MinValue(2, 3), 2);
}

TEST(TextSets, InStrNotInSet) {
    // Positions count from 1, and 0 means that no character falls outside the set. Case matters,
    // as "ABc" stops at 3, and with an empty set the first character already falls outside.
    const struct {
        const char* text;
        const char* set;
        int position;
    } cases[] = {
        {"12a45", "0123456789", 3}, {"", "0123456789", 0},  {"12345", "0123456789", 0},
        {"abc", "ABC", 1},          {"ABc", "ABC", 3},      {"x", "", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(data::InStrNotInSet(QString::fromUtf8(c.text), QString::fromUtf8(c.set)), c.position)
            << c.text << " in " << c.set;
}

}  // namespace
