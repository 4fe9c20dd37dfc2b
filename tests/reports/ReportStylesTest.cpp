/*
 * Checks that the look of a report window survives being saved to and loaded from a style file. A
 * style is written by one window and read back by another that shares only its caption, since the
 * caption names the file. Loading also has to tell a missing file, which gives false and no
 * message, from an unreadable one, which gives false and an error box.
 */
#include "support/ScriptedDialogs.h"
#include "support/WindowDoubles.h"

#include "platform/printer/Preview.h"
#include "reports/ReportStyles.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace reports;

namespace {

class ReportStylesTest : public ::testing::Test {
protected:
    ScriptedDialogs dialogs;
    // The styles folder outlives a test, so it is emptied first; otherwise a file left by an
    // earlier run could satisfy the existence checks or break the missing-file case.
    void SetUp() override { QDir(StylesFolder()).removeRecursively(); }
};

TEST_F(ReportStylesTest, EachCaptionHasItsFileAndTheFiveValuesComeBackWithIndentsZero) {
    {
        // The saving windows live in their own scope, so what the reopened window shows can only
        // have come from the file.
        ReportDouble ripartizione;
        ripartizione.setCaption(QStringLiteral("Ripartizione"));
        printer::Document& doc = ripartizione.vspRpt()->document();
        ripartizione.FontSizePerc = 25;
        doc.setHdrColor(0x0000FF);
        doc.setBackColor(0xEEEEEE);
        doc.setPaperSize(8);
        doc.setOrientation(1);
        doc.setFontName(QStringLiteral("Liberation Sans"));
        ASSERT_TRUE(StyleSave(ripartizione));
        ReportDouble bollette;
        bollette.setCaption(QStringLiteral("Bollette di ripartizione"));
        ASSERT_TRUE(StyleSave(bollette));
    }
    EXPECT_TRUE(QFile::exists(StylesFolder() + QStringLiteral("/Ripartizione")));
    EXPECT_TRUE(QFile::exists(StylesFolder() + QStringLiteral("/Bollette di ripartizione")));

    ReportDouble reopened;
        reopened.setCaption(QStringLiteral("Ripartizione"));
    ASSERT_TRUE(StyleLoad(reopened));
    const printer::Document& doc = reopened.vspRpt()->document();
    EXPECT_DOUBLE_EQ(reopened.FontSizePerc, 25);
    EXPECT_EQ(doc.HdrColor(), 0x0000FF);
    EXPECT_EQ(doc.BackColor(), 0xEEEEEE);
    EXPECT_EQ(doc.PaperSize(), 8);
    EXPECT_EQ(doc.Orientation(), 1);
    EXPECT_EQ(doc.FontName(), QStringLiteral("Liberation Sans"));
    // Loading must also leave the indents and paragraph spacing at zero, or the text printed next
    // would be shifted.
    for (double parked : {doc.IndentFirst(), doc.IndentLeft(), doc.IndentRight(), doc.SpaceBefore(), doc.SpaceAfter()})
        EXPECT_EQ(parked, 0);
}

TEST_F(ReportStylesTest, MissingFileIsSilentAndADamagedOneIsReported) {
    ReportDouble window;
        window.setCaption(QStringLiteral("Ripartizione"));
    EXPECT_FALSE(StyleLoad(window));
    EXPECT_TRUE(dialogs.shown().empty());

    ASSERT_TRUE(QDir().mkpath(StylesFolder()));
    QFile damaged(StyleFile(QStringLiteral("Ripartizione")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("{not a style");
    damaged.close();
    // The answer is queued before the call because the box opens and closes inside StyleLoad.
    dialogs.answer(dialogs::Answer::Abort);
    EXPECT_FALSE(StyleLoad(window));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("'StyleLoad'"))) << dialogs.messages()[0].toStdString();
}

}  // namespace
