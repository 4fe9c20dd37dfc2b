/*
 * Checks reading and writing one INI value on the bytes of a file, in three parameterised suites.
 * The round trip sets both functions against QSettings in either direction, through a file in a
 * temporary home. The reading and writing suites stay in memory: a row holds the file's bytes and
 * the expected result, and the test makes one call and compares. A row's name becomes part of the
 * test's name, so it must be unique within its suite.
 */
#include "platform/settings/IniText.h"
#include "support/TempHome.h"

#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

using settings::IniValue;
using settings::IniWithValue;

namespace {

const QString kSection = QStringLiteral("Hydrova");

struct Text {
    const char* name;
    QString value;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of its type;
// otherwise a failure would not show the row's name.
void PrintTo(const Text& row, std::ostream* out) { *out << row.name; }

class IniTextRoundTrip : public ::testing::TestWithParam<Text> {
protected:
    TempHome home;
    // Built from home, so it must be declared after it: members are initialised in order of
    // declaration.
    const QString file = home.path() + QStringLiteral("/settings.ini");

    QByteArray Read() const {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

}  // namespace

// The files the earlier versions wrote (through Qt's settings) read back as
// written, and what the program writes now reads back there as well.
TEST_P(IniTextRoundTrip, ReadsWhatTheEarlierFormWroteAndWritesWhatItReads) {
    const QString value = GetParam().value;
    {
        // QSettings holds its changes back and writes them at the latest when it is destroyed, so
        // the block has to close before Read() looks at the file.
        QSettings earlier(file, QSettings::IniFormat);
        earlier.setValue(kSection + QStringLiteral("/Before"), QStringLiteral("x"));
        earlier.setValue(kSection + QStringLiteral("/Key"), value);
    }
    // For the Empty row a null QString equals an empty one in Qt, but an absent key would still
    // fail, since it comes back as std::nullopt.
    EXPECT_EQ(IniValue(Read(), kSection, QStringLiteral("Key")), value);

    const QByteArray written = IniWithValue(QByteArray(), kSection, QStringLiteral("Key"), value);
    EXPECT_EQ(IniValue(written, kSection, QStringLiteral("Key")), value);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(written);
    f.close();
    EXPECT_EQ(QSettings(file, QSettings::IniFormat).value(kSection + QStringLiteral("/Key")).toString(), value);
}

// The split literals matter: a hex escape takes all the hex digits after it, so \x1f joined to
// "fine" would swallow the f, and \0 followed by 7 would be one octal escape. The Nul row passes
// its length, 4 (a, NUL, 7, b), because fromUtf16 would otherwise stop at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Values, IniTextRoundTrip,
    ::testing::Values(Text{"Plain", QStringLiteral("/srv/dati")}, Text{"Empty", QString()},
                      Text{"Accents", QStringLiteral("/srv/città d´Italia €")},
                      Text{"Separators", QStringLiteral("a;b,c=d [x]")},
                      Text{"BlanksAround", QStringLiteral("  dentro  ")},
                      Text{"QuotesAndBreaks", QStringLiteral("due\nrighe \"tra virgolette\"\t\r")},
                      Text{"Backslashes", QStringLiteral("C:\\Documenti\\")},
                      Text{"At", QStringLiteral("@Invalid()")}, Text{"Controls", QString::fromUtf16(u"\x01" "1\x1f" "fine")},
                      Text{"Nul", QString::fromUtf16(u"a\0" "7b", 4)},
                      Text{"BeyondTheBasicPlane", QString::fromUtf16(u"\U0001F600 fine")}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

struct Reading {
    const char* name;
    QByteArray file;
    std::optional<QString> value;  // of "Key" in [Hydrova]
};

void PrintTo(const Reading& row, std::ostream* out) { *out << row.name; }

class IniTextReading : public ::testing::TestWithParam<Reading> {};

}  // namespace

// A file edited by hand: a value that is not UTF-8 is Latin-1; comments,
// quotes, a value going on over two lines, other sections and a repeated key
// read as the earlier form read them.
TEST_P(IniTextReading, ReadsAFileEditedByHand) {
    EXPECT_EQ(IniValue(GetParam().file, kSection, QStringLiteral("Key")), GetParam().value);
}

// In LastOneCounts the section is opened twice: the 2 under [Altro] does not count and 3 wins over
// 1. In BlanksAndComment the blanks around the value go, but the two between the words stay.
// OverTwoLines joins the lines at the backslash. In EscapedName %79 is the hex code of y, so Ke%79
// names Key.
INSTANTIATE_TEST_SUITE_P(
    Files, IniTextReading,
    ::testing::Values(
        Reading{"Latin1", "[Hydrova]\r\nKey=caff\xE8\r\n", QStringLiteral("caffè")},
        Reading{"Latin1AtTheEnd", "[Hydrova]\nKey=/srv/citt\xE0", QStringLiteral("/srv/città")},
        Reading{"Utf8", "[Hydrova]\nKey=citt\xC3\xA0\n", QStringLiteral("città")},
        Reading{"BlanksAndComment", "; nota\n[Hydrova]\n  Key =  due  parole  ; commento\n", QStringLiteral("due  parole")},
        Reading{"Quoted", "[Hydrova]\nKey=\"a;b\" \n", QStringLiteral("a;b")},
        Reading{"OverTwoLines", "[Hydrova]\r\nKey=prima \\\r\nseconda\r\n", QStringLiteral("prima seconda")},
        Reading{"CommaIsText", "[Hydrova]\nKey=/srv/Rossi, Bianchi\n", QStringLiteral("/srv/Rossi, Bianchi")},
        Reading{"LastOneCounts", "[Hydrova]\nKey=1\n[Altro]\nKey=2\n[Hydrova]\nKey=3\n", QStringLiteral("3")},
        Reading{"OtherSectionOnly", "[Altro]\nKey=2\n", std::nullopt},
        Reading{"BeforeAnySection", "Key=2\n[Hydrova]\n", std::nullopt},
        Reading{"ByteOrderMark", "\xEF\xBB\xBF[Hydrova]\nKey=1\n", QStringLiteral("1")},
        Reading{"EscapedName", "[Hydrova]\nKe%79=1\n", QStringLiteral("1")}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

struct Writing {
    const char* name;
    QByteArray before;
    std::optional<QString> value;  // written to "Key" in [Hydrova]; none: removed
    QByteArray after;
};

void PrintTo(const Writing& row, std::ostream* out) { *out << row.name; }

class IniTextWriting : public ::testing::TestWithParam<Writing> {};

}  // namespace

// A write changes the bytes of its value only, in UTF-8; the user's other
// values (Latin-1 among them), comments, order and line ends stay byte for byte.
TEST_P(IniTextWriting, ChangesOnlyTheBytesOfTheValueItWrites) {
    const Writing& w = GetParam();
    EXPECT_EQ(IniWithValue(w.before, kSection, QStringLiteral("Key"), w.value).toStdString(), w.after.toStdString());
}

// An added line takes the line end the file already uses, and a last line without one is closed
// first: A=1 in a CRLF file becomes A=1, CRLF, Key=2, CRLF. A value with a comma goes in quotes.
// Removing takes the whole line with its indent and comment, wherever the section is opened again,
// but not under [Altro].
INSTANTIATE_TEST_SUITE_P(
    Files, IniTextWriting,
    ::testing::Values(
        Writing{"NewFile", "", QStringLiteral("città"), "[Hydrova]\nKey=citt\xC3\xA0\n"},
        Writing{"ReplacedInPlace", "; mia\r\n[Hydrova]\r\nA=caff\xE8\r\nKey = vecchio ; nota\r\nB=citt\xE0\r\n",
                QStringLiteral("nuovo"), "; mia\r\n[Hydrova]\r\nA=caff\xE8\r\nKey = nuovo ; nota\r\nB=citt\xE0\r\n"},
        Writing{"ReplacedOverTwoLines", "[Hydrova]\nKey=a \\\nb\nB=1\n", QStringLiteral("c"), "[Hydrova]\nKey=c\nB=1\n"},
        Writing{"AddedAfterTheSectionsLastKey", "[Hydrova]\r\nA=caff\xE8\r\n\r\n[Altro]\r\nC=1\r\n",
                QStringLiteral("a,b"), "[Hydrova]\r\nA=caff\xE8\r\nKey=\"a,b\"\r\n\r\n[Altro]\r\nC=1\r\n"},
        Writing{"AddedAfterALastLineWithoutEnd", "[Hydrova]\r\nA=1", QStringLiteral("2"), "[Hydrova]\r\nA=1\r\nKey=2\r\n"},
        Writing{"SectionAdded", "[Altro]\nC=citt\xE0", QStringLiteral("1"), "[Altro]\nC=citt\xE0\n\n[Hydrova]\nKey=1\n"},
        Writing{"Removed", "[Hydrova]\nA=1\n  Key=2 ; via\nB=\xE8\n", std::nullopt, "[Hydrova]\nA=1\nB=\xE8\n"},
        Writing{"RemovedEverywhereInTheSection", "[Hydrova]\nKey=1\n[Altro]\nKey=2\n[Hydrova]\nKey=3\n", std::nullopt,
                "[Hydrova]\n[Altro]\nKey=2\n[Hydrova]\n"}),
    [](const auto& info) { return std::string(info.param.name); });
