#pragma once
#include "platform/dao/Variant.h"

#include <QString>

#include <cstdint>

// Conversions between the values fields and controls deliver (Null, Empty,
// texts typed in the Italian format, check-box states) and the forms the
// program writes into controls, computations, SQL texts and fields.
//
// Which texts count as a number or a date is decided once, by dao::ParseNumber
// and dao::ParseDate, whatever the user's LANG:
//   number: optional sign, digits with "." grouping thousands, "," as the
//           decimal point, an optional exponent ("12", "-3", "1.000,25",
//           ",5", "1,5E3"); blanks around are allowed, an empty or blank text,
//           "12a", "1,2,3", "12.5e" are not numbers;
//   date:   day/month/year with "/", "-" or "." ("5/3/2001", "05-03-01": years
//           of two digits 30-99 fall in the 1900s, 00-29 in the 2000s), or
//           year-month-day, each with an optional time "10:20[:30]"; a day or
//           month out of range ("31/02/2001") is no date.
namespace data {

// An amount in lire in euro, rounded to cents, halves to even; 0 when the
// value does not read as a number.
dao::Variant CnvLireInEuro(const dao::Variant& value);

// "3/5/2002" for 5 March 2002: the inside of a Jet date literal, month first;
// an empty text when the value is not a date. The time of day is dropped.
QString CnvDataInSql(const dao::Variant& value);

// Null and Empty give an empty text, anything else its text.
QString CnvNullInStr(const dao::Variant& value);

// Null, Empty and the empty text give 0, anything else its number; a text that
// is not a number (a text of blanks, too) raises type mismatch (13).
double CnvNullInDbl(const dao::Variant& value);

// A check box's Value as the forms keep it: 0 not ticked, 1 ticked, 2 grayed.
// This is not Qt::CheckState, where 1 is the grayed state.
inline constexpr std::int16_t kUnchecked = 0;
inline constexpr std::int16_t kChecked = 1;
inline constexpr std::int16_t kGrayed = 2;

// True only for a ticked box.
bool CnvCheckInBool(std::int16_t checkValue);

// 1 (ticked) for a value equal to True (True, -1, the text "True"), 0 for
// Null, False, 1 and anything else.
std::int16_t CnvBoolInCheck(const dao::Variant& value);

// Null for a value whose text is empty once trimmed, else the value itself.
dao::Variant CnvEmptyInNull(const dao::Variant& value);

}  // namespace data
