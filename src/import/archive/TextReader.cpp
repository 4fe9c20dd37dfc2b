/*
 * Walks through a text file held in memory with one position, which item reads and line reads both
 * move forward. Each read takes its bytes first and then steps over the separator, so the next one
 * starts on fresh content whichever kind it is.
 */
#include "import/archive/TextReader.h"

#include "import/archive/Cp1252.h"

namespace archive {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

bool TextReader::AtLineEnd() const {
    return !AtEnd() && (bytes_[pos_] == '\r' || bytes_[pos_] == '\n');
}

bool TextReader::AtItemEnd() const { return AtEnd() || bytes_[pos_] == ',' || AtLineEnd(); }

void TextReader::SkipLineEnd() {
    if (AtEnd()) return;
    // CR LF counts as one line end; stepping over the CR alone would leave an empty line behind.
    if (bytes_[pos_] == '\r' && pos_ + 1 < bytes_.size() && bytes_[pos_ + 1] == '\n') ++pos_;
    ++pos_;
}

void TextReader::SkipItemEnd() {
    if (!AtEnd() && bytes_[pos_] == ',') {
        ++pos_;
        // A line end after the comma goes with it, so "a," CR LF "b" is two items and not three.
        if (AtLineEnd()) SkipLineEnd();
    } else if (AtLineEnd()) {
        SkipLineEnd();
    }
}

void TextReader::SkipBlanks() {
    while (!AtEnd() && IsBlank(bytes_[pos_])) ++pos_;
}

std::optional<QString> TextReader::NextItem() {
    const auto bytes = NextItemBytes();
    if (!bytes) return std::nullopt;
    return ArchiveText(bytes->bytes);
}

std::optional<ItemBytes> TextReader::NextItemBytes() {
    // Tested before blanks are skipped: a file ending in blanks after its last separator still
    // gives one empty item.
    if (AtEnd()) return std::nullopt;
    SkipBlanks();
    ItemBytes item;
    item.quoted = !AtEnd() && bytes_[pos_] == '"';
    if (item.quoted) {
        const qsizetype start = pos_ + 1;
        qsizetype close = bytes_.indexOf('"', start);
        // An unclosed quote takes the rest of the file, and the minimum below keeps the position
        // from passing the end.
        if (close < 0) close = bytes_.size();
        item.bytes = QByteArrayView(bytes_).sliced(start, close - start);
        pos_ = std::min(close + 1, bytes_.size());
        while (!AtItemEnd()) ++pos_;
    } else {
        const qsizetype start = pos_;
        while (!AtItemEnd()) ++pos_;
        item.bytes = QByteArrayView(bytes_).sliced(start, pos_ - start);
        while (!item.bytes.isEmpty() && IsBlank(item.bytes.back())) item.bytes.chop(1);
    }
    SkipItemEnd();
    return item;
}

std::optional<QString> TextReader::NextLine() {
    if (AtEnd()) return std::nullopt;
    const qsizetype start = pos_;
    while (!AtEnd() && !AtLineEnd()) ++pos_;
    const QByteArrayView line = QByteArrayView(bytes_).sliced(start, pos_ - start);
    SkipLineEnd();
    return ArchiveText(line);
}

QString Fixed(const QString& text, int width) {
    return text.left(width).leftJustified(width, QLatin1Char(' '));
}

QString FixedWithoutQuotes(const QString& text, int width) {
    // Cutting first keeps later characters from moving in: "AB"CD at width 4 is cut to "AB" with
    // its quotes, then becomes AB and two blanks.
    return Fixed(Fixed(text, width).remove(QLatin1Char('"')), width);
}

}  // namespace archive
