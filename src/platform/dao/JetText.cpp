/*
 * Compares and folds UTF-8 text for the HYDTEXT collation and writes numbers and dates as Italian
 * text. NextCodePoint decodes, FoldCase drops the case, and BaseLetter, which expects a folded
 * letter, drops the accent; CompareText runs these through CompareBy, first on base letters and
 * then on folded ones. CollationKey applies the same FoldCase to a QString, so a change to the
 * folding alters the order and the keys together. NumberText and DateText stand apart from that
 * chain.
 */
#include "platform/dao/JetText.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <cmath>

namespace dao::jet {
namespace {

// Unaccented letter of U+00C0..U+017F; '.' keeps the letter as it is.
constexpr std::string_view kLatin1Base = "aaaaaa.ceeeeiiii.nooooo.ouuuuy..aaaaaa.ceeeeiiii.nooooo.ouuuuy.y";
// Indexed by the folded code point less 0x100, so every run must keep its length: a letter added
// to one and dropped from another shifts the entries between, and the size check below still
// passes.
constexpr std::string_view kLatinExtABase =
    "aaaaaa" "cccccccc" "dddd" "eeeeeeeeee" "gggggggg" "hhhh" "iiiiiiiiii" ".." "jj" "kk" "."
    "llllllllll" "nnnnnnn" ".." "oooooo" ".." "rrrrrr" "ssssssss" "tttttt" "uuuuuuuuuuuu" "ww"
    "yyy" "zzzzzz" "s";
static_assert(kLatin1Base.size() == 0x40 && kLatinExtABase.size() == 0x80);

// Capitals and small letters alternate, but which of the two is even changes along the block:
// 0x100 goes to 0x101, while 0x139 goes to 0x13A. The three letters tested first go to a letter
// outside the block; 0x130 must come before the pair rule, which would make it 0x131.
char32_t FoldLatinExtA(char32_t c) {
    if (c == 0x130) return U'i';
    if (c == 0x178) return 0xFF;
    if (c == 0x17F) return U's';
    const bool evenUpper = (c <= 0x137) || (c >= 0x14A && c <= 0x177);
    const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (evenUpper && c % 2 == 0) return c + 1;
    if (oddUpper && c % 2 == 1) return c + 1;
    return c;
}

// Accented capitals lie at other distances from their small letters than plain ones: 0x388 + 0x25
// is 0x3AD, 0x38E + 0x3F is 0x3CD. Final sigma, 0x3C2, becomes the ordinary 0x3C3, so the two
// compare equal.
char32_t FoldGreek(char32_t c) {
    if ((c >= 0x391 && c <= 0x3A1) || (c >= 0x3A3 && c <= 0x3AB)) return c + 0x20;
    if (c == 0x386) return 0x3AC;
    if (c >= 0x388 && c <= 0x38A) return c + 0x25;
    if (c == 0x38C) return 0x3CC;
    if (c == 0x38E || c == 0x38F) return c + 0x3F;
    if (c == 0x3C2) return 0x3C3;
    return c;
}

// Takes folded letters: an accented capital such as 0x386 has no case here and would come back
// unchanged.
char32_t GreekBase(char32_t c) {
    switch (c) {
    case 0x3AC: return 0x3B1;
    case 0x3AD: return 0x3B5;
    case 0x3AE: return 0x3B7;
    case 0x3AF: case 0x3CA: case 0x390: return 0x3B9;
    case 0x3CC: return 0x3BF;
    case 0x3CD: case 0x3CB: case 0x3B0: return 0x3C5;
    case 0x3CE: return 0x3C9;
    default: return c;
    }
}

// Each text has an index of its own, as letters with one key may take different numbers of bytes.
// The first differing key decides; a text that runs out first is the smaller.
template <typename Key>
int CompareBy(std::string_view a, std::string_view b, Key key) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t x = key(NextCodePoint(a, i));
        const char32_t y = key(NextCodePoint(b, j));
        if (x != y) return x < y ? -1 : 1;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

}  // namespace

char32_t FoldCase(char32_t c) {
    if (c < 0x80) return (c >= U'A' && c <= U'Z') ? c + 0x20 : c;
    // 0xD7, the multiplication sign, sits among the capitals; adding 0x20 would turn it into the
    // division sign, 0xF7.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    if (c >= 0x100 && c <= 0x17F) return FoldLatinExtA(c);
    if (c >= 0x386 && c <= 0x3C2) return FoldGreek(c);
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    return c;
}

char32_t BaseLetter(char32_t folded) {
    char base = '.';
    // For 0xE8 ("è") the index is 0xE8 - 0xC0 = 40, where the table holds 'e'.
    if (folded >= 0xC0 && folded <= 0xFF) base = kLatin1Base[folded - 0xC0];
    else if (folded >= 0x100 && folded <= 0x17F) base = kLatinExtABase[folded - 0x100];
    else if (folded >= 0x390 && folded <= 0x3CE) return GreekBase(folded);
    return base == '.' ? folded : char32_t(base);
}

char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(pos);
    int extra = 0;
    char32_t c = lead;
    if (lead >= 0xC2 && lead <= 0xDF) { extra = 1; c = lead & 0x1F; }
    else if (lead >= 0xE0 && lead <= 0xEF) { extra = 2; c = lead & 0x0F; }
    else if (lead >= 0xF0 && lead <= 0xF4) { extra = 3; c = lead & 0x07; }
    // A sequence that would run past the end counts as malformed: pos still moves by one byte, so
    // a caller's loop goes forward.
    if (extra == 0 || pos + extra >= text.size()) {
        ++pos;
        return lead;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char next = byte(pos + k);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return lead;
        }
        // Each continuation byte adds six bits: for C3 A8, c starts at 3 and becomes 3 * 64 + 0x28
        // = 0xE8.
        c = (c << 6) | (next & 0x3F);
    }
    const bool overlong = (extra == 2 && c < 0x800) || (extra == 3 && c < 0x10000);
    if (overlong || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++pos;
        return lead;
    }
    pos += extra + 1;
    return c;
}

