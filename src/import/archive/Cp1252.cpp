/*
 * Converts text between Windows-1252 bytes and UTF-16, by a table for the bytes 0x80 to 0x9F and
 * by equal value elsewhere.
 */
#include "import/archive/Cp1252.h"

#include "platform/ControlChars.h"

#include <array>

namespace archive {
namespace {

// The characters of bytes 0x80 to 0x9F; the rest of the page is Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The euro sign 0x20AC stands first in the table and gives byte 0x80, while U+0080 itself is not
// in it and gives "?".
char ByteOf(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return char(c);
    for (std::size_t k = 0; k < kHighControls.size(); ++k)
        if (kHighControls[k] == c) return char(0x80 + k);
    return '?';
}

}  // namespace

QString FromCp1252(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (char b : bytes) {
        // Plain char may be signed, which would turn high bytes into negative values.
        const auto u = static_cast<unsigned char>(b);
        *out++ = QChar(u >= 0x80 && u < 0xA0 ? kHighControls[u - 0x80] : char16_t(u));
    }
    return text;
}

QString ArchiveText(QByteArrayView bytes) { return platform::BlankControls(FromCp1252(bytes)); }

QByteArray ToCp1252(QStringView text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar c : text) bytes.append(ByteOf(c.unicode()));
    return bytes;
}

}  // namespace archive
