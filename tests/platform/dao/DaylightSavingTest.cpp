/*
 * Pins the process to Rome time and checks that dates keep their wall-clock reading where the
 * clock jumps. Conversions between day counts and dates must work even for times that do not exist
 * locally, whereas text typed by a user for such a time is refused. RomeClock sets the zone before
 * the database is opened and restores it after each test; the last test does not depend on it.
 */
#include "DaoFixture.h"

#include "platform/dao/FieldType.h"
#include "platform/dao/JetDate.h"
#include "platform/dao/Variant.h"

#include <ctime>

// The users' clocks move to summer time at 02:00 on the last Sunday of March
// (02:00 to 03:00 does not exist) and back at 03:00 on the last Sunday of October.
namespace {

class RomeClock : public DaoFixture {
protected:
    void SetUp() override {
        saved_ = qgetenv("TZ");
        qputenv("TZ", "Europe/Rome");
        // The C library may keep the zone it read earlier; this makes it read TZ again, and is
        // needed after each change of the variable.
        tzset();
        DaoFixture::SetUp();
    }
    void TearDown() override {
        // A null array means the variable was not set at all, which differs from set but empty, so
        // it is removed rather than written back.
        if (saved_.isNull()) qunsetenv("TZ");
        else qputenv("TZ", saved_);
        tzset();
    }

    QByteArray saved_;
};

TEST_F(RomeClock, DayCountsKeepTheWallClockOnTheDaysTheClockChanges) {
    const struct {
        QDate date;
        QTime time;
    } cases[] = {
        {QDate(2026, 3, 29), QTime(10, 0)},   {QDate(2026, 3, 29), QTime(0, 0)},
        {QDate(2026, 3, 29), QTime(1, 59, 59)}, {QDate(2026, 3, 29), QTime(2, 30)},  // skipped hour
        {QDate(2026, 3, 29), QTime(23, 59, 59)}, {QDate(2026, 10, 25), QTime(10, 0)},
        {QDate(2026, 10, 25), QTime(2, 30)},  {QDate(1899, 12, 29), QTime(6, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString() + " " + c.time.toString().toStdString());
        // Day 0 is 30 December 1899. The fraction gives the time and counts away from zero, so
        // before that day it is subtracted: 29 December at 06:00 is -1 - 0.25 = -1.25, not -0.75.
        const double serial = double(QDate(1899, 12, 30).daysTo(c.date)) +
                              (c.date.year() < 1900 ? -1 : 1) * c.time.msecsSinceStartOfDay() / 86400000.0;
        const QDateTime date = dao::SerialToDate(serial);
        EXPECT_EQ(date.date(), c.date);
        EXPECT_EQ(date.time(), c.time);
        EXPECT_DOUBLE_EQ(dao::DateToSerial(date), serial);
        EXPECT_EQ(dao::IsoDateText(date), c.date.toString(u"yyyy-MM-dd"_qs) + u' ' + c.time.toString(u"HH:mm:ss"_qs));
    }
    EXPECT_EQ(dao::SerialToDate(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
}

TEST_F(RomeClock, ATypedTimeTheClockSkipsIsNoDateAndIsNeverStoredEmpty) {
    QDateTime parsed;
    EXPECT_FALSE(dao::ParseDate(u"29/03/2026 02:30"_qs, parsed));
    EXPECT_FALSE(dao::Variant("29/03/2026 02:30").isDate());
    EXPECT_TRUE(dao::ParseDate(u"29/03/2026 03:30"_qs, parsed));
    // In October 02:30 happens twice; an ambiguous time is still a time and is accepted.
    EXPECT_TRUE(dao::ParseDate(u"25/10/2026 02:30"_qs, parsed));

    auto rs = db_->OpenRecordset("Condominio");
    rs->Edit();
    EXPECT_EQ(DaoErrorNumber([&] { rs->setValue("Data", dao::Variant("29/03/2026 02:30")); }),
              dao::err::ConversionError);
    rs->CancelUpdate();
    // The column was null from the start, so it is the error above that shows the value was
    // refused rather than quietly stored as null.
    EXPECT_EQ(Stored("SELECT [Data] FROM [Condominio] WHERE [Id Condominio] = 1"), "<null>");
}

// The same text read again, as a writer stamping many rows does, follows the
// zone the process is told to use the moment it changes.
TEST_F(RomeClock, TheSameTextReadAgainFollowsAChangeOfZone) {
    // UTC comes twice in a row to repeat a read with no change, and Rome returns after it, so a
    // result remembered from another zone would show.
    const struct {
        const char* zone;
        bool exists;
    } steps[] = {{"Europe/Rome", false}, {"UTC", true}, {"UTC", true}, {"Europe/Rome", false}, {"UTC", true}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.zone);
        qputenv("TZ", step.zone);
        tzset();
        QDateTime parsed;
        EXPECT_EQ(dao::ParseDate(u"29/03/2026 02:30"_qs, parsed), step.exists);
        if (step.exists) {
            EXPECT_EQ(parsed, QDateTime(QDate(2026, 3, 29), QTime(2, 30), Qt::UTC));
        }
    }
}

TEST_F(RomeClock, AStoredTimeOfTheSkippedHourReadsBackAsWritten) {
    // A literal inside a statement is taken as wall-clock time, unlike typed text, and must not
    // come back moved to 03:30.
    db_->Execute("UPDATE [Condominio] SET [Data] = #3/29/2026 2:30# WHERE [Id Condominio] = 1");
    auto rs = db_->OpenRecordset("SELECT [Data] FROM [Condominio] WHERE [Id Condominio] = 1");
    EXPECT_EQ(rs->Value("Data").toString(), "29/03/2026 02:30:00");
}

TEST(Variant, YearsBeforeOneHundredAreNoDates) {
    // Four digits are taken literally, so 0050 is the year 50 and is refused, while the two digits
    // 50 mean 1950.
    EXPECT_FALSE(dao::Variant("01/06/0050").isDate());
    EXPECT_EQ(dao::Variant("01/06/0150").toDate().date(), QDate(150, 6, 1));
    EXPECT_EQ(dao::Variant("01/06/50").toDate().date(), QDate(1950, 6, 1));
}

}  // namespace
