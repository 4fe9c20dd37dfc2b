/*
 * Checks the exact text of the conditions that GetCriteriaLike, GetCriteriaEqual and
 * GetCriteriaFilter write for a value and a field type, without opening a database. The three
 * share the conversion of the value, such as Italian numbers and dates, and differ in two points:
 * whether a star is a pattern, and what happens to a value of the wrong type. The last test covers
 * SqlNumber, which turns a double into SQL text.
 */
#include "data/Criteria.h"

#include "platform/dao/Constants.h"
#include "platform/dao/DaoError.h"

#include <gtest/gtest.h>

namespace {

using dao::Variant;

// The criteria text is also printed when a comparison fails, so it identifies the case.
struct Case {
    Variant value;
    std::int16_t type;
    const char* criteria;
};

TEST(Criteria, LikeByFieldType) {
    // The field type decides the form, not the type of the value: the number 12 on a text field is
    // quoted, and the text 12 on a long field is not. Quotes inside a text are doubled, so a"b is
    // written as "a""b". Whole numbers beyond 2^53 must keep their last digit, which a passage
    // through double would lose.
    const Case cases[] = {
        {Variant("*"), dao::dbLong, "Like '*'"},
        {Variant("*"), dao::dbText, "Like '*'"},
        {Variant("12"), dao::dbLong, "Like 12"},
        {Variant(12), dao::dbLong, "Like 12"},
        {Variant("1.000"), dao::dbLong, "Like 1000"},       // one thousand, as typed in Italian
        {Variant("12,5"), dao::dbDouble, "Like 12.5"},
        {Variant("-3"), dao::dbInteger, "Like -3"},
        {Variant("12a"), dao::dbLong, "Is Null"},
        {Variant("  "), dao::dbText, "Is Null"},
        {Variant::Null(), dao::dbText, "Is Null"},
        {Variant(), dao::dbLong, "Is Null"},
        {Variant(" * "), dao::dbText, "Like \" * \""},
        {Variant("a\"b"), dao::dbText, "Like \"a\"\"b\""},
        {Variant("Ro*"), dao::dbText, "Like \"Ro*\""},
        {Variant(12), dao::dbText, "Like \"12\""},
        {Variant(QDate(2001, 3, 5)), dao::dbDate, "Like #3/5/2001#"},
        {Variant("05/03/2001"), dao::dbDate, "Like #3/5/2001#"},
        {Variant("x"), dao::dbDate, "Is Null"},
        {Variant(QDate(150, 6, 1)), dao::dbDate, "Like #6/1/0150#"},
        {Variant(QDate(50, 6, 1)), dao::dbDate, "Is Null"},  // no engine date, never 1950
        {Variant("01/06/0050"), dao::dbDate, "Is Null"},
        {Variant("9007199254740993"), dao::dbLong, "Like 9007199254740993"},
        {Variant(9007199254740993LL), dao::dbLong, "Like 9007199254740993"},
        {Variant("-0012"), dao::dbLong, "Like -12"},
        {Variant(0), dao::dbBoolean, "Like False"},
        {Variant(-1), dao::dbBoolean, "Like True"},
        {Variant(true), dao::dbBoolean, "Like True"},
        {Variant("x"), dao::dbBoolean, "Is Null"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(data::GetCriteriaLike(c.value, c.type), QString::fromUtf8(c.criteria)) << c.criteria;
}

TEST(Criteria, EqualTreatsPatternCharactersAsText) {
    // Spaces around a text are kept, but a text of spaces alone counts as empty and gives Is Null.
    // A time is added to the date literal when the value has one, with two digits for each part:
    // 8:05 becomes 08:05:00. One currency tick is 0.0001.
    const Case cases[] = {
        {Variant("A*"), dao::dbText, "= \"A*\""},
        {Variant("[x"), dao::dbText, "= \"[x\""},
        {Variant("*"), dao::dbText, "= \"*\""},
        {Variant("a\"b"), dao::dbText, "= \"a\"\"b\""},
        {Variant(" a "), dao::dbText, "= \" a \""},
        {Variant("  "), dao::dbText, "Is Null"},
        {Variant::Null(), dao::dbLong, "Is Null"},
        {Variant("1.000"), dao::dbLong, "= 1000"},
        {Variant(2.5), dao::dbDouble, "= 2.5"},
        {Variant(QDate(2001, 3, 5)), dao::dbDate, "= #3/5/2001#"},
        {Variant(QDateTime(QDate(2001, 3, 5), QTime(8, 5, 0))), dao::dbDate, "= #3/5/2001 08:05:00#"},
        {Variant(false), dao::dbBoolean, "= False"},
        {Variant("9.007.199.254.740.993"), dao::dbLong, "= 9007199254740993"},
        {Variant(dao::Currency::FromTicks(1)), dao::dbCurrency, "= 0.0001"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(data::GetCriteriaEqual(c.value, c.type), QString::fromUtf8(c.criteria)) << c.criteria;

    // An exact comparison refuses what it cannot convert, where the pattern form gives Is Null.
    // The lone star belongs here too, since on a number field it is just text that is not a
    // number.
    const Case wrongType[] = {
        {Variant("*"), dao::dbLong, ""}, {Variant("12a"), dao::dbLong, ""}, {Variant("x"), dao::dbDate, ""},
        {Variant("x"), dao::dbBoolean, ""}, {Variant(QDate(50, 6, 1)), dao::dbDate, ""},
    };
    for (const auto& c : wrongType) {
        // ADD_FAILURE is reached when the call returns normally, so a condition written for a
        // wrong value fails the test as a wrong error number does.
        try {
            data::GetCriteriaEqual(c.value, c.type);
            ADD_FAILURE() << "no error";
        } catch (const dao::DaoError& e) {
            EXPECT_EQ(e.Number(), dao::err::TypeMismatch);
        }
    }
}

// A filter variable holds an id or a code, or "*" for all: only "*" is a
// pattern, any other value is compared exactly, and one of the wrong type
// keeps no row rather than failing the window's query.
TEST(Criteria, FilterComparesEveryValueButTheStarExactly) {
    // The star gives the same Like '*' on both field types, while a star within a longer text is
    // quoted and compared with an equals sign. An empty text on a number field means no value,
    // hence Is Null.
    const Case cases[] = {
        {Variant("*"), dao::dbLong, "Like '*'"},
        {Variant("*"), dao::dbText, "Like '*'"},
        {Variant("12"), dao::dbLong, "= 12"},
        {Variant(12), dao::dbLong, "= 12"},
        {Variant("?"), dao::dbText, "= \"?\""},
        {Variant("Palazzina *"), dao::dbText, "= \"Palazzina *\""},
        {Variant(" * "), dao::dbText, "= \" * \""},
        {Variant("a\"b"), dao::dbText, "= \"a\"\"b\""},
        {Variant(""), dao::dbLong, "Is Null"},
        {Variant::Null(), dao::dbText, "Is Null"},
        {Variant("12a"), dao::dbLong, "Is Null"},
        {Variant("x"), dao::dbDate, "Is Null"},
        {Variant("x"), dao::dbBoolean, "Is Null"},
        {Variant(QDate(2001, 3, 5)), dao::dbDate, "= #3/5/2001#"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(data::GetCriteriaFilter(c.value, c.type), QString::fromUtf8(c.criteria)) << c.criteria;
}

TEST(Criteria, SqlNumberIsWrittenWithAPointWhateverTheLocale) {
    // A decimal comma would break the SQL, since it separates items there. Very large and very
    // small values switch to an exponent of at least two digits, so 1e-7 becomes 1e-07, while
    // 123456789012.25 keeps both decimals.
    EXPECT_EQ(data::SqlNumber(1000), QStringLiteral("1000"));
    EXPECT_EQ(data::SqlNumber(-0.1), QStringLiteral("-0.1"));
    EXPECT_EQ(data::SqlNumber(1e-7), QStringLiteral("1e-07"));
    EXPECT_EQ(data::SqlNumber(123456789012.25), QStringLiteral("123456789012.25"));
    EXPECT_EQ(data::SqlNumber(1e20), QStringLiteral("1e+20"));
}

}  // namespace
