#include "data/ChkCFPI.h"

#include "data/TextSets.h"

#include <cstdlib>

namespace data {
namespace {

QString WithoutBlanks(QString text) { return text.remove(QLatin1Char(' ')); }

// Upper case character by character, so that no letter turns into two ("ß").
QString UpperCase(QString text) {
    for (QChar& c : text) c = c.toUpper();
    return text;
}

// Place from 0 of a character in the alphabet, reduced to a letter index 0-25.
int LetterIndex(QChar c, const QString& alphabet) {
    const qsizetype place = alphabet.indexOf(c, 0, Qt::CaseSensitive);
    return place < 0 ? 0 : int(place % 26);
}

}  // namespace

const ValoriDispari& TabellaDispari() {
    //                                  A  B  C  D  E   F   G   H   I   J  K  L   M   N   O  P  Q  R   S   T   U   V   W   X   Y   Z
    static const ValoriDispari kValues = {1, 0, 5, 7, 9, 13, 15, 17, 19, 21, 2, 4, 18, 20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23};
    return kValues;
}

bool ChkCodiceFiscale(const QString& text) {
    const QString code = ChkFormato(WithoutBlanks(UpperCase(text)), 16, kAlfabetoCF);
    if (code.isEmpty()) return false;
    const int odd = SumDispari(MidStep(code, 8, 1, 1, 2), kAlfabetoCF, TabellaDispari());
    const int even = SumPari(MidStep(code, 7, 1, 2, 2), kAlfabetoCF);
    const qsizetype check = kAlfabetoCF.left(26).indexOf(code.at(15));
    return check >= 0 && (odd + even) % 26 == check;
}

bool ChkPartitaIva(const QString& text) {
    const QString code = ChkFormato(WithoutBlanks(text), 11, kAlfabetoPI);
    if (code.isEmpty()) return false;
    const int sum = SumCifre(MidStep(code, 5, 1, 1, 2), 1) + SumCifre(MidStep(code, 5, 1, 2, 2), 2);
    return (10 - sum % 10) % 10 == code.at(10).digitValue();
}

QString ChkFormato(const QString& text, int length, const QString& allowed) {
    if (text.size() != length || InStrNotInSet(text, allowed) != 0) return QString();
    return text;
}

QString MidStep(const QString& text, int count, int length, int start, int step) {
    if (step < 1 || start < 1) return QString();
    const int last = MinValue((std::abs(count) - 1) * step + start, int(text.size()));
    QString pieces;
    for (int position = start; position <= last; position += step) pieces += text.mid(position - 1, length);
    return pieces;
}

std::int16_t SumDispari(const QString& characters, const QString& alphabet, const ValoriDispari& values) {
    int sum = 0;
    for (const QChar c : characters) sum += values[std::size_t(LetterIndex(c, alphabet))];
    return std::int16_t(sum);
}

std::int16_t SumPari(const QString& characters, const QString& alphabet) {
    int sum = 0;
    for (const QChar c : characters) sum += LetterIndex(c, alphabet);
    return std::int16_t(sum);
}

std::int16_t SumCifre(const QString& digits, int factor) {
    int sum = 0;
    for (const QChar c : digits) {
        const int product = c.digitValue() * factor;
        sum += product / 10 + product % 10;
    }
    return std::int16_t(sum);
}

int MinValue(int a, int b) { return a < b ? a : b; }

}  // namespace data
