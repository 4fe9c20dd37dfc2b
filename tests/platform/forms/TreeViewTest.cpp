#include "platform/forms/TreeView.h"

#include "platform/RunTimeError.h"

#include <QPixmap>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using forms::TreeView;

QIcon Filled(Qt::GlobalColor colour) {
    QPixmap pixmap(8, 8);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

// A building with two staircases, the first with one unit, and a second building.
class TreeViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        palazzina = tree.Add({}, "P1", "Palazzina A");
        scalaA = tree.Add("P1", "S1", "Scala A");
        scalaB = tree.Add("P1", "S2", "Scala B");
        unita = tree.Add("S1", "U1", "Interno 1");
        altra = tree.Add({}, "P2", "Palazzina B");
    }

    long ErrorOfAdding(const QString& relative, const QString& key) {
        try {
            tree.Add(relative, key, "x");
        } catch (const platform::RunTimeError& error) {
            return error.Number();
        }
        return 0;
    }

    TreeView tree;
    QTreeWidgetItem* palazzina;
    QTreeWidgetItem* scalaA;
    QTreeWidgetItem* scalaB;
    QTreeWidgetItem* unita;
    QTreeWidgetItem* altra;
};

TEST_F(TreeViewTest, NodesAreFoundByKeyAndNumberedInTheOrderOfAdding) {
    EXPECT_EQ(tree.Node("S2"), scalaB);
    EXPECT_EQ(tree.Node("nessuno"), nullptr);
    EXPECT_EQ(tree.Count(), 5);
    EXPECT_EQ(tree.NodeAt(4), unita);
    EXPECT_EQ(tree.Index(*altra), 5);
    EXPECT_EQ(tree.NodeAt(6), nullptr);
    EXPECT_EQ(TreeView::Key(*unita), "U1");
    EXPECT_EQ(unita->text(0), "Interno 1");
}

TEST_F(TreeViewTest, ADuplicateKeyOrAnUnknownParentRaisesTheEnginesErrorAndAddsNothing) {
    EXPECT_EQ(ErrorOfAdding({}, "S1"), forms::treeerr::KeyNotUnique);
    EXPECT_EQ(ErrorOfAdding("S9", "U2"), forms::treeerr::ElementNotFound);
    EXPECT_EQ(tree.Count(), 5);
    EXPECT_EQ(tree.topLevelItemCount(), 2);
    EXPECT_EQ(tree.Node("U2"), nullptr);

    tree.Clear();
    EXPECT_EQ(tree.Count(), 0);
    EXPECT_EQ(ErrorOfAdding({}, "S1"), 0);
}

TEST_F(TreeViewTest, NavigationAmongRelatives) {
    struct Case {
        const char* name;
        QTreeWidgetItem* found;
        QTreeWidgetItem* expected;
    };
    const Case cases[] = {
        {"parent of a child", TreeView::Parent(*scalaB), palazzina},
        {"parent of a root", TreeView::Parent(*altra), nullptr},
        {"first child", TreeView::Child(*palazzina), scalaA},
        {"child of a leaf", TreeView::Child(*unita), nullptr},
        {"next child", TreeView::Next(*scalaA), scalaB},
        {"next after the last child", TreeView::Next(*scalaB), nullptr},
        {"previous child", TreeView::Previous(*scalaB), scalaA},
        {"previous of the first", TreeView::Previous(*scalaA), nullptr},
        {"first sibling", TreeView::FirstSibling(*scalaB), scalaA},
        {"last sibling", TreeView::LastSibling(*scalaA), scalaB},
        {"next root", TreeView::Next(*palazzina), altra},
        {"first root", TreeView::FirstSibling(*altra), palazzina},
        {"last root", TreeView::LastSibling(*palazzina), altra},
        {"only child", TreeView::LastSibling(*unita), unita},
    };
    for (const Case& c : cases) EXPECT_EQ(c.found, c.expected) << c.name;
}

TEST_F(TreeViewTest, TheShownImageFollowsTheExpandedMarkAndTheSelection) {
    const QIcon closed = Filled(Qt::red), open = Filled(Qt::green), selected = Filled(Qt::blue);
    tree.AddImage("Dati", closed);
    tree.AddImage("Dati con maschera", open);
    tree.AddImage("Selezionata", selected);
    TreeView::SetImages(*unita, {"Dati", "Dati con maschera", "Selezionata"});
    TreeView::SetImages(*scalaB, {"Dati", {}, {}});
    auto shown = [](QTreeWidgetItem* node) { return node->icon(0).cacheKey(); };

    EXPECT_EQ(shown(unita), closed.cacheKey());
    TreeView::SetExpanded(*unita, true);
    EXPECT_TRUE(TreeView::Expanded(*unita));
    EXPECT_EQ(shown(unita), open.cacheKey()) << "a leaf shows its expanded image once marked";
    tree.SetSelectedItem(unita);
    EXPECT_EQ(tree.SelectedItem(), unita);
    EXPECT_EQ(shown(unita), selected.cacheKey());

    TreeView::SetExpanded(*scalaB, true);
    EXPECT_EQ(shown(scalaB), closed.cacheKey()) << "no expanded image: the image";
}

TEST_F(TreeViewTest, TheExpandedFlagFollowsTheViewHoweverItChanged) {
    tree.expandItem(palazzina);
    EXPECT_TRUE(TreeView::Expanded(*palazzina));
    tree.collapseAll();
    EXPECT_FALSE(TreeView::Expanded(*palazzina));
    TreeView::SetExpanded(*unita, true);
    tree.expandAll();
    tree.collapseItem(scalaA);
    EXPECT_EQ((QList<bool>{TreeView::Expanded(*palazzina), TreeView::Expanded(*scalaA), TreeView::Expanded(*unita)}),
              (QList<bool>{true, false, true}));
}

// Exposes where the view draws a node's check box.
class ClickableTree : public TreeView {
public:
    QPoint CheckBoxCentre(QTreeWidgetItem* node) {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.rect = visualItemRect(node);
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        return style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, this).center();
    }
};

TEST(TreeViewChecks, OnlyTheUsersClickOrKeyRaisesTheCheckEvent) {
    ClickableTree tree;
    tree.SetCheckboxes(true);
    QTreeWidgetItem* first = tree.Add({}, "A", "Lettura 1");
    QTreeWidgetItem* second = tree.Add({}, "B", "Lettura 2");
    QList<QTreeWidgetItem*> raised;
    QObject::connect(&tree, &TreeView::NodeCheck, [&](QTreeWidgetItem* node) { raised.append(node); });
    tree.resize(300, 200);
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));

    TreeView::SetChecked(*first, true);
    second->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(raised.isEmpty());

    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.CheckBoxCentre(first));
    EXPECT_FALSE(TreeView::Checked(*first));
    tree.setCurrentItem(second);
    QTest::keyClick(&tree, Qt::Key_Space);
    EXPECT_FALSE(TreeView::Checked(*second));
    EXPECT_EQ(raised, (QList<QTreeWidgetItem*>{first, second}));
}

}  // namespace
