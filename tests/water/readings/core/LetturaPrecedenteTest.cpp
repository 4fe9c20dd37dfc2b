#include "water/readings/core/Hyd.h"

#include "ReadingsFixture.h"

#include <gtest/gtest.h>

namespace {

using water::readings::GetLetturaPrecedente;

// Readings of general meter G1, entered out of date order (February, March,
// January), a later one (May), one in April whose value for M1 was never
// entered, and one of general meter G2 in between; "now" is 20 April.
class LetturaPrecedenteTest : public ::testing::Test, protected ReadingsFixture {
protected:
    LetturaPrecedenteTest() {
        m1 = addMeter();
        m2 = addMeter();
        m3 = addMeter();
        feb = addReading(g1, QDate(2024, 2, 10));
        addValue(feb, m1, 200);
        mar = addReading(g1, QDate(2024, 3, 10));
        addValue(mar, m1, 300);
        jan = addReading(g1, QDate(2024, 1, 10));
        addValue(jan, m1, 100);
        apr = addReading(g1, QDate(2024, 4, 10));
        addValue(apr, m1, std::nullopt);
        addValue(apr, m2, 999);
        other = addReading(g2, QDate(2024, 4, 5));
        addValue(other, m1, 555);
        may = addReading(g1, QDate(2024, 5, 10));
        addValue(may, m1, 600);
        now = addReading(g1, QDate(2024, 4, 20));
        addValue(now, m1, 700);
        firstOfDay = addReading(g1, QDate(2024, 6, 1));
        addValue(firstOfDay, m3, 10);
        secondOfDay = addReading(g1, QDate(2024, 6, 1));
        addValue(secondOfDay, m3, 20);
    }

    QString m1, m2, m3, jan, feb, mar, apr, other, may, now, firstOfDay, secondOfDay;
};

TEST_F(LetturaPrecedenteTest, EveryClauseDecides) {
    struct Case {
        const char* name;
        QString reading;
        QDate day;
        QString meter;
        bool returnId;
        QString expected;
    };
    const Case cases[] = {
        // The April value is Null, G2's reading belongs to another general
        // meter, M2's April value to another unit meter, May is later, "now"
        // is the reading itself, and March is later than February and January
        // although entered between them.
        {"LatestEarlierValue", now, QDate(2024, 4, 20), m1, false, QStringLiteral("300")},
        {"LatestEarlierValueAsId", now, QDate(2024, 4, 20), m1, true, mar},
        {"AReadingOfTheSameDayCounts", now, QDate(2024, 3, 10), m1, false, QStringLiteral("300")},
        {"NeverTheReadingItself", mar, QDate(2024, 3, 10), m1, false, QStringLiteral("200")},
        {"TheFirstReadingHasNone", jan, QDate(2024, 1, 10), m1, false, QString()},
        {"TheFirstReadingHasNoneAsId", jan, QDate(2024, 1, 10), m1, true, QString()},
        {"AMeterNotReadLastTimeTakesTheOneBefore", now, QDate(2024, 4, 20), m2, false, QStringLiteral("999")},
        {"AMeterNeverReadHasNone", now, QDate(2024, 4, 20), m3, true, QString()},
        {"OfTwoOnTheSameDayTheLaterEntered", may, QDate(2024, 6, 2), m3, false, QStringLiteral("20")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetLetturaPrecedente(g1, c.reading, dao::Variant(c.day), c.meter, 0, c.returnId), c.expected);
    }
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// An id that is not the digits of a key, or a missing date, never reaches the
// query: the error is reported under the helper's name and nothing is found.
TEST_F(LetturaPrecedenteTest, ABadArgumentIsReportedUnderItsName) {
    const QString m = addMeter();
    struct Case {
        const char* name;
        QString general;
        QString reading;
        dao::Variant day;
        QString meter;
    };
    const Case cases[] = {
        {"EmptyGeneralMeter", QString(), now, dao::Variant(QDate(2024, 4, 20)), m},
        {"EmptyReading", g1, QString(), dao::Variant(QDate(2024, 4, 20)), m},
        {"InjectedMeter", g1, now, dao::Variant(QDate(2024, 4, 20)), m + QStringLiteral(" OR 1=1")},
        {"NoDate", g1, now, dao::Variant::Null(), m},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        dialogs.answer(dialogs::Answer::Abort);
        EXPECT_EQ(GetLetturaPrecedente(c.general, c.reading, c.day, c.meter, 0, true), QString());
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("GetLetturaPrecedente")));
    }
}

}  // namespace
