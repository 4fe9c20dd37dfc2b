/*
 * Tests how archive text is decoded from Windows-1252 and read as comma-separated items or as
 * whole lines. The item table covers quotes, blanks, line ends and control bytes; the tests after
 * it mix items with lines, which advance the same reader. The last tests cover fixed-width fields
 * and the character conversion below the reader.
 */
#include "import/archive/Cp1252.h"
#include "import/archive/TextReader.h"
#include "platform/ControlChars.h"

#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The loop ends at the missing value, not at an empty string, so empty items in the middle of a
// file are kept.
QStringList AllItems(const QByteArray& bytes) {
    archive::TextReader reader(bytes);
    QStringList items;
    while (auto item = reader.NextItem()) items << *item;
    return items;
}

struct ItemCase {
    const char* name;
    QByteArray bytes;
    QStringList items;
};

void PrintTo(const ItemCase& c, std::ostream* out) { *out << c.name; }

class ItemsTest : public ::testing::TestWithParam<ItemCase> {};

}  // namespace

TEST_P(ItemsTest, ReadsTheItemsOfTheFile) {
    EXPECT_EQ(AllItems(GetParam().bytes), GetParam().items);
}

// A line end right after a comma adds no item, while two commas in a row enclose an empty one.
// Trimming takes the file's own blanks and tabs; a blank that stands for another control byte
// stays, as in " [31m". The control-byte row gives its length, 19, because the text holds a zero
// byte, and splits its literal so that the b is not read as part of the hexadecimal escape.
INSTANTIATE_TEST_SUITE_P(
    TextReader, ItemsTest,
    ::testing::Values(
        ItemCase{"QuotedCommaStaysInTheItem", "\"a,b\",c", {"a,b", "c"}},
        ItemCase{"BlanksAroundAnUnquotedItemDrop", " a , b", {"a", "b"}},
        ItemCase{"TabsAroundAnUnquotedItemDrop", "\ta\t,\tb\t\r\n", {"a", "b"}},
        ItemCase{"BlanksInsideQuotesStay", "\" a \",b", {" a ", "b"}},
        ItemCase{"TextAfterTheClosingQuoteDrops", "\"a\"x,b", {"a", "b"}},
        ItemCase{"ConfOnThreeLines", "C:\\D5\\DATI\r\nC:\\D5\r\n\"C:\\D5\\AUX\"\r\n", {"C:\\D5\\DATI", "C:\\D5", "C:\\D5\\AUX"}},
        ItemCase{"ConfOnOneLine", "C:\\D5\\DATI,C:\\D5,\"C:\\D5\\AUX\"\r\n", {"C:\\D5\\DATI", "C:\\D5", "C:\\D5\\AUX"}},
        ItemCase{"LineFeedsOnly", "a\nb\n", {"a", "b"}},
        ItemCase{"CarriageReturnsOnly", "a\rb\r", {"a", "b"}},
        ItemCase{"EmptyLineIsOneEmptyItem", "a\r\n\r\nb\r\n", {"a", "", "b"}},
        ItemCase{"LineEndRightAfterTheCommaEndsNothing", "a,\r\nb\r\n", {"a", "b"}},
        ItemCase{"TwoCommasMakeAnEmptyItem", "a,,b", {"a", "", "b"}},
        ItemCase{"LineEndsInsideQuotesEndNothingAndReadAsBlanks", "\"a\r\nb\",c", {"a  b", "c"}},
        ItemCase{"UnclosedQuoteRunsToTheEnd", "\"a,b\r\nc", {"a,b  c"}},
        ItemCase{"ControlBytesReadAsBlanks", QByteArray("a\x01" "b,\x1b[31m,\"x\0y\",\x7f\x81z", 19),
                 {"a b", " [31m", "x y", "  z"}},
        ItemCase{"EmptyQuotedItemIsAnItem", "\"\"", {""}},
        ItemCase{"EndOfFileIsNoItem", "a,", {"a"}},
        ItemCase{"EmptyFileHasNoItem", "", {}},
        ItemCase{"BytesReadAsWindows1252", "\x80 \xe8", {QString::fromUtf8("€ è")}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextReader, ItemsAndLinesShareOnePosition) {
    archive::TextReader reader("12345,rest\r\nline 2\r\n\r\n\"line\" 4");
    EXPECT_EQ(reader.NextItem(), QStringLiteral("12345"));
    // The item took its comma with it, so the line read that follows starts at "rest".
    EXPECT_EQ(reader.NextLine(), QStringLiteral("rest"));
    EXPECT_EQ(reader.NextLine(), QStringLiteral("line 2"));
    // An empty line is a present but empty value, distinct from the missing value that marks the
    // end further down.
    EXPECT_EQ(reader.NextLine(), QString());
    EXPECT_EQ(reader.NextLine(), QStringLiteral("\"line\" 4"));
    EXPECT_FALSE(reader.NextLine());
    EXPECT_FALSE(reader.NextItem());
}

TEST(TextReader, ALineReadsItsControlBytesAsBlanks) {
    // The explicit length of 23 keeps the two zero bytes in the input. With the escape byte after
    // them they give the three blanks before "[0m", and the tab that opens the second line becomes
    // a blank instead of being trimmed.
    archive::TextReader reader(QByteArray("Via Roma\0\0\x1b[0m\r\n\tdue\x08\r\n", 23));
    EXPECT_EQ(reader.NextLine(), QStringLiteral("Via Roma   [0m"));
    EXPECT_EQ(reader.NextLine(), QStringLiteral(" due "));
}

// An item that ends its line also takes the line end; otherwise the next line read would return an
// empty line. Blanks at both ends of a line are kept.
TEST(TextReader, AnItemEndingItsLineLeavesTheNextLineWhole) {
    archive::TextReader reader("\"007\"\r\n  line 2  \r\n");
    EXPECT_EQ(reader.NextItem(), QStringLiteral("007"));
    EXPECT_EQ(reader.NextLine(), QStringLiteral("  line 2  "));
    EXPECT_TRUE(reader.AtEnd());
}

TEST(TextReader, FixedFieldsAreCutBeforeTheirQuotesGo) {
    const QString line = QStringLiteral("\"") + QString(45, QLatin1Char('A')) + QStringLiteral("\"");
    // The first 40 characters are the opening quote and 39 letters. Dropping the quote leaves 39,
    // and one blank fills the field; removing quotes before the cut would give 40 letters.
    EXPECT_EQ(archive::FixedWithoutQuotes(line, 40), QString(39, QLatin1Char('A')) + QStringLiteral(" "));
    EXPECT_EQ(archive::FixedWithoutQuotes(QStringLiteral("Via \"Roma\" 1"), 16), QStringLiteral("Via Roma 1      "));
    EXPECT_EQ(archive::Fixed(QStringLiteral("AB"), 4), QStringLiteral("AB  "));
}

TEST(Cp1252, EveryByteRoundTripsThroughItsOwnCharacter) {
    QByteArray bytes;
    for (int b = 0; b < 256; ++b) bytes.append(char(b));
    const QString text = archive::FromCp1252(bytes);
    ASSERT_EQ(text.size(), 256);
    // Bytes sharing one character would make the set smaller than 256 and could not all be
    // converted back.
    EXPECT_EQ(QSet<QChar>(text.begin(), text.end()).size(), 256);
    EXPECT_EQ(archive::ToCp1252(text), bytes);
    EXPECT_EQ(text.at(0x80), QChar(0x20AC));
    EXPECT_EQ(text.at(0x9F), QChar(0x0178));
    EXPECT_EQ(text.at(0xE0), QChar(0x00E0));
    // A character without a byte in Windows-1252 is written as a question mark.
    EXPECT_EQ(archive::ToCp1252(QString::fromUtf8("ħ")), QByteArray("?"));
}

TEST(Cp1252, TheCharactersBlankedAreExactlyUnicodesControls) {
    // The counter is an int because a 16-bit one would wrap from 0xFFFF to 0 and the loop would
    // never end.
    for (int u = 0; u <= 0xFFFF; ++u)
        ASSERT_EQ(platform::IsControl(QChar(char16_t(u))), QChar(char16_t(u)).category() == QChar::Other_Control) << u;
    // 0x81 is no character of Windows-1252: read as U+0081, a control, it is blanked too.
    EXPECT_EQ(archive::ArchiveText(QByteArrayView("a\0b\x7F" "c\x81", 6)), QStringLiteral("a b c "));
}
