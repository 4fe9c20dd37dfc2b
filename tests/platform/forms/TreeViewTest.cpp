/*
 * Exercises the tree control with string keys: adding and finding nodes, moving among relatives,
 * images, expansion, check boxes and the width of the widest node. Most tests share a fixture of
 * five nodes, built in a fixed order because a parent must exist before its children and because
 * indexes follow the order of adding. The check box and width tests use subclasses instead, which
 * reach protected members of the view to locate a check box or to measure the nodes independently.
 */
#include "platform/forms/TreeView.h"

#include "platform/RunTimeError.h"

#include <QPixmap>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using forms::TreeView;

// Each call builds a new pixmap and so an icon with its own cache key, which lets the tests tell
// by key which image a node is showing.
QIcon Filled(Qt::GlobalColor colour) {
    QPixmap pixmap(8, 8);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

// A building with two staircases, the first with one unit, and a second building.
class TreeViewTest : public ::testing::Test {
protected:
    // An empty relative makes a root. The order gives the indexes 1 for P1, 2 for S1, 3 for S2, 4
    // for U1 and 5 for P2, which the numbering test relies on.
    void SetUp() override {
        palazzina = tree.Add({}, "P1", "Palazzina A");
        scalaA = tree.Add("P1", "S1", "Scala A");
        scalaB = tree.Add("P1", "S2", "Scala B");
        unita = tree.Add("S1", "U1", "Interno 1");
        altra = tree.Add({}, "P2", "Palazzina B");
    }

    // Returns the number of the error raised, or 0 when the node was added. In that case the node
    // stays in the tree and counts in later checks.
    long ErrorOfAdding(const QString& relative, const QString& key) {
        try {
            tree.Add(relative, key, "x");
        } catch (const platform::RunTimeError& error) {
            return error.Number();
        }
        return 0;
    }

    TreeView tree;
    // These point to nodes held by the tree, and are of no use after Clear.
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
    // Indexes start at 1 and ignore the place in the hierarchy: the unit is third from the top
    // when everything is expanded, but was added fourth.
    EXPECT_EQ(tree.NodeAt(4), unita);
    EXPECT_EQ(tree.Index(*altra), 5);
    EXPECT_EQ(tree.NodeAt(6), nullptr);
    EXPECT_EQ(TreeView::Key(*unita), "U1");
    EXPECT_EQ(unita->text(0), "Interno 1");
}

TEST_F(TreeViewTest, ADuplicateKeyOrAnUnknownParentRaisesTheEnginesErrorAndAddsNothing) {
    // S1 already exists below P1, and is refused as a root too: a key must be unique in the whole
    // tree, not just among siblings.
    EXPECT_EQ(ErrorOfAdding({}, "S1"), forms::treeerr::KeyNotUnique);
    EXPECT_EQ(ErrorOfAdding("S9", "U2"), forms::treeerr::ElementNotFound);
    EXPECT_EQ(tree.Count(), 5);
    EXPECT_EQ(tree.topLevelItemCount(), 2);
    EXPECT_EQ(tree.Node("U2"), nullptr);

    // Clearing also forgets the keys, so S1 can be added again without an error.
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
    // Roots count as siblings of one another, so P1 and P2 are reached from each other just as the
    // staircases are. Stepping past either end gives null, while first and last sibling give the
    // node itself when it is alone.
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
    // The names stand for the normal, the expanded and the selected image, in that order. An empty
    // name means that the node has no image for that state.
    TreeView::SetImages(*unita, {"Dati", "Dati con maschera", "Selezionata"});
    TreeView::SetImages(*scalaB, {"Dati", {}, {}});
    // QIcon has no equality operator, so icons are compared by cache key.
    auto shown = [](QTreeWidgetItem* node) { return node->icon(0).cacheKey(); };

    EXPECT_EQ(shown(unita), closed.cacheKey());
    TreeView::SetExpanded(*unita, true);
    EXPECT_TRUE(TreeView::Expanded(*unita));
    EXPECT_EQ(shown(unita), open.cacheKey()) << "a leaf shows its expanded image once marked";
    // The unit is now both marked expanded and selected, and the selected image wins.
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
    // A leaf has nothing to open, so its mark is its own. It stays true through expandAll and the
    // collapse of the staircase above it, while the staircase's flag turns false with the view.
    TreeView::SetExpanded(*unita, true);
    tree.expandAll();
    tree.collapseItem(scalaA);
    EXPECT_EQ((QList<bool>{TreeView::Expanded(*palazzina), TreeView::Expanded(*scalaA), TreeView::Expanded(*unita)}),
              (QList<bool>{true, false, true}));
}

// Exposes where the view draws a node's check box.
class ClickableTree : public TreeView {
public:
    // Prepares the same style option the view would use for the node and asks the style where the
    // check indicator goes. Without the HasCheckIndicator feature the style would reserve no room
    // for it. The result is in viewport coordinates, so clicks must be sent to the viewport.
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
    // The click below depends on real item positions, so the window must be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));

    // Both nodes are ticked from code, one through the tree's own call and one through Qt's, and
    // neither raises the event. They start the next step ticked, so the user's click and key press
    // each untick one.
    TreeView::SetChecked(*first, true);
    second->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(raised.isEmpty());

    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.CheckBoxCentre(first));
    EXPECT_FALSE(TreeView::Checked(*first));
    // The space key acts on the current item, hence the move to the second node first.
    tree.setCurrentItem(second);
    QTest::keyClick(&tree, Qt::Key_Space);
    EXPECT_FALSE(TreeView::Checked(*second));
    EXPECT_EQ(raised, (QList<QTreeWidgetItem*>{first, second}));
}


