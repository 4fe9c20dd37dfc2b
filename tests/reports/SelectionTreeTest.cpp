/*
 * Checks how the selection tree of a report window is filled, ticked and queried. The tree shows
 * readings, their staircases and the meters below them; a criteria combo narrows it to one reading
 * or, with "(tutti)", shows them all. Loading sets the combo and the tree together, under a shared
 * flag that makes clicks on the combo do nothing meanwhile. Ticks are then looked up by node key
 * or counted, over all nodes or over the leaves alone.
 */
#include "ReportFixture.h"

#include "data/DefaultDatabase.h"
#include "data/ui/ShellHelpers.h"
#include "platform/forms/TreeView.h"
#include "reports/SelectionTree.h"
#include "reports/frmHydRptRipartizione.h"

#include <QComboBox>
#include <gtest/gtest.h>

using namespace reports;

namespace {

class SelectionTreeTest : public ::testing::Test {
protected:
    ReportMain main;
    ReportData data;
    ScriptedDialogs dialogs;
    // Members are built in the order they are declared, so the database exists before the readings
    // are added, and the readings before the window. The quotes in the second description make
    // sure that a criterion containing them still filters properly.
    QString first = data.addReading(QStringLiteral("2024-01-31 00:00:00"), QStringLiteral("Gennaio"));
    QString second = data.addReading(QStringLiteral("2024-06-30 00:00:00"), QStringLiteral("Giugno \"estate\""));
    frmHydRptRipartizione window{frmHydRptRipartizioneState{true, false}};

