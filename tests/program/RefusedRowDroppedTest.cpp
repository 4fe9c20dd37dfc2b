#include "support/DatabaseRows.h"
#include "support/ProgramFixture.h"

#include "platform/forms/DbGrid.h"
#include "shell/frmMain.h"
#include "support/GridTyping.h"

namespace {

// The seeded condominium, whose general meter serves both its staircases.
class RefusedRowDroppedTest : public ::testing::Test, public ProgramFixture {
protected:
    RefusedRowDroppedTest() {
        SeedCondominium();
        Start();
        dialogs.clear();
    }
};

// A staircase row that Salva refused, dropped with Esc, leaves the window
// with nothing to save: the next command asks nothing and writes nothing.
TEST_F(RefusedRowDroppedTest, AfterEscTheWindowHoldsNoChange) {
    UserDriver user(Main(), dialogs);
    ASSERT_TRUE(user.Menu(QStringLiteral("Acqua > Misuratore generale")));
    forms::DbGrid* grid = UserDriver::Grid(user.ActiveWindow(), QStringLiteral("dbgMisuratoreScala"));
    ASSERT_TRUE(grid);
    const QStringList before = EveryRow(Db());
    const int row = grid->RowCount();
    ASSERT_TRUE(UserDriver::TypeInCell(*grid, row, QStringLiteral("Scala"), QStringLiteral("ZZ")));
    gridtyping::Key(Qt::Key_Return);
    dialogs.answer(dialogs::Answer::Ok);
    UserDriver::Key(Qt::Key_F3);
    ASSERT_EQ(dialogs.messages(), QStringList{QStringLiteral("La voce digitata nell'elenco SCALA non esiste")});
    ASSERT_TRUE(UserDriver::ClickCell(*grid, row, QStringLiteral("Scala")));
    UserDriver::Key(Qt::Key_Escape);
    ASSERT_FALSE(grid->DataChanged()) << "Esc drops the row";
    dialogs.clear();

    UserDriver::Key(Qt::Key_F2);

    EXPECT_EQ(dialogs.messages(), QStringList());
    EXPECT_EQ(RowsChanged(before, EveryRow(Db())), QString());
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
}

}  // namespace
