#include "support/BuildingWindow.h"

#include "data/ui/DataEvents.h"
#include "data/ui/RecordCommands.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/BoundControl.h"
#include "platform/forms/DbGrid.h"
#include "registry/frmAnaPalazzina.h"
#include "shell/frmMain.h"

#include <QTest>
#include <QTreeWidget>

namespace {

using dialogs::Answer;

// The building window with its name changed and not saved; the tree window
// opened from its menu, the building's node selected and Albero > Richiama
// maschera dati: the save question, answered Annulla, leaves the building
// window where it stands with the name as typed and no error box. The find is
// given up: going back to the tree and to the window asks nothing more. A
// staircase row typed afterwards is stored with the building by Salva.
class TreeFindCancelledTest : public ::testing::Test, protected BuildingWindow {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(OpenBuildingWindow()); }

    // The first field of every row the query reads, as text.
    QStringList Rows(const QString& sql) const {
        QStringList rows;
        for (auto rs = program.Db().OpenRecordset(sql); !rs->Eof(); rs->MoveNext())
            rows << rs->Fields(0).Value().toString();
        return rows;
    }
};

TEST_F(TreeFindCancelledTest, AnnullaKeepsTheWindowAsTypedAndWhatIsTypedNextIsSaved) {
    UserDriver::Type(dynamic_cast<QWidget*>(name), QStringLiteral("Palazzina Nord"));
    ASSERT_TRUE(user->Menu(QStringLiteral("Anagrafiche > Vista ad albero per... > Condominio")));
    QWidget& tree = user->ActiveWindow();
    auto* nodes = tree.findChild<QTreeWidget*>();
    ASSERT_TRUE(nodes);
    const QList<QTreeWidgetItem*> building =
        nodes->findItems(QStringLiteral("Palazzina A"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(building.isEmpty());
    QTest::mouseClick(nodes->viewport(), Qt::LeftButton, Qt::NoModifier,
                      nodes->visualItemRect(building.front()).center());

    program.dialogs.answer(Answer::Cancel);
    ASSERT_TRUE(user->Menu(QStringLiteral("Albero > Richiama maschera dati")));
    EXPECT_EQ(program.dialogs.messages(), QStringList{data::kSavePrompt});
    ASSERT_EQ(main->ActiveForm(), window);
    EXPECT_EQ(forms::TextOf(name->BoundValue()), QStringLiteral("Palazzina Nord"));
    EXPECT_TRUE(name->DataChanged());

    ASSERT_TRUE(user->Window(tree.windowTitle()));
    ASSERT_TRUE(user->Window(window->Caption()));
    EXPECT_EQ(program.dialogs.messages(), QStringList{data::kSavePrompt}) << "the find was given up";

    forms::DbGrid& staircases = *window->dbgScala;
    ASSERT_TRUE(
        UserDriver::TypeInCell(staircases, staircases.RowCount(), QStringLiteral("Codice"), QStringLiteral("D")));
    UserDriver::Keys(QStringLiteral("\tScala D"));
    UserDriver::Key(Qt::Key_F3);

    EXPECT_EQ(main->StatusMessage(), window->Caption() + data::kUpdated);
    EXPECT_EQ(Rows(QStringLiteral("SELECT [Palazzina] FROM [Ana_Palazzina];")), QStringList{"Palazzina Nord"});
    EXPECT_EQ(Rows(QStringLiteral("SELECT [Codice scala] & '|' & [Scala] FROM [Ana_Scala];")),
              QStringList{"D|Scala D"});
    EXPECT_EQ(staircases.RowCount(), 1);
    EXPECT_EQ(program.dialogs.messages(), QStringList{data::kSavePrompt});
    EXPECT_TRUE(program.dialogs.failures().isEmpty()) << program.dialogs.failures().join('\n').toStdString();
}

}  // namespace
