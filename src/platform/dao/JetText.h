#pragma once

#include <QString>

#include <cstddef>
#include <string_view>

// Text rules of the Jet dialect: how letters compare (case ignored, accented
// letters included, so "È" equals "è" but not "e"), and the Italian text form
// that numbers and dates take when they meet text (Like, "&").
namespace dao::jet {

// Lower-case form of one code point (Latin, Greek and Cyrillic letters).
char32_t FoldCase(char32_t c);

// The unaccented letter of a folded code point ("è" -> "e"), used for ordering.
char32_t BaseLetter(char32_t folded);

// Decodes the next code point of UTF-8 text at pos and moves pos past it.
// A malformed byte stands for itself, so every byte string has one reading.
char32_t NextCodePoint(std::string_view text, std::size_t& pos);

// The order of the HYDTEXT collation: by unaccented letters ignoring case,
// then by the letters with their accents. Equal means equal ignoring case only.
// Shipped indexes depend on this order: it must never change.
int CompareText(std::string_view a, std::string_view b);

// The text with every letter folded: two texts compare equal under HYDTEXT
// exactly when their keys are equal, so the key can stand for the text in a
// hash of names.
QString CollationKey(const QString& text);

// Text of a number as the Italian program shows it: "12,5", "-3", "1,5E-07".
QString NumberText(double value);

// "05/03/2001" (and " 10:20:30" when the time is not midnight) for stored
// ISO date text "2001-03-05 10:20:30" of a real day and time from the year
// 100 on; an empty string for any other text.
QString DateText(std::string_view isoText);

}  // namespace dao::jet
