#include "support/SeededOnAFailingDisk.h"
#include "support/UserDriver.h"
#include "support/WriteLockHolder.h"

#include "platform/forms/Colors.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/GridColumn.h"
#include "shell/frmMain.h"

namespace {

using dialogs::Answer;

class UncheckedThenWrittenTest : public SeededOnAFailingDisk {
protected:
    UncheckedThenWrittenTest() : SeededOnAFailingDisk({}) {}
};

// Anagrafiche > Palazzine: a staircase renamed in the building's grid and
// left while another program holds the database exclusively: the duplicate
// check of its code cannot read, says so and marks the code red. Once the
// lock is gone, the row left again passes its checks and is stored: its code
// is no longer red and status panel 1 no longer says the check failed.
TEST_F(UncheckedThenWrittenTest, ARowThatPassesItsChecksTakesTheEarlierMarkAway) {
    const QString unchecked = QStringLiteral(" Impossibile verificare se il valore nel campo CODICE SCALA esiste già");
    UserDriver user(Main(), dialogs);
    ASSERT_TRUE(user.Menu(QStringLiteral("Anagrafiche > Palazzine")));
    forms::DbGrid* grid = UserDriver::Grid(user.ActiveWindow(), QStringLiteral("dbgScala"));
    ASSERT_TRUE(grid);
    const forms::GridColumn& code = *grid->Columns(QStringLiteral("Codice"));
    const QColor red = forms::ColorFromBgr(forms::kColorRed);
    ASSERT_TRUE(UserDriver::TypeInCell(*grid, 0, QStringLiteral("Scala"), QStringLiteral("Scala Bis")));

    WriteLockHolder lock;
    ASSERT_TRUE(lock.HoldExclusive(MainDatabaseFile()));
    dialogs.answer(Answer::Ok);
    ASSERT_TRUE(UserDriver::ClickCell(*grid, 1, QStringLiteral("Scala")));
    ASSERT_EQ(dialogs.messages(), QStringList{unchecked});
    ASSERT_EQ(code.MarkBackColor(0), red);
    ASSERT_EQ(Main().StatusMessage(), unchecked);

    lock.Release();
    dialogs.clear();
    ASSERT_TRUE(UserDriver::ClickCell(*grid, 1, QStringLiteral("Scala")));
    EXPECT_EQ(dialogs.messages(), QStringList());
    EXPECT_EQ(Count("SELECT Count(*) FROM Ana_Scala WHERE Scala = 'Scala Bis';"), 1);
    EXPECT_FALSE(grid->DataChanged());
    EXPECT_NE(code.MarkBackColor(0), red);
    EXPECT_NE(Main().StatusMessage(), unchecked);
}

}  // namespace