    void SetUp() override {
        main.idCondominio = data.condominio;
        data::Tvw_ReplaceParameter(QStringLiteral("20"));
    }
    QStringList comboItems() const {
        QStringList items;
        for (int index = 0; index < window.cmbCriteri->count(); ++index) items << window.cmbCriteri->itemText(index);
        return items;
    }
    QStringList roots() const {
        QStringList texts;
        for (int index = 0; index < window.tvwRpt->topLevelItemCount(); ++index)
            texts << window.tvwRpt->topLevelItem(index)->text(0);
        return texts;
    }
    // An empty tree counts as not ticked, so a load that found nothing cannot pass for a fully
    // ticked one.
    bool allTicked() const {
        for (int index = 1; index <= window.tvwRpt->Count(); ++index)
            if (!forms::TreeView::Checked(*window.tvwRpt->NodeAt(index))) return false;
        return window.tvwRpt->Count() > 0;
    }
};

// Of the four flags, the second chooses the last criterion, the third adds "(tutti)" at the top
// and the fourth asks for unticked nodes. Two readings give two criteria with the last at index 1;
// "(tutti)" makes them three and moves the last to index 2.
TEST_F(SelectionTreeTest, TheThreeFlagSetsOfTheWindows) {
    // Apportionment: the criteria alone, the last one chosen, ticked.
    Tvw_Load(window, true, true, false, false);
    ASSERT_EQ(comboItems().size(), 2);
    EXPECT_FALSE(comboItems().contains(QStringLiteral("(tutti)")));
    EXPECT_EQ(window.cmbCriteri->currentIndex(), 1);
    EXPECT_EQ(roots(), QStringList{window.cmbCriteri->currentText()}) << "the quoted criterion filters right";
    EXPECT_TRUE(allTicked());

    // Reading sheet: "(tutti)" and the criteria, the last chosen.
    Tvw_Load(window, true, true, true, false);
    EXPECT_EQ(comboItems().size(), 3);
    EXPECT_EQ(comboItems().first(), QStringLiteral("(tutti)"));
    EXPECT_EQ(window.cmbCriteri->currentIndex(), 2);

    // Selection: "(tutti)" chosen and every node ticked, although asked unticked.
    Tvw_Load(window, true, false, true, true);
    EXPECT_EQ(window.cmbCriteri->currentText(), QStringLiteral("(tutti)"));
    EXPECT_EQ(roots().size(), 2);
    EXPECT_TRUE(allTicked());
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_FALSE(flagRptLoading());
}

TEST_F(SelectionTreeTest, TicksGoDownOnlyAndInnerTicksAreNoLeaf) {
    Tvw_Load(window, true, false, true, false);
    forms::TreeView& tree = *window.tvwRpt;
    QTreeWidgetItem* reading = tree.topLevelItem(0);
    QTreeWidgetItem* scala = reading->child(0);
    forms::TreeView::SetChecked(*scala, false);
    // Passes the staircase's own state on to its meters. The reading above keeps its tick, so a
    // ticked parent does not mean that everything below it is ticked.
    Tvw_CheckChildren(tree, scala);
    EXPECT_FALSE(forms::TreeView::Checked(*scala->child(0)));
    EXPECT_TRUE(forms::TreeView::Checked(*reading)) << "nothing changes upwards";

    // Clears the meters only, leaving readings and the other staircase ticked. The tree then has
    // ticks but no ticked leaf, and only the leaves-only query, with true, may say that nothing is
    // selected.
    for (int index = 1; index <= tree.Count(); ++index)
        if (tree.NodeAt(index)->childCount() == 0) forms::TreeView::SetChecked(*tree.NodeAt(index), false);
    EXPECT_TRUE(Tvw_IsChecked(tree, false));
    EXPECT_FALSE(Tvw_IsChecked(tree, true));
    EXPECT_EQ(Tvw_GetCheckedCount(tree, true), 0);
}

TEST_F(SelectionTreeTest, TickLookUpTellsMissingFromUnticked) {
    // The last reading alone is loaded, with its nodes unticked, so a key of the first reading has
    // no node at all.
    Tvw_Load(window, true, true, false, true);
    // A leaf's key is itself a filter condition, built from the reading and the meter; the look-up
    // matches this text, so spacing and order count.
    const QString leaf = QStringLiteral("[Id Lettura] = %1 AND [Id Misuratore] = %2").arg(second, data.misuratori[0]);
    const QString other = QStringLiteral("[Id Lettura] = %1 AND [Id Misuratore] = %2").arg(first, data.misuratori[0]);
    EXPECT_EQ(Tvw_Tick(*window.tvwRpt, leaf), Tick::Unticked);
    EXPECT_EQ(Tvw_Tick(*window.tvwRpt, other), Tick::Missing) << "the other reading is filtered out";
    forms::TreeView::SetChecked(*window.tvwRpt->Node(leaf), true);
    EXPECT_EQ(Tvw_Tick(*window.tvwRpt, leaf), Tick::Ticked);
}

TEST_F(SelectionTreeTest, ABadLevelGivesOneBoxWithItsContextAndTheRestLoads) {
    dao::Database& dbu = data::PerInstallationDatabase();
    // Copies the tree's definition under id 99 with its level numbers doubled: levels 1 and 2
    // become 2 and 4, leaving 3 free for a broken level between two good ones.
    dbu.Execute(QStringLiteral("INSERT INTO [TreeView (Node)] ([Id TreeView], [Node], [Progr], [RecordSource], [SetCombo]) "
                               "SELECT 99, [Node] * 2, [Progr], [RecordSource], [SetCombo] FROM [TreeView (Node)] "
                               "WHERE [Id TreeView] = 20;"));
    dbu.Execute(QStringLiteral("INSERT INTO [TreeView (Node)] ([Id TreeView], [Node], [Progr], [RecordSource]) "
                               "VALUES (99, 3, 1, 'SELECT Chiave FROM [Tabella inesistente];');"));
    window.IdTreeView = QStringLiteral("99");
    dialogs.answer(dialogs::Answer::Abort);
    Tvw_Load(window, true, true, true, false);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("'Tvw_LoadNode'"))) << dialogs.messages()[0].toStdString();
    // One reading, two staircases and two meters in each make 7 nodes: the failing level adds none
    // and does not stop the others.
    EXPECT_EQ(window.tvwRpt->Count(), 1 + 2 + 4) << "the reading, its staircases and meters";
}

TEST_F(SelectionTreeTest, ACriteriaClickWhileATreeLoadsDoesNothing) {
    Tvw_Load(window, true, true, false, false);
    const int nodes = window.tvwRpt->Count();
    flagRptLoading() = true;
    // Changing the index from code does not emit activated, so the user's click is imitated by
    // emitting it. While the flag is up the combo moves to the first criterion but the tree keeps
    // the second; the same signal with the flag down reloads it.
    window.cmbCriteri->setCurrentIndex(0);
    emit window.cmbCriteri->activated(0);
    flagRptLoading() = false;
    EXPECT_EQ(window.tvwRpt->Count(), nodes);
    EXPECT_EQ(roots(), QStringList{window.cmbCriteri->itemText(1)});
    emit window.cmbCriteri->activated(0);
    EXPECT_EQ(roots(), QStringList{window.cmbCriteri->itemText(0)});
}

}  // namespace
