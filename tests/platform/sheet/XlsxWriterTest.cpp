/*
 * Builds small workbooks in memory, writes them with WriteXlsx and reads the files back with
 * ReadXlsx to check cells, styles and column widths, and provokes the error for a folder that
 * cannot be made. Set takes row and column counted from 0, while the reader names cells the
 * spreadsheet way, so Set(1, 2) comes back as C2.
 */
#include "platform/sheet/XlsxWriter.h"
#include "support/XlsxReadBack.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(XlsxWriter, CellsReadBackWithTheirTypeAndStyle) {
    QTemporaryDir dir;
    sheet::Workbook book;
    sheet::Sheet& first = book.AddSheet("Foglio1");
    first.Set(0, 1, QStringLiteral("Codice"), sheet::Bold);
    first.Set(1, 1, QStringLiteral("007"));
    first.Set(1, 2, 12.5);
    first.Set(1, 3, QDateTime(QDate(2001, 3, 5), QTime(0, 0)));
    first.Set(1, 4, true);
    first.Set(1, 5, QStringLiteral("Unità \"à\""));
    // An empty value leaves no cell behind: this one would be C3, which is expected to be absent
    // below.
    first.Set(2, 2, sheet::Value());
    book.AddSheet("Foglio2").Set(0, 0, -1.0);
    // The folder sub does not exist yet, so WriteXlsx has to create it.
    const QString path = dir.filePath("sub/book.xlsx");
    sheet::WriteXlsx(book, path);

    const QList<ReadSheet> sheets = ReadXlsx(path);
    ASSERT_EQ(sheets.size(), 2);
    EXPECT_EQ(sheets[0].name, "Foglio1");
    EXPECT_EQ(sheets[1].name, "Foglio2");
    const auto& cells = sheets[0].cells;
    ExpectCells(sheets[0], {
        {"B1", "text", "Codice", true},
        {"B2", "text", "007", false},
        {"C2", "number", 12.5, false},
        {"D2", "date", "2001-03-05T00:00:00", false},
        {"E2", "bool", true, false},
        {"F2", "text", "Unità \"à\"", false},
    });
    EXPECT_EQ(cells["D2"].format, "dd/mm/yyyy");
    EXPECT_FALSE(cells.contains("A1"));
    EXPECT_FALSE(cells.contains("C3"));
}

// A column narrower than its values opens as "###" (dates) or cut headings.
TEST(XlsxWriter, ColumnsAreWideEnoughForTheirLongestValue) {
    QTemporaryDir dir;
    sheet::Workbook book;
    sheet::Sheet& first = book.AddSheet("Foglio1");
    first.Set(0, 1, QStringLiteral("Id"));
    first.Set(0, 2, QStringLiteral("Data di inizio"), sheet::Bold);
    first.Set(1, 2, QDateTime(QDate(2001, 3, 5), QTime(10, 30)));
    first.Set(0, 3, QStringLiteral("Note"));
    first.Set(1, 3, QString(200, u'x'));
    first.Set(1, 4, 1234567.891);
    const QString path = dir.filePath("book.xlsx");
    sheet::WriteXlsx(book, path);

    const QList<ReadSheet> sheets = ReadXlsx(path);
    ASSERT_EQ(sheets.size(), 1);
    const auto& widths = sheets[0].widths;
    EXPECT_FALSE(widths.contains("A"));
    EXPECT_FALSE(widths.contains("B"));
    // The heading has 14 characters; the bound of 19 asks for the room of the date and time below
    // it.
    EXPECT_GE(widths.value("C"), 19);
    // The 200 characters do not get their full width: it is capped, somewhere from 60 to 70.
    EXPECT_GE(widths.value("D"), 60);
    EXPECT_LE(widths.value("D"), 70);
    EXPECT_GE(widths.value("E"), 11);
}

TEST(XlsxWriter, AFolderThatCannotBeMadeIsAFileAccessError) {
    QTemporaryDir dir;
    // A plain file stands where a folder is needed, so making the folder fails whatever rights the
    // user has.
    QFile blocker(dir.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    sheet::Workbook book;
    book.AddSheet("Foglio1");
    try {
        sheet::WriteXlsx(book, dir.filePath("file/inside/book.xlsx"));
        FAIL() << "written";
    } catch (const sheet::SheetError& error) {
        EXPECT_EQ(error.Number(), sheet::kFileAccessError);
    }
}

}  // namespace
