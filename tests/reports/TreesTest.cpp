/*
 * Loads selection trees 20, 25 and 30 over a database with two readings and checks the node keys,
 * which are SQL conditions. Each test goes through load, which hands the tree id to the window and
 * fills its tree, then checks the shape of the keys with expectForms and looks up the expected
 * leaves by key. For trees 25 and 30 the root keys are also put into a query and run, so a key
 * with the right shape but the wrong column or value fails too.
 */
#include "ReportFixture.h"

#include "data/DefaultDatabase.h"
#include "data/ui/ShellHelpers.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/TreeView.h"
#include "reports/SelectionTree.h"
#include "reports/frmHydRptRipartizione.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace reports;

namespace {

// The shipped trees loaded with "(tutti)" for a condominium with two readings
// of its general meter, both with stored amounts.
class TreesTest : public ::testing::Test {
protected:
    ReportMain main;
    ReportData data;
    ScriptedDialogs dialogs;
    // Filled by calls on data, so it must stay declared after it: members are built in declaration
    // order. The ids stand in date order, and the tree 20 test relies on readings[1] being the
    // later one.
    QStringList readings{data.addReading(QStringLiteral("2023-12-31 00:00:00"), QStringLiteral("Dicembre")),
                         data.addReading(QStringLiteral("2024-06-30 00:00:00"), QString())};
    frmHydRptRipartizione window{frmHydRptRipartizioneState{true, false}};

