/*
 * Tests how text becomes numbers and settings: lengths with units, properties written by name, and
 * the column formats and bodies of tables. Lengths all end up in twips, whether they arrive
 * through a property, a setter or a column width. Most tests run through a table of cases, and the
 * refusals are checked by error number as well as by the fact that something was thrown.
 */
#include "platform/printer/Document.h"
#include "platform/printer/Error.h"
#include "platform/printer/TableFormat.h"

#include <gtest/gtest.h>

using namespace printer;

TEST(Measure, ReadsUnitsWithOrWithoutBlank) {
    // A bare number is already in twips, so 567 stays 567. An inch has 1440 and a point 20, which
    // makes 240 of 12 pt. Comma and dot both serve as the decimal sign, and blanks around the text
    // are ignored.
    const struct {
        const char* text;
        double twips;
    } cases[] = {
        {"0.5cm", 0.5 * kTwipsPerCm}, {"0.2 cm", 0.2 * kTwipsPerCm}, {"5cm", 5 * kTwipsPerCm},
        {"5 cm", 5 * kTwipsPerCm},    {"1 mm", kTwipsPerCm / 10},     {"2mm", kTwipsPerCm / 5},
        {"1in", 1440},                {"12 pt", 240},                 {"567", 567},
        {" 0 cm ", 0},                {"1,5 cm", 1.5 * kTwipsPerCm},  {"-1 cm", -kTwipsPerCm},
    };
    for (const auto& c : cases) EXPECT_NEAR(ParseMeasure(QString::fromUtf8(c.text)), c.twips, 1e-9) << c.text;
}

TEST(Measure, RefusesWhatIsNotAMeasure) {
    for (const char* bad : {"", "cm", "abc", "1 km", "1 cm x"}) {
        try {
            ParseMeasure(QString::fromUtf8(bad));
            // Reached only when no error was raised, which is itself a failure.
            ADD_FAILURE() << bad;
        } catch (const Error& e) {
            EXPECT_EQ(e.Number(), InvalidValue) << bad;
        }
    }
}

TEST(Settings, EveryPropertyReadsBackWhatWasWritten) {
    Document d;
    // What is read may differ in type from what was written: "0.5 mm" comes back as a number of
    // twips, and a font size given in double precision comes back as a float. The cases share one
    // document, so a later case for the same name replaces the earlier value.
    const struct {
        const char* name;
        QVariant written;
        QVariant read;
    } cases[] = {
        {"FontName", "Times New Roman", "Times New Roman"},
        {"FontSize", 13.5, 13.5f},
        {"FontSize", 16.8, 16.8f},  // single precision, as the reports expect
        {"FontBold", true, true},
        {"fontitalic", true, true},  // names ignore case
        {"TableBorder", 10, 10},
        {"PageBorder", 9, 9},
        {"PenStyle", 6, 6},
        {"PenWidth", "0.5 mm", 0.5 * kTwipsPerCm / 10},
        {"PenWidth", 0, 0.0},
        {"MarginLeft", "0.8 cm", 0.8 * kTwipsPerCm},
        {"MarginBottom", "0 cm", 0.0},
        {"SpaceBefore", "0.2 cm", 0.2 * kTwipsPerCm},
        {"IndentFirst", -37.5, -37.5},      // a style parks FontSizePerc here
        {"IndentLeft", 16777215, 16777215.0},  // ... and a colour here
        {"PaperSize", 8, 8},
        {"Orientation", 1, 1},
        {"HdrColor", 0x8080FF, 0x8080FF},
        {"Header", "a|b|c", "a|b|c"},
        {"ExportFormat", 4, 4},
    };
    for (const auto& c : cases) {
        d.WriteProperty(QString::fromUtf8(c.name), c.written);
        const QVariant got = d.ReadProperty(QString::fromUtf8(c.name));
        // Converted lengths may differ in the last digits and get a tolerance. The rest, floats
        // included, must match in value exactly.
        if (c.read.typeId() == QMetaType::Double) EXPECT_NEAR(got.toDouble(), c.read.toDouble(), 1e-9) << c.name;
        else EXPECT_EQ(got, c.read) << c.name;
    }
    d.setMarginTop("1.5 cm");
    EXPECT_NEAR(d.MarginTop(), 1.5 * kTwipsPerCm, 1e-9);
    d.setFontSize(float(9 * 1.2));
    EXPECT_FLOAT_EQ(d.FontSize(), 10.8f);
}

