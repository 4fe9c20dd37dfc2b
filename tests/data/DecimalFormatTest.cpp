/*
 * Checks that GetDecimalFormat derives a number format from the values of a record set's field, by
 * filling a new table for each call.
 */
#include "data/DecimalFormat.h"

#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The values are SQL literals, so NULL can be passed as text. The cursor is put on the last record
// first, to prove that the scan returns it there.
QString FormatOf(const QStringList& values, int maxDecimals) {
    QTemporaryDir dir;
    auto connection = dao::Connection::Open(dir.filePath("t.mdb"), true);
    connection->exec("CREATE TABLE [T] ([Id] INTEGER PRIMARY KEY AUTOINCREMENT, [Valore] DOUBLE);");
    dao::Database db(connection);
    for (const QString& value : values) db.Execute("INSERT INTO [T] ([Valore]) VALUES (" + value + ")");
    auto rs = db.OpenRecordset("SELECT * FROM [T] ORDER BY [Id]");
    if (rs->RecordCount() > 0) rs->MoveLast();
    const int before = rs->RecordCount() > 0 ? rs->AbsolutePosition() : -1;
    const QString format = data::GetDecimalFormat(*rs, "Valore", maxDecimals);
    EXPECT_EQ(rs->RecordCount() > 0 ? rs->AbsolutePosition() : -1, before);
    return format;
}

}  // namespace

TEST(GetDecimalFormat, TheMostDecimalsUpToTheLimit) {
    // Decimals are counted after rounding to the limit: 0.999 at two decimals is 1.00, which needs
    // none, so the format is empty.
    EXPECT_EQ(FormatOf({"1.5", "2.25"}, 4), "0.00");
    EXPECT_EQ(FormatOf({"1", "2", "NULL"}, 4), "");
    EXPECT_EQ(FormatOf({"0.999"}, 2), "");
    EXPECT_EQ(FormatOf({"0.123456", "3.5"}, 4), "0.0000");
    EXPECT_EQ(FormatOf({}, 4), "");
}
