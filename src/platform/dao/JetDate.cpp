/*
 * Converts between the three shapes a Jet date takes: the text of a literal, the day count and a
 * Qt date with a time. A literal is split into a date and a time part, read by ParseDate and
 * ParseTime, and written out as ISO text. Day counts are worked out on the bare calendar day and
 * clock time; the QDateTime overloads wrap those and add the time zone through WallClock.
 */
#include "platform/dao/JetDate.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

#include <cmath>

namespace dao::jet {
namespace {

// Day 0 of the count, and also the date given to a literal that holds only a time.
const QDate kSerialOrigin(1899, 12, 30);

int FullYear(const QString& digits) {
    const int year = digits.toInt();
    if (digits.size() > 2) return year;
    // Two-digit years fall between 1930 and 2029: 29 is 2029, 30 is 1930.
    return year < 30 ? 2000 + year : 1900 + year;
}

QDate ParseDate(const QString& text) {
    static const QRegularExpression kIso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    static const QRegularExpression kUs(QStringLiteral("^(\\d{1,2})[/-](\\d{1,2})[/-](\\d{2}|\\d{4})$"));
    if (const auto m = kIso.match(text); m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const auto m = kUs.match(text);
    if (!m.hasMatch()) return {};
    const int year = FullYear(m.captured(3));
    const int month = m.captured(1).toInt();
    const int day = m.captured(2).toInt();
    // The month-first reading wins whenever it is a real date, so 3/5/2001 is the 5th of March.
    // Day first is tried only after it fails, and 2/30/2001 fails both ways.
    const QDate date(year, month, day);
    // Jet reads 13/5/2001 as the 13th of May when the month cannot be 13.
    return date.isValid() ? date : QDate(year, day, month);
}

QTime ParseTime(const QString& text) {
    static const QRegularExpression kTime(
        QStringLiteral("^(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?\\s*(AM|PM)?$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = kTime.match(text);
    if (!m.hasMatch()) return {};
    int hour = m.captured(1).toInt();
    const QString half = m.captured(4).toUpper();
    if (!half.isEmpty()) {
        if (hour < 1 || hour > 12) return {};
        // 12 wraps to 0 before the half day is added: 12:15 AM is 00:15 and 12:15 PM is 12:15.
        hour = (hour % 12) + (half == u"PM" ? 12 : 0);
    }
    return QTime(hour, m.captured(2).toInt(), m.captured(3).toInt());
}

}  // namespace

QString IsoFromDateLiteral(const QString& literal) {
    const QString text = literal.simplified();
    static const QRegularExpression kSplit(QStringLiteral("^(\\S+)(?:\\s+(.+))?$"));
    const auto parts = kSplit.match(text);
    if (!parts.hasMatch()) return {};
    QDate date = ParseDate(parts.captured(1));
    QString timeText = parts.captured(2);
    // With no date in front, the whole text is tried as a time, so that "10:20 PM" keeps its PM. A
    // text such as "2/30/2001" fails there as well and gives the empty result.
    if (!date.isValid()) {
        date = kSerialOrigin;
        timeText = text;
    }
    const QTime time = timeText.isEmpty() ? QTime(0, 0) : ParseTime(timeText);
    if (!date.isValid() || !time.isValid() || date.year() < 100) return {};
    return date.toString(QStringLiteral("yyyy-MM-dd")) + u' ' + time.toString(QStringLiteral("HH:mm:ss"));
}

QDateTime WallClock(QDate date, QTime time) {
    const QDateTime local(date, time);
    // The UTC form rescues only a skipped hour; an invalid date stays invalid in both.
    return local.isValid() ? local : QDateTime(date, time, Qt::UTC);
}

QDateTime Now() {
    // Each thread keeps its own copy, so no lock is needed. The comparison is for inequality, so a
    // clock set back also renews the value.
    thread_local qint64 second = -1;
    thread_local QDateTime now;
    if (const qint64 current = QDateTime::currentSecsSinceEpoch(); current != second) {
        second = current;
        now = QDateTime::fromSecsSinceEpoch(current);
    }
    return now;
}

bool DateFromSerial(double serial, QDate& date, QTime& time) {
    // Jet's dates run from 1 January 100 to 31 December 9999: a count beyond
    // them would be written as a text no date reads back.
    if (!std::isfinite(serial) || serial <= -657435.0 || serial >= 2958466.0) return false;
    // Truncates towards zero and takes the fraction without its sign, since the time runs forwards
    // before day 0 too: -2.75 is day -2 at 18:00.
    double days = std::trunc(serial);
    qint64 seconds = std::llround(std::fabs(serial - days) * 86400.0);
    // Rounding can reach a full day, which QTime cannot hold. It is carried away from zero:
    // 1.999999 becomes day 2 at midnight, -1.999999 day -2.
    if (seconds == 86400) {
        days += serial < 0 ? -1 : 1;
        seconds = 0;
    }
    date = kSerialOrigin.addDays(qint64(days));
    time = QTime::fromMSecsSinceStartOfDay(int(seconds * 1000));
    return true;
}

QDateTime DateFromSerial(double serial) {
    QDate date;
    QTime time;
    if (!DateFromSerial(serial, date, time)) return {};
    return WallClock(date, time);
}

double SerialFromDate(QDate date, QTime time) {
    const double days = double(kSerialOrigin.daysTo(date));
    const double fraction = time.msecsSinceStartOfDay() / 86400000.0;
    // The mirror of DateFromSerial: before day 0 the time is subtracted, so day -2 at 18:00 gives
    // -2.75.
    return days < 0 ? days - fraction : days + fraction;
}

double SerialFromDate(const QDateTime& value) { return SerialFromDate(value.date(), value.time()); }

}  // namespace dao::jet
