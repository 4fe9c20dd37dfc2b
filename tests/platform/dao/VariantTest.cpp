#include "platform/dao/DaoError.h"
#include "support/DaoErrorNumber.h"
#include "platform/dao/Variant.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using dao::Variant;

TEST(Variant, TextOfEachTypeReadsAsTheItalianProgramShowsIt) {
    const struct {
        Variant value;
        const char* text;
    } cases[] = {
        {Variant(), ""},
        {Variant(true), "True"},
        {Variant(false), "False"},
        {Variant(12), "12"},
        {Variant::Integer(-7), "-7"},
        {Variant(12.5), "12,5"},
        {Variant::Single(0.1f), "0,1"},
        {Variant(dao::Currency::FromTicks(125000)), "12,5"},
        {Variant(dao::Currency::FromTicks(-1)), "-0,0001"},
        {Variant(QDate(2002, 3, 5)), "05/03/2002"},
        {Variant(QDateTime(QDate(2002, 3, 5), QTime(10, 20, 30))), "05/03/2002 10:20:30"},
        {Variant("testo"), "testo"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.toString(), QString::fromUtf8(c.text)) << c.text;
    EXPECT_EQ(DaoErrorNumber([] { Variant::Null().toString(); }), dao::err::InvalidUseOfNull);
}

TEST(Variant, NumbersReadFromTextInTheRegionalFormat) {
    const struct {
        const char* text;
        double value;
    } numbers[] = {{"4", 4}, {"0012", 12}, {"123456789012345678", 123456789012345678.0}, {" 12,5 ", 12.5}, {"-3", -3}, {"1.000,25", 1000.25}, {",5", 0.5}, {"1,5E3", 1500}};
    for (const auto& n : numbers) {
        EXPECT_TRUE(Variant(n.text).isNumeric()) << n.text;
        EXPECT_DOUBLE_EQ(Variant(n.text).toDouble(), n.value) << n.text;
    }
    for (const char* text : {"", " ", "*", "12a", "1,2,3"}) {
        EXPECT_FALSE(Variant(text).isNumeric()) << text;
        EXPECT_EQ(DaoErrorNumber([&] { Variant(text).toDouble(); }), dao::err::TypeMismatch) << text;
    }
    EXPECT_TRUE(Variant().isNumeric());
    EXPECT_FALSE(Variant::Null().isNumeric());
}

TEST(Variant, BooleanIsMinusOneAsANumberAndReadsItsWords) {
    EXPECT_EQ(Variant(true).toLong(), -1);
    EXPECT_EQ(Variant(true).toDouble(), -1.0);
    EXPECT_TRUE(Variant("Vero").toBool());
    EXPECT_FALSE(Variant("false").toBool());
    EXPECT_TRUE(Variant("-1").toBool());
    EXPECT_FALSE(Variant(0.0).toBool());
    EXPECT_EQ(DaoErrorNumber([] { Variant("forse").toBool(); }), dao::err::TypeMismatch);
    EXPECT_EQ(DaoErrorNumber([] { Variant::Null().toBool(); }), dao::err::InvalidUseOfNull);
}

TEST(Variant, IntegersRoundHalvesToEvenAndCheckTheirRange) {
    EXPECT_EQ(Variant(2.5).toInteger(), 2);
    EXPECT_EQ(Variant(3.5).toLong(), 4);
    EXPECT_EQ(Variant("-2,5").toLong(), -2);
    EXPECT_EQ(DaoErrorNumber([] { Variant(40000).toInteger(); }), dao::err::Overflow);
    EXPECT_EQ(DaoErrorNumber([] { Variant(256).toByte(); }), dao::err::Overflow);
}

TEST(Variant, CurrencyIsExactToTenThousandths) {
    EXPECT_EQ(Variant(0.1).toCurrency().ticks(), 1000);
    EXPECT_EQ(Variant("1936,27").toCurrency().ticks(), 19362700);
    EXPECT_EQ(Variant(0.00006).toCurrency().ticks(), 1);
    EXPECT_EQ(Variant(-0.00004).toCurrency().ticks(), 0);
    dao::Currency sum;
    for (int i = 0; i < 10; ++i) sum = sum + Variant(0.1).toCurrency();
    EXPECT_EQ(sum, dao::Currency::FromTicks(10000));
}

TEST(Variant, DatesReadDayFirstAndConvertToDayCounts) {
    const QDateTime march5(QDate(2002, 3, 5), QTime(0, 0));
    for (const char* text : {"05/03/2002", "5/3/2002", "5-3-02", "2002-03-05", "2002-03-05 00:00:00"})
        EXPECT_EQ(Variant(text).toDate(), march5) << text;
    EXPECT_EQ(Variant("5/3/45").toDate().date().year(), 1945);
    EXPECT_EQ(Variant("05/03/2002 10:20").toDate().time(), QTime(10, 20));
    EXPECT_FALSE(Variant("31/02/2002").isDate());
    EXPECT_FALSE(Variant("").isDate());
    EXPECT_EQ(DaoErrorNumber([] { Variant("domani").toDate(); }), dao::err::TypeMismatch);
    EXPECT_DOUBLE_EQ(Variant(QDate(1900, 1, 1)).toDouble(), 2.0);
    EXPECT_EQ(Variant(2.5).toDate(), QDateTime(QDate(1900, 1, 1), QTime(12, 0)));
    EXPECT_EQ(Variant("10:30").toString(), "10:30");
    EXPECT_EQ(Variant(Variant("10:30").toDate()).toString(), "10:30:00");
}

TEST(Variant, EmptyAndNullAreDistinct) {
    EXPECT_TRUE(Variant().isEmpty());
    EXPECT_FALSE(Variant().isNull());
    EXPECT_TRUE(Variant::Null().isNull());
    EXPECT_EQ(Variant().toLong(), 0);
    EXPECT_FALSE(Variant() == Variant::Null());
    EXPECT_TRUE(Variant(5) == Variant(5));
    EXPECT_FALSE(Variant(5) == Variant(5.0));
}

}  // namespace