int CompareText(std::string_view a, std::string_view b) {
    // An ASCII character has the same key in both passes: the run of them the
    // texts start with is compared once, byte by byte, and only what follows
    // it is decoded. Names that share a long beginning compare the faster.
    const std::size_t shorter = std::min(a.size(), b.size());
    std::size_t k = 0;
    for (; k < shorter; ++k) {
        const auto x = static_cast<unsigned char>(a[k]);
        const auto y = static_cast<unsigned char>(b[k]);
        // Only ASCII lies before k, so it stands at the start of a character in both texts and
        // CompareBy can decode from there.
        if ((x | y) >= 0x80) break;
        if (x == y) continue;
        const char32_t fx = FoldCase(x);
        const char32_t fy = FoldCase(y);
        if (fx != fy) return fx < fy ? -1 : 1;
    }
    a.remove_prefix(k);
    b.remove_prefix(k);
    // Accents count only when the base letters all tie: "perché" sorts before "perchf" because e <
    // f, and after "perche" by the second pass.
    const int primary = CompareBy(a, b, [](char32_t c) { return BaseLetter(FoldCase(c)); });
    if (primary != 0) return primary;
    return CompareBy(a, b, FoldCase);
}

QString CollationKey(const QString& text) {
    QList<uint> folded = text.toUcs4();
    for (uint& c : folded) c = FoldCase(c);
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(folded.constData()), folded.size());
}

QString NumberText(double value) {
    // Qt's number text, unlike the C library's, never follows the process locale.
    if (value == 0) return QStringLiteral("0");
    const double magnitude = std::fabs(value);
    if (magnitude >= 1e15 || magnitude < 1e-4) {
        // 14 decimals give 15 significant digits. 1.5e-7 comes out as 1.50000000000000E-07; the
        // zeros go, the exponent keeps at least two digits, and the result is 1,5E-07. For 1e15
        // the point goes too, giving 1E+15.
        const QString scientific = QString::number(value, 'E', 14);
        const qsizetype e = scientific.indexOf(u'E');
        QString mantissa = scientific.left(e);
        while (mantissa.endsWith(u'0')) mantissa.chop(1);
        if (mantissa.endsWith(u'.')) mantissa.chop(1);
        QString exponent = scientific.mid(e + 1);
        const QChar sign = exponent.at(0);
        exponent = exponent.mid(1);
        while (exponent.size() > 2 && exponent.startsWith(u'0')) exponent.remove(0, 1);
        QString text = mantissa + u'E' + sign + exponent;
        return text.replace(u'.', u',');
    }
    // A whole number under 1e15 has all its digits within the 15 shown: its
    // integer's text is the same, without converting the double.
    if (std::trunc(value) == value) return QString::number(qint64(value));
    // Fifteen digits hide the noise of binary fractions: 0.1 + 0.2 gives 0,3.
    return QString::number(value, 'G', 15).replace(u'.', u',');
}

QString DateText(std::string_view iso) {
    const auto digits = [&](std::size_t from, std::size_t count) {
        for (std::size_t k = from; k < from + count; ++k)
            if (iso[k] < '0' || iso[k] > '9') return false;
        return true;
    };
    // The length is tested first because the later tests index iso without a check of their own;
    // number() below relies in turn on the digits having passed.
    if (iso.size() != 19 || iso[4] != '-' || iso[7] != '-' || iso[10] != ' ' || iso[13] != ':' ||
        iso[16] != ':' || !digits(0, 4) || !digits(5, 2) || !digits(8, 2) || !digits(11, 2) ||
        !digits(14, 2) || !digits(17, 2))
        return {};
    const auto number = [&](std::size_t from, std::size_t count) {
        int value = 0;
        for (std::size_t k = from; k < from + count; ++k) value = value * 10 + (iso[k] - '0');
        return value;
    };
    // An impossible day or time ("2000-61-01 …") is a text, and so is a year
    // before Jet's first, 100.
    const QDate date(number(0, 4), number(5, 2), number(8, 2));
    if (date.year() < 100 || !date.isValid() || !QTime(number(11, 2), number(14, 2), number(17, 2)).isValid()) return {};
    const auto part = [&](std::size_t from, std::size_t count) {
        return QString::fromLatin1(iso.data() + from, qsizetype(count));
    };
    // The parts are copied as characters, which keeps their leading zeros.
    QString text = part(8, 2) + u'/' + part(5, 2) + u'/' + part(0, 4);
    if (iso.substr(11) != "00:00:00") text += u' ' + part(11, 8);
    return text;
}

}  // namespace dao::jet