    void SetUp() override {
        main.idCondominio = data.condominio;
        // The yearly query of the tree 25 test inner-joins Hyd_Ripartizione, so a reading without
        // amounts there would give its year no row.
        for (const QString& reading : readings) data.addAmounts(reading);
    }
    forms::TreeView& load(const char* id) {
        window.IdTreeView = QString::fromLatin1(id);
        // Works on the window's own IdTreeView, so the id has to be assigned before this call and
        // the load has to come after it.
        data::Tvw_ReplaceParameter(window.IdTreeView);
        Tvw_Load(window, true, false, true, false);
        // A box shown during the load counts as a failure. It is EXPECT because ASSERT needs a
        // function returning void, and this one returns the tree.
        EXPECT_TRUE(dialogs.shown().empty());
        return *window.tvwRpt;
    }
    // Every root has the root form and every node without children the leaf form.
    static void expectForms(const forms::TreeView& tree, const QString& root, const QString& leaf) {
        // Both patterns are anchored to match the whole key. In tree 20 the root form is the
        // beginning of the leaf form, so without the end anchor a leaf key would pass as a root.
        const QRegularExpression rootForm(QStringLiteral("^") + root + QStringLiteral("$"));
        const QRegularExpression leafForm(QStringLiteral("^") + leaf + QStringLiteral("$"));
        // An empty tree would skip the loop and pass without a single check.
        ASSERT_GT(tree.Count(), 0);
        // NodeAt counts from 1, unlike topLevelItem, which counts from 0.
        for (int index = 1; index <= tree.Count(); ++index) {
            const QTreeWidgetItem& node = *tree.NodeAt(index);
            const QString key = forms::TreeView::Key(node);
            // The two checks are independent: a root without children must satisfy both forms,
            // which fails when they differ, so a root that lost its leaves is caught. Nodes
            // between root and leaf are not checked.
            if (!node.parent()) {
                EXPECT_TRUE(rootForm.match(key).hasMatch()) << key.toStdString();
            }
            if (node.childCount() == 0) {
                EXPECT_TRUE(leafForm.match(key).hasMatch()) << "childless: " << key.toStdString();
            }
        }
    }
    // Counts by stepping to Eof, so an empty result gives 0.
    static int rows(const QString& sql) {
        auto set = data::MainDatabase().OpenRecordset(sql, dao::dbOpenSnapshot);
        int count = 0;
        for (; !set->Eof(); set->MoveNext()) ++count;
        return count;
    }
};

TEST_F(TreesTest, Tree20HasALeafForEveryUnitMeterOfEveryReading) {
    const forms::TreeView& tree = load("20");
    expectForms(tree, QStringLiteral("\\[Id Lettura\\] = \\d+"),
                QStringLiteral("\\[Id Lettura\\] = \\d+ AND \\[Id Misuratore\\] = \\d+"));
    EXPECT_EQ(Tvw_GetRootCount(tree), 2);
    EXPECT_EQ(forms::TreeView::Key(*tree.topLevelItem(1)), QStringLiteral("[Id Lettura] = ") + readings[1])
        << "in date order, the latest last";
    // One reading was given a text and the other a null string; their labels must still differ.
    EXPECT_NE(tree.topLevelItem(0)->text(0), tree.topLevelItem(1)->text(0));
    for (const QString& reading : readings)
        for (const QString& meter : data.misuratori)
            EXPECT_TRUE(tree.Node(QStringLiteral("[Id Lettura] = %1 AND [Id Misuratore] = %2").arg(reading, meter)))
                << reading.toStdString() << " " << meter.toStdString();
}

TEST_F(TreesTest, Tree25KeysRunInTheYearlyQueryAndEveryStaircaseHasItsLeaf) {
    const forms::TreeView& tree = load("25");
    // The key joins a year and a meter. With one general meter read in 2023 and in 2024, that
    // makes two roots.
    const QString root = QStringLiteral("Year\\(\\[Data\\]\\) = \\d+ AND \\[Hyd_Misuratore generale\\]\\.\\[Id Misuratore generale\\] = \\d+");
    expectForms(tree, root, root + QStringLiteral(" AND \\[Id Scala\\] = \\d+"));
    ASSERT_EQ(Tvw_GetRootCount(tree), 2) << "one root per year";
    // %1 takes the condominium and %2 the root key. The key can stand in HAVING because both the
    // year and the meter id are grouped columns.
    const QString yearly = QStringLiteral(
        "SELECT [Hyd_Misuratore generale].[Id Condominio], Year([Data]) AS Anno, [Hyd_Misuratore generale].[Id Misuratore generale], "
        "Ana_Fornitore.Fornitore, [Hyd_Misuratore generale].[Numero utente], [Hyd_Misuratore generale].Matricola, Hyd_Ambiente.Ambiente "
        "FROM Ana_Fornitore INNER JOIN ((Hyd_Fornitore INNER JOIN (Hyd_Ambiente RIGHT JOIN ([Hyd_Misuratore generale] INNER JOIN "
        "Hyd_Lettura ON [Hyd_Misuratore generale].[Id Misuratore generale] = Hyd_Lettura.[Id Misuratore generale]) ON "
        "Hyd_Ambiente.[Id Ambiente] = [Hyd_Misuratore generale].[Id Ambiente]) ON Hyd_Fornitore.[Id Fornitore] = "
        "[Hyd_Misuratore generale].[Id Fornitore]) INNER JOIN Hyd_Ripartizione ON Hyd_Lettura.[Id Lettura] = "
        "Hyd_Ripartizione.[Id Lettura]) ON Ana_Fornitore.[Id Fornitore] = Hyd_Fornitore.[Id Fornitore] "
        "GROUP BY [Hyd_Misuratore generale].[Id Condominio], Year([Data]), [Hyd_Misuratore generale].[Id Misuratore generale], "
        "Ana_Fornitore.Fornitore, [Hyd_Misuratore generale].[Numero utente], [Hyd_Misuratore generale].Matricola, Hyd_Ambiente.Ambiente "
        "HAVING [Hyd_Misuratore generale].[Id Condominio] Like %1 AND %2 ORDER BY Year([Data]), Ana_Fornitore.Fornitore;");
    for (int index = 0; index < Tvw_GetRootCount(tree); ++index) {
        const QString key = forms::TreeView::Key(*tree.topLevelItem(index));
        // The key fixes both year and meter, so one group must remain: 0 rows would mean that it
        // matches nothing, 2 that it does not single out its root.
        EXPECT_EQ(rows(yearly.arg(data.condominio, key)), 1) << key.toStdString();
        for (const QString& scala : data.scale) EXPECT_TRUE(tree.Node(key + QStringLiteral(" AND [Id Scala] = ") + scala));
    }
}

TEST_F(TreesTest, Tree30KeysRunInTheSelectionQueryAndEveryReadingWithAmountsHasItsLeaf) {
    const forms::TreeView& tree = load("30");
    // Unlike in trees 20 and 25, a leaf key here does not repeat its root's condition; it names
    // the reading alone.
    expectForms(tree, QStringLiteral("\\[Hyd_Misuratore generale\\]\\.\\[Id Misuratore generale\\] = \\d+"),
                QStringLiteral("\\[Hyd_Lettura\\]\\.\\[Id Lettura\\] = \\d+"));
    // Readings are not joined, so the meter gives one row however many it has. The right join
    // keeps a meter that has no Hyd_Ambiente row.
    const QString selected = QStringLiteral(
        "SELECT [Hyd_Misuratore generale].[Id Condominio], [Hyd_Misuratore generale].[Id Misuratore generale], Ana_Fornitore.Fornitore, "
        "[Hyd_Misuratore generale].[Numero utente], [Hyd_Misuratore generale].Matricola, Hyd_Ambiente.Ambiente "
        "FROM Ana_Fornitore INNER JOIN (Hyd_Fornitore INNER JOIN (Hyd_Ambiente RIGHT JOIN [Hyd_Misuratore generale] ON "
        "Hyd_Ambiente.[Id Ambiente] = [Hyd_Misuratore generale].[Id Ambiente]) ON Hyd_Fornitore.[Id Fornitore] = "
        "[Hyd_Misuratore generale].[Id Fornitore]) ON Ana_Fornitore.[Id Fornitore] = Hyd_Fornitore.[Id Fornitore] "
        "WHERE [Hyd_Misuratore generale].[Id Condominio] Like %1 AND %2;");
    ASSERT_EQ(Tvw_GetRootCount(tree), 1);
    const QString key = forms::TreeView::Key(*tree.topLevelItem(0));
    EXPECT_EQ(rows(selected.arg(data.condominio, key)), 1);
    for (const QString& reading : readings) EXPECT_TRUE(tree.Node(QStringLiteral("[Hyd_Lettura].[Id Lettura] = ") + reading));
}

}  // namespace
