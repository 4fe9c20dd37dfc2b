// Which row a press of the box selects, and what it reports when none.

#include "TrovalistHost.h"

#include <QHeaderView>
#include <QTableView>
#include <QTreeWidget>

namespace {

const QString kMiss = "Impossibile trovare il testo cercato";
const QString kEnd = "Fine ricerca";

using SearchTest = HostTest;
// Runs each TEST_P below once on the tree and once on the table, so both views must give the same
// results.
INSTANTIATE_TEST_SUITE_P(Hosts, SearchTest, testing::Values(HostView::TreeWidget, HostView::TableView),
                         hostViewName);

TEST_P(SearchTest, EmptyListReportsTheMissAndSelectsTheTypedText) {
    TrovalistHost host(GetParam(), {});
    host.type("abc");
    host.press();

    // Stops the test unless there is exactly one message, because the next lines index it.
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages[0].text, kMiss);
    EXPECT_EQ(host.messages[0].title, "Trova");
    EXPECT_EQ(host.messages[0].icon, QMessageBox::Information);
    EXPECT_EQ(host.messages[0].buttons, QMessageBox::Ok);
    EXPECT_TRUE(host.box()->hasFocus());
    // The whole text is left selected, so that the next key typed replaces it.
    EXPECT_EQ(host.box()->selectionStart(), 0);
    EXPECT_EQ(host.box()->selectedText(), "abc");
    // A miss doesn't switch the mode; only a hit leads to Continua.
    EXPECT_FALSE(host.continua());
}

TEST_P(SearchTest, FindsTheTextInAnyColumnIgnoringCase) {
    const Rows rows{{"Bianchi", "via Roma", ""}, {"Verdi", "rossi srl", ""}, {"Neri", "", "Città alta"}};
    const struct {
        QString search;
        int row;
    } cases[] = {{"ROSSI", 1}, {"CITTÀ", 2}, {"verdi", 1}, {"roma", 0}};
    // The cases cover a match inside a longer text ("roma" in "via Roma"), one in the second
    // column, and case folding of an accented letter (À and à).
    for (const auto& c : cases) {
        TrovalistHost host(GetParam(), rows);
        host.type(c.search);
        host.press();
        EXPECT_EQ(host.selectedRows(), QList<int>{c.row}) << c.search.toStdString();
        EXPECT_TRUE(host.continua());
        EXPECT_TRUE(host.messages.isEmpty());
    }
}

TEST_P(SearchTest, ContinuaSelectsTheNextMatchAndEndsWithoutWrapping) {
    TrovalistHost host(GetParam(), {{"x", "", ""}, {"Rossi", "", ""}, {"y", "", ""}, {"z", "", "ROSSI"}, {"w", "", ""}});
    host.type("rossi");
    host.press();
    EXPECT_EQ(host.selectedRows(), QList<int>{1});
    host.press();
    EXPECT_EQ(host.selectedRows(), QList<int>{3});
    // Row 4 has no match, so the search reports its end and leaves both row 3 and the Continua
    // mode as they were.
    host.press();
    EXPECT_EQ(texts(host.messages), QStringList{kEnd});
    EXPECT_EQ(host.selectedRows(), QList<int>{3});
    EXPECT_TRUE(host.continua());
}

TEST_P(SearchTest, AfterAHitOnTheLastRowTypingStartsAgainFromTheTop) {
    TrovalistHost host(GetParam(), {{"Rossa", "", ""}, {"b", "", ""}, {"c", "Rossi", ""}});
    host.type("rossi");
    host.press();
    EXPECT_EQ(host.selectedRows(), QList<int>{2});
    // Row 2 is the last row, so there is nothing left to search; each press reports the end again
    // instead of wrapping round.
    host.press();
    host.press();
    EXPECT_EQ(texts(host.messages), (QStringList{kEnd, kEnd}));
    EXPECT_EQ(host.selectedRows(), QList<int>{2});

    // Clearing the box sends no key. It is the typing that follows that returns the mode to Trova.
    host.box()->clear();
    host.type("ross");
    EXPECT_FALSE(host.continua());
    // Trova ignores the selected row 2 and searches from the top, where "ross" is found in
    // "Rossa".
    host.press();
    EXPECT_EQ(host.selectedRows(), QList<int>{0});
}

TEST_P(SearchTest, ContinuaResumesAfterARowChosenByHand) {
    TrovalistHost host(GetParam(), {{"a1", "", ""}, {"a2", "", ""}, {"b", "", ""}, {"c", "", ""}, {"a5", "", ""}});
    host.type("a");
    host.press();
    // The next match after row 0 would have been a2 in row 1; with row 2 chosen, the search
    // resumes at row 3 and finds a5 in row 4.
    host.clickRow(2);
    EXPECT_EQ(host.selectedRows(), QList<int>{2});
    host.press();
    EXPECT_EQ(host.selectedRows(), QList<int>{4});
}

TEST_P(SearchTest, ContinuaWithNoSelectedRowStartsFromTheFirstRow) {
    const Rows rows{{"a1", "", ""}, {"b", "", ""}, {"a3", "", ""}};
    TrovalistHost host(GetParam(), rows);
    host.type("a");
    host.press();
    host.press();
    EXPECT_EQ(host.selectedRows(), QList<int>{2});

    // Refilling drops the selection but not the mode, so this press is still a Continua, now with
    // no row to resume from.
    host.fill(rows);
    ASSERT_TRUE(host.selectedRows().isEmpty());
    host.press();
    EXPECT_EQ(host.selectedRows(), QList<int>{0});
    EXPECT_TRUE(host.messages.isEmpty());
}

