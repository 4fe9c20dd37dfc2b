#include "support/GridTyping.h"
#include "support/ProgramFixture.h"

#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DbGrid.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QTest>

namespace {

// Salva's key (F3) pressed while a cell's editor is still open writes what the
// cell shows, as a click on the toolbar button would: the typed staircase is stored.
TEST(SaveKeyTest, F3WritesTheCellStillBeingTyped) {
    ProgramFixture program;
    program.Load();
    program.AddCondominioWithBuilding();
    shell::frmMain& main = program.Start();
    program.MenuItem(QStringLiteral("Anagrafiche.Palazzine"))->trigger();
    ASSERT_TRUE(main.ActiveForm());
    auto* grid = main.ActiveForm()->findChild<forms::DbGrid*>(QStringLiteral("dbgScala"));
    ASSERT_TRUE(grid);

    gridtyping::TypeKeys(*grid, grid->RowCount(), 2, QStringLiteral("B\tScala B"));
    gridtyping::Key(Qt::Key_F3);

    const auto stored = program.Db().OpenRecordset(QStringLiteral("SELECT Scala FROM Ana_Scala WHERE [Codice scala]='B'"));
    ASSERT_FALSE(stored->Eof());
    EXPECT_EQ(stored->Fields(0).Value().toString(), QStringLiteral("Scala B"));
    EXPECT_TRUE(program.dialogs.failures().isEmpty());
}

}  // namespace
