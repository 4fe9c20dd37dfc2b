/*
 * Checks the conversions between database values and the lire, date, text, number and check-box
 * forms, mainly through tables of input and expected result. Tests whose results could depend on a
 * locale first put a US default in place through a guard object, while the expected texts keep the
 * Italian form, with comma decimals and day-first dates. The tables also fix what null, unset,
 * blank and unreadable values turn into, which differs from one conversion to the next.
 */
#include "data/Conversions.h"

#include "platform/dao/DaoError.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

using dao::Variant;

// Runs the checks with a default locale that writes "1.5" and dates month first,
// to show that the conversions do not follow the user's LANG.
class ForeignLocale {
public:
    // The default locale is process-wide, so the guard must live for the whole test and undo the
    // change at its end.
    ForeignLocale() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~ForeignLocale() { QLocale::setDefault(saved_); }

private:
    // Members are initialised before the constructor body runs, and a default-built QLocale takes
    // the default of that moment, so this holds the locale from before the change.
    QLocale saved_;
};

TEST(Conversions, LireInEuroRoundsToCentsHalvesToEven) {
    // One euro is 1936.27 lire: 10000 lire make 5.1646, so 5.16, and 100000 make 51.6457, so
    // 51.65. In text the dot groups thousands and the comma marks decimals, so "1.000.000" is one
    // million.
    const struct {
        Variant lire;
        double euro;
    } cases[] = {
        {Variant(1936.27), 1},     {Variant(1000000), 516.46}, {Variant(100000), 51.65},
        {Variant(10000), 5.16},    {Variant(1), 0},            {Variant("1.000.000"), 516.46},
        {Variant("1936,27"), 1},   {Variant(-10000), -5.16},
    };
    ForeignLocale locale;
    for (const auto& c : cases) {
        const Variant euro = data::CnvLireInEuro(c.lire);
        EXPECT_EQ(euro.type(), dao::VarType::Double) << c.lire.toString().toStdString();
        EXPECT_EQ(euro.toDouble(), c.euro) << c.lire.toString().toStdString();
    }
    // Values that are not numbers give 0 and raise nothing, unlike CnvNullInDbl, which raises type
    // mismatch for "abc" and "12a".
    for (const Variant& notANumber : {Variant(""), Variant::Null(), Variant("abc"), Variant("12a")})
        EXPECT_EQ(data::CnvLireInEuro(notANumber), Variant(0));
}

TEST(Conversions, DataInSqlWritesMonthFirstWithoutLeadingZeros) {
    // Text is read day first and written month first, so "05/03/2002" is 5 March and becomes
    // 3/5/2002. A day that does not exist, a date without a year and a bare number give empty
    // text.
    const struct {
        Variant value;
        const char* sql;
    } cases[] = {
        {Variant(QDate(2002, 3, 5)), "3/5/2002"},
        {Variant(QDateTime(QDate(2002, 3, 5), QTime(10, 20, 30))), "3/5/2002"},
        {Variant("05/03/2002"), "3/5/2002"},
        {Variant("5-3-02"), "3/5/2002"},
        {Variant("5.3.1999 10:20"), "3/5/1999"},
        {Variant("2002-03-05"), "3/5/2002"},
        {Variant("31/12/2002"), "12/31/2002"},
        {Variant("31/02/2002"), ""},
        {Variant("5/3"), ""},
        {Variant("abc"), ""},
        {Variant(""), ""},
        {Variant::Null(), ""},
        {Variant(37320), ""},
    };
    ForeignLocale locale;
    for (const auto& c : cases) EXPECT_EQ(data::CnvDataInSql(c.value), QString::fromUtf8(c.sql)) << c.sql;
}

TEST(Conversions, NullInStrAndNullInDbl) {
    ForeignLocale locale;
    EXPECT_EQ(data::CnvNullInStr(Variant::Null()), QString());
    EXPECT_EQ(data::CnvNullInStr(Variant()), QString());
    EXPECT_EQ(data::CnvNullInStr(Variant(12)), QStringLiteral("12"));
    EXPECT_EQ(data::CnvNullInStr(Variant(12.5)), QStringLiteral("12,5"));
    EXPECT_EQ(data::CnvNullInStr(Variant("")), QString());

    // True counts as -1, the Basic value, and "1.000,5" is read as 1000.5 despite the US default
    // locale.
    const struct {
        Variant value;
        double number;
    } numbers[] = {{Variant::Null(), 0}, {Variant(), 0},       {Variant(""), 0},
                   {Variant("0"), 0},    {Variant(7), 7},      {Variant("1.000,5"), 1000.5},
                   {Variant(true), -1},  {Variant(2.25), 2.25}};
    for (const auto& n : numbers) EXPECT_EQ(data::CnvNullInDbl(n.value), n.number);

    // Blanks alone are an error here, although the empty string gives 0.
    for (const char* text : {"  ", "abc", "12a"}) {
        try {
            data::CnvNullInDbl(Variant(text));
            // Reached only when nothing was thrown; without it a conversion that accepts the text
            // would pass unnoticed.
            ADD_FAILURE() << "no error for '" << text << "'";
        } catch (const dao::DaoError& e) {
            EXPECT_EQ(e.Number(), dao::err::TypeMismatch) << text;
        }
    }
}

TEST(Conversions, CheckBoxValuesAndBooleans) {
    EXPECT_TRUE(data::CnvCheckInBool(data::kChecked));
    EXPECT_FALSE(data::CnvCheckInBool(data::kUnchecked));
    EXPECT_FALSE(data::CnvCheckInBool(data::kGrayed));
    // The opposite direction differs: CnvBoolInCheck turns -1 into 1, but as a check-box value -1
    // is not checked.
    EXPECT_FALSE(data::CnvCheckInBool(-1));

    // Only True and -1, also as text or Double, give 1. The numbers 1 and 2 give 0, so this is a
    // comparison with True and not a test for non-zero.
    const struct {
        Variant value;
        std::int16_t check;
    } cases[] = {
        {Variant(true), 1},    {Variant(-1), 1},       {Variant("True"), 1}, {Variant(-1.0), 1},
        {Variant(1), 0},       {Variant::Null(), 0},   {Variant(false), 0},  {Variant(0), 0},
        {Variant(2), 0},       {Variant("abc"), 0},    {Variant(), 0},       {Variant("False"), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(data::CnvBoolInCheck(c.value), c.check) << data::CnvNullInStr(c.value).toStdString();
}

TEST(Conversions, EmptyInNull) {
    for (const Variant& blank : {Variant(""), Variant("  "), Variant(), Variant::Null()})
        EXPECT_TRUE(data::CnvEmptyInNull(blank).isNull());
    // Zero and False are values, not blanks, and " a " keeps its outer spaces: blanks matter only
    // when there is nothing else.
    for (const Variant& kept : {Variant(0), Variant(" a "), Variant(false), Variant(QDate(2001, 1, 1))})
        EXPECT_EQ(data::CnvEmptyInNull(kept), kept);
}

}  // namespace