TEST(Settings, RefusesValuesOutOfRangeAndUnknownNames) {
    Document d;
    // Several values lie just past the limit: a table border of 10, a page border of 9 and a pen
    // style of 6 are accepted in the test above. The border of 2.5 is refused, not rounded. An
    // unknown name has its own error, apart from that for a bad value.
    const struct {
        const char* name;
        QVariant value;
        int error;
    } cases[] = {
        {"TableBorder", 11, InvalidValue}, {"TableBorder", -1, InvalidValue}, {"PageBorder", 10, InvalidValue},
        {"PenStyle", 7, InvalidValue},     {"PaperSize", 3, InvalidValue},    {"Orientation", 2, InvalidValue},
        {"TableBorder", 2.5, InvalidValue}, {"FontSize", "big", InvalidValue}, {"MarginLeft", "1 km", InvalidValue},
        {"NoSuchThing", 1, InvalidCall},
    };
    for (const auto& c : cases) {
        try {
            d.WriteProperty(QString::fromUtf8(c.name), c.value);
            ADD_FAILURE() << c.name << " " << c.value.toString().toStdString();
        } catch (const Error& e) {
            EXPECT_EQ(e.Number(), c.error) << c.name;
        }
    }
    // Three writes to this border were refused, and the default of 7 survived them.
    EXPECT_EQ(d.TableBorder(), 7) << "a refused value leaves the setting as it was";
}

TEST(TableFormat, ParsesAlignmentFlagsAndWidths) {
    // The sign in front gives the alignment: < is 0, ^ is 1 and > is 2. A plus adds vertical
    // centring and a tilde turns wrapping off.
    const ColumnSet cols = ParseFormat(QStringLiteral("<1.3 cm|^+3cm|>~1.2 cm|2 cm"));
    ASSERT_EQ(cols->size(), 4u);
    EXPECT_EQ((*cols)[0].align, 0);
    EXPECT_EQ((*cols)[1].align, 1);
    EXPECT_TRUE((*cols)[1].middle);
    EXPECT_EQ((*cols)[2].align, 2);
    EXPECT_TRUE((*cols)[2].noWrap);
    EXPECT_FALSE((*cols)[2].middle);
    // Without a sign the column is aligned like one marked <.
    EXPECT_EQ((*cols)[3].align, 0);
    EXPECT_NEAR((*cols)[0].width, 1.3 * kTwipsPerCm, 1e-9);
    EXPECT_DOUBLE_EQ(ParseFormat(QStringLiteral("<+5cm"))->front().width, ParseFormat(QStringLiteral("<+5 cm"))->front().width);
    // One unreadable width refuses the whole format, even though the first column is valid.
    EXPECT_THROW(ParseFormat(QStringLiteral("<1 cm|>wide")), Error);
}

TEST(TableFormat, SplitsBodiesIntoRowsAndCells) {
    // Semicolons end rows and bars separate cells. A closing semicolon adds no empty row, even
    // with a blank after it, yet a blank after a bar is a cell of its own. A lone bar makes two
    // empty cells, an empty body makes no rows, and a line break stays inside its cell.
    const struct {
        const char* body;
        std::vector<QStringList> rows;
    } cases[] = {
        {"a|b|1;c|d|2; ", {{"a", "b", "1"}, {"c", "d", "2"}}},
        {"a|b;", {{"a", "b"}}},
        {"only", {{"only"}}},
        {"x| ", {{"x", " "}}},
        {"|", {{"", ""}}},
        {"", {}},
        {"a\r\nb|c;", {{"a\r\nb", "c"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitBody(QString::fromUtf8(c.body)), c.rows) << c.body;
}
