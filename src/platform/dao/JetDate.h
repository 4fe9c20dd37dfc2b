#pragma once

#include <QDateTime>
#include <QString>

namespace dao::jet {

// ISO text "YYYY-MM-DD HH:MM:SS" of the text between the "#" signs of a Jet
// date literal (m/d/yyyy as Jet reads it, or yyyy-mm-dd, each with an optional
// time; a time alone falls on 12/30/1899). An empty string when it is no date.
QString IsoFromDateLiteral(const QString& literal);

// A date and a time of day as the wall clock shows them. Local time, as every
// date of the program; a time the clock skips (the spring change to summer
// time) has no local reading and keeps its wall-clock values in UTC form, so
// that a stored or computed date is never lost.
QDateTime WallClock(QDate date, QTime time);

// The local time now, to the second as dates are kept. Worked out once a
// second: a local time made anew has the C library read the time-zone file
// again, and a writer stamps thousands of rows a second.
QDateTime Now();

// Jet's day count: 0 is 30/12/1899 00:00, the whole part counts days and the
// fraction is the time of day, also before that day (-1.25 is 29/12/1899
// 06:00). Times are kept to the second. The count is taken by the calendar,
// so a day of the daylight-saving change still has 10:00 at 10:00.
// An invalid date-time for a count that is no date: not finite, or outside
// Jet's years 100 to 9999.
QDateTime DateFromSerial(double serial);
double SerialFromDate(const QDateTime& value);
// The same on the calendar day and the clock time alone, for work that needs
// no time zone: false when the count is no date.
bool DateFromSerial(double serial, QDate& date, QTime& time);
double SerialFromDate(QDate date, QTime time);

}  // namespace dao::jet
