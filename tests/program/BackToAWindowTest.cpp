#include "support/StartedProgram.h"

#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/TextBox.h"
#include "registry/frmAnaUnitaImmobiliare.h"
#include "shell/frmMain.h"

namespace {

using registry::windows::frmAnaUnitaImmobiliare;

using BackToAWindowTest = StartedProgramTest;

// The units-per-staircase editor is opened from the menus, the user goes to
// the persons window through the menus, renames the owner shown there and
// saves, then chooses the editor's menu item again: the editor, left open,
// shows the owner's new surname, not the one it read when it opened.
TEST_F(BackToAWindowTest, TheUnitsEditorShowsWhatAnotherWindowChangedMeanwhile) {

    auto* editor = user.Open<frmAnaUnitaImmobiliare>(QStringLiteral("Anagrafiche > Unità immobiliari"));
    ASSERT_TRUE(editor);
    forms::DbGrid& rows = *editor->dbgUnitaImmobiliare;
    ASSERT_GT(rows.RowCount(), 0);
    const QString owner = rows.CellText(0, frmAnaUnitaImmobiliare::ColCognome);
    ASSERT_FALSE(owner.isEmpty());

    ASSERT_TRUE(user.Menu(QStringLiteral("Anagrafiche > Proprietari/inquilini")));
    QWidget& persons = user.ActiveWindow();
    auto* surname = dynamic_cast<forms::TextBox*>(UserDriver::Field(persons, QStringLiteral("Cognome")));
    ASSERT_TRUE(surname);
    ASSERT_EQ(surname->Text(), owner);
    UserDriver::Type(surname, QStringLiteral("Bianchi"));
    ASSERT_TRUE(user.Toolbar(QStringLiteral("Salva")));
    ASSERT_EQ(program.Db()
                  .OpenRecordset(QStringLiteral("SELECT Count(*) FROM Ana_Anagrafica WHERE Cognome = 'Bianchi';"))
                  ->Fields(0)
                  .Value()
                  .toInt64(),
              1);

    ASSERT_TRUE(user.Menu(QStringLiteral("Anagrafiche > Unità immobiliari")));
    ASSERT_EQ(main.ActiveForm(), editor);
    EXPECT_EQ(rows.CellText(0, frmAnaUnitaImmobiliare::ColCognome), "Bianchi");
    EXPECT_TRUE(program.dialogs.failures().isEmpty()) << program.dialogs.failures().join('\n').toStdString();
}

}  // namespace
