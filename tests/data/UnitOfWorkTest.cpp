#include "data/UnitOfWork.h"

#include "TempDatabase.h"
#include "data/frmDatabase.h"
#include "platform/dao/Recordset.h"
#include "support/ScriptedDialogs.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

using dialogs::Answer;

namespace {

// The program's main database: notes, the last of which is no number.
class UnitOfWorkTest : public ::testing::Test {
protected:
    UnitOfWorkTest() { data::DatabaseForm().Db = notes.shared(); }
    ~UnitOfWorkTest() override { data::DatabaseForm().Db.reset(); }

    qint64 Count(const QString& sql) { return notes.db().OpenRecordset(sql)->Fields(0).Value().toInt64(); }

    TempHome home;
    ScriptedDialogs dialogs;
    TempDatabase notes{QStringLiteral(
        "CREATE TABLE [Nota] ([Id] INTEGER PRIMARY KEY, [Testo] TEXT);"
        "WITH RECURSIVE k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k WHERE n < 3000) "
        "INSERT INTO [Nota] ([Testo]) SELECT n FROM k;"
        "INSERT INTO [Nota] ([Testo]) VALUES ('tremila e uno');")};
};

}  // namespace

// The unit begins while a record set is still being read, and the reading it
// has to finish first fails: the begin fails, as a failure of the unit. It is
// shown once under the unit's name, and Riprova begins it again and writes it.
TEST_F(UnitOfWorkTest, ABeginThatFailsIsAFailureOfTheUnitThatRiprovaRunsAgain) {
    auto numbers = notes.db().OpenRecordset(QStringLiteral("SELECT * FROM [Nota] WHERE CLng([Testo]) > 0;"));
    dialogs.answer(Answer::Retry);
    int runs = 0;
    const data::UnitResult result = data::RunUnit({QStringLiteral("Prova"), [&] {
                                                       ++runs;
                                                       notes.db().Execute(
                                                           QStringLiteral("INSERT INTO [Nota] ([Testo]) VALUES ('nuova');"));
                                                       return true;
                                                   }});

    EXPECT_EQ(result.end, data::UnitEnd::Written);
    EXPECT_EQ(runs, 1);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().front().contains(QStringLiteral("Nel modulo 'Prova'")))
        << dialogs.messages().front().toStdString();
    EXPECT_EQ(Count(QStringLiteral("SELECT Count(*) FROM [Nota] WHERE [Testo] = 'nuova';")), 1);
    EXPECT_EQ(notes.db().connection().transactionDepth(), 0);
}