// The widest node as the tree gives it, and as laying out every node's text gives it.
class MeasuredTree : public TreeView {
public:
    // Takes the slow way as the reference: every node gets its size hint from the delegate, plus
    // one indentation per level. A meter below a staircase below a reading has two ancestors, so
    // with decorated roots it is shifted by three indentations. The frame on both sides and the
    // vertical scroll bar are added once at the end.
    int EveryNodeLaidOut() {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        int widest = 0;
        // The star matches any text and the recursive flag goes down through all levels, so this
        // lists the whole tree.
        for (QTreeWidgetItem* node : findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive)) {
            int depth = rootIsDecorated() ? 1 : 0;
            for (const QTreeWidgetItem* above = node->parent(); above; above = above->parent()) ++depth;
            const QModelIndex index = indexFromItem(node);
            widest = std::max(widest, depth * indentation() + itemDelegateForIndex(index)->sizeHint(option, index).width());
        }
        return widest + 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    }
};

// Thousands of readings, staircases and meters, as a report's selection tree
// holds them, with the widest node in each case somewhere else: a bold node,
// a node without a check box among ticked ones, a node with an icon, a deep
// leaf, a text of wide letters as long as narrow ones.
TEST(TreeViewWidth, TheWidestNodeIsTheWidestOfEveryNodeLaidOut) {
    // Each case changes the finished tree in one way that could make a shortcut in the measuring
    // miss the widest node. The expected width is not written down, since it depends on font and
    // style; both methods must simply agree.
    const struct {
        const char* what;
        std::function<void(MeasuredTree&)> widen;
    } cases[] = {
        {"nothing stands out", [](MeasuredTree&) {}},
        {"wide letters", [](MeasuredTree& tree) { tree.Add("L1", "W", QStringLiteral("WWWWWWWWWWWWWWWWWWWW")); }},
        {"a deep leaf", [](MeasuredTree& tree) { tree.Add("L1S3M7", "D", QStringLiteral("Unità 9999 - int. 9999 - matr. X")); }},
        {"a bold node",
         [](MeasuredTree& tree) {
             // Starts from the tree's own font and doubles its size, so that this node differs
             // from its neighbours in height and weight as well as in text.
             QFont bold = tree.font();
             bold.setBold(true);
             bold.setPointSize(bold.pointSize() * 2);
             tree.Node("L2S1M3")->setFont(0, bold);
         }},
        {"a node without a check box",
         [](MeasuredTree& tree) { tree.Node("L2")->setData(0, Qt::CheckStateRole, QVariant()); }},
        {"an icon", [](MeasuredTree& tree) { tree.Node("L2S5M299")->setIcon(0, Filled(Qt::red)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new tree for each case keeps one widening from affecting the next.
        MeasuredTree tree;
        tree.SetCheckboxes(true);
        for (int r = 1; r <= 2; ++r) {
            // Keys are built by appending to the parent's, such as L1, L1S3 and L1S3M7, which is
            // how the cases find their nodes. There are 2 readings, 10 staircases and 3000 meters,
            // 3012 nodes in all.
            const QString reading = QStringLiteral("L%1").arg(r);
            tree.Add({}, reading, QStringLiteral("30/06/2024 - Giugno - ACEA (n. %1)").arg(r), true);
            for (int s = 1; s <= 5; ++s) {
                const QString staircase = reading + QStringLiteral("S%1").arg(s);
                tree.Add(reading, staircase, QStringLiteral("Palazzina A - Scala %1").arg(s), true);
                for (int m = 1; m <= 300; ++m)
                    tree.Add(staircase, staircase + QStringLiteral("M%1").arg(m),
                             QStringLiteral("Unità %1 - int. %2 - matr. %3").arg(m).arg(m % 17).arg(m * 7), true);
            }
        }
        // Runs after the filling because the cases look up nodes by key or add below existing
        // ones.
        c.widen(tree);
        tree.expandAll();
        EXPECT_EQ(tree.WidestNode(), tree.EveryNodeLaidOut());
    }
}

}  // namespace