TEST_P(SearchTest, EmptySearchTextSelectsTheFirstRowWithAnyText) {
    // Empty cells don't match even an empty search text: row 0 is passed over, and row 1 is found
    // by its "z".
    TrovalistHost host(GetParam(), {{"", "", ""}, {"", "", "z"}, {"a", "", ""}});
    host.press();
    EXPECT_EQ(host.selectedRows(), QList<int>{1});
    host.press();
    EXPECT_EQ(host.selectedRows(), QList<int>{2});
}

TEST_P(SearchTest, HiddenColumnsAreSearchedHiddenRowsAreNot) {
    TrovalistHost host(GetParam(), {{"a", "", "key"}, {"b", "", ""}, {"c", "", "KEY"}});
    if (auto* tree = qobject_cast<QTreeView*>(host.view())) {
        tree->setColumnHidden(2, true);
        // Row 0 holds "key" too, so landing on row 2 shows both rules at once: the hidden row is
        // skipped and the hidden column is read.
        tree->setRowHidden(0, {}, true);
    } else {
        auto* table = static_cast<QTableView*>(host.view());
        table->setColumnHidden(2, true);
        table->setRowHidden(0, true);
    }
    host.type("key");
    host.press();
    EXPECT_EQ(host.selectedRows(), QList<int>{2});
}

TEST_P(SearchTest, AViewThatHidesItsSelectionGetsTheFocusOnAHit) {
    for (const bool hides : {true, false}) {
        TrovalistHost host(GetParam(), {{"a", "b", "c"}});
        host.view()->setProperty("HideSelection", hides);
        host.type("b");
        // The focus starts in the box and click() doesn't move it, so where it ends is decided by
        // the search alone.
        host.box()->setFocus();
        host.press();
        EXPECT_EQ(host.selectedRows(), QList<int>{0});
        EXPECT_EQ(host.view()->hasFocus(), hides);
        EXPECT_EQ(host.box()->hasFocus(), !hides);
    }
}

TEST(SearchOrderTest, RowsAreSearchedInTheOrderShown) {
    TrovalistHost host(HostView::TableView, {{"a1", "", ""}, {"b", "", ""}, {"a3", "", ""}});
    // The rows now appear as 2, 0, 1. The first hit is therefore a3 and the next a1, while
    // selectedRows still gives model rows.
    static_cast<QTableView*>(host.view())->verticalHeader()->moveSection(2, 0);
    host.type("a");
    host.press();
    EXPECT_EQ(host.selectedRows(), QList<int>{2});
    host.press();
    EXPECT_EQ(host.selectedRows(), QList<int>{0});
    host.press();
    EXPECT_EQ(texts(host.messages), QStringList{kEnd});
}

TEST(SearchTreeTest, ATreeIsAcceptedButNeverYieldsAHit) {
    TrovalistHost host(HostView::TreeWidget, {{"Rossi", "", ""}});
    auto* tree = static_cast<QTreeWidget*>(host.view());
    host.type("rossi");
    host.press();
    // A flat tree is searched like a table; the checks that follow concern one with a child item.
    ASSERT_TRUE(host.continua());

    auto* node = new QTreeWidgetItem(QStringList{"Rossi"});
    node->addChild(new QTreeWidgetItem(QStringList{"Rossi figlio"}));
    tree->addTopLevelItem(node);
    // The new item in row 1 has the text itself, yet once an item has children the tree gives no
    // hit, so Continua reports the end.
    host.press();
    EXPECT_EQ(texts(host.messages), QStringList{kEnd});

    // The typed blank is only there to return to Trova; setText then restores the search text
    // without a key event, and the same search now reports a miss.
    host.type(" ");
    host.box()->setText("rossi");
    host.press();
    EXPECT_EQ(texts(host.messages), (QStringList{kEnd, kMiss}));
    EXPECT_FALSE(host.continua());
}

TEST(SearchNoListTest, WithoutASearchableListTheButtonsDoNothing) {
    TrovalistHost host(HostView::TableView, {{"a", "", ""}});
    QObject plain;
    auto* gone = new QTableView;
    // The cases are null, an object that is no view, a header, which Qt derives from its item
    // views, and a view deleted while it is still set.
    const std::function<void()> settings[] = {
        [&] { host.find()->setLvw(nullptr); },
        [&] { host.find()->setLvw(&plain); },
        [&] { host.find()->setLvw(static_cast<QTableView*>(host.view())->horizontalHeader()); },
        [&] {
            host.find()->setLvw(gone);
            delete gone;
        },
    };
    // Row 0 of the host's own view would match, so an empty selection shows that the former list
    // is no longer searched.
    host.type("a");
    for (const auto& set : settings) {
        set();
        host.press();
        EXPECT_FALSE(host.continua());
        EXPECT_TRUE(host.selectedRows().isEmpty());
        EXPECT_TRUE(host.messages.isEmpty());
    }
}

}  // namespace
