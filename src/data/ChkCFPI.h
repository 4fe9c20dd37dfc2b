#pragma once
#include <QString>

#include <array>
#include <cstdint>

// Checks of the Italian codice fiscale (16 characters) and partita IVA (11
// digits) by their published check characters. Only the characters and the
// check character are looked at: birth date, sex, place and office codes are not
// decoded. Blanks anywhere are ignored; the tests never raise.
namespace data {

inline const QString kAlfabetoCF = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
inline const QString kAlfabetoPI = QStringLiteral("0123456789");

// Values of the odd-position characters of a codice fiscale, by letter A-Z;
// the digits 0-9 take the values of A-J.
using ValoriDispari = std::array<std::int16_t, 26>;
const ValoriDispari& TabellaDispari();

bool ChkCodiceFiscale(const QString& text);
bool ChkPartitaIva(const QString& text);

// text when it is exactly `length` characters long and made only of characters
// of `allowed` (exact comparison); "" otherwise.
QString ChkFormato(const QString& text, int length, const QString& allowed);

// The pieces of `length` characters at start, start + step, start + 2*step ...
// (positions from 1), at most |count| of them and none beyond the end of text.
QString MidStep(const QString& text, int count, int length, int start, int step);

// Sum of the odd-position values of the characters, each looked up in alphabet
// and reduced to its letter (place mod 26).
std::int16_t SumDispari(const QString& characters, const QString& alphabet, const ValoriDispari& values);
// Sum of the even-position values: each character's place in alphabet mod 26.
std::int16_t SumPari(const QString& characters, const QString& alphabet);
// Sum over the digits of the digit sum of digit * factor.
std::int16_t SumCifre(const QString& digits, int factor);

// The smaller of the two; the second when they are equal.
int MinValue(int a, int b);

}  // namespace data
