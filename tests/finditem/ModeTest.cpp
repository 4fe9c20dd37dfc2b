// The two modes of the box: which button shows, which is the default, and
// what the keys typed in the box do.

#include "TrovalistHost.h"

#include <QLabel>
#include <QTest>

namespace {

// Rows 0, 2 and 3 match "rossi", each in a different column; row 1 never does.
const Rows kRows{{"Rossi", "", ""}, {"b", "", ""}, {"c", "", "rossi"}, {"d", "rossi", ""}};

TEST(ModeTest, NeitherButtonIsTheDefaultUntilTheModeChanges) {
    TrovalistHost host(HostView::TableView, kRows);
    EXPECT_FALSE(host.continua());
    EXPECT_FALSE(host.button(0)->isDefault());
    EXPECT_FALSE(host.button(1)->isDefault());

    // The first key makes Trova the default although the mode was already Trova.
    host.type("r");
    EXPECT_FALSE(host.continua());
    EXPECT_TRUE(host.button(0)->isDefault());

    host.press();
    EXPECT_TRUE(host.continua());
    EXPECT_TRUE(host.button(1)->isDefault());
    EXPECT_FALSE(host.button(0)->isDefault());
}

TEST(ModeTest, TypedKeysReturnToTrovaOtherKeysDoNot) {
    // Keys that produce a character, control characters such as Escape included, go back to Trova;
    // cursor and modifier keys don't.
    const struct {
        Qt::Key key;
        bool staysContinua;
    } cases[] = {{Qt::Key_A, false}, {Qt::Key_Space, false}, {Qt::Key_Backspace, false},
                 {Qt::Key_Escape, false}, {Qt::Key_Left, true}, {Qt::Key_Shift, true}};
    for (const auto& c : cases) {
        // A fresh host for each key, as a key that leaves Continua would spoil the next case.
        TrovalistHost host(HostView::TreeWidget, kRows);
        host.type("rossi");
        host.press();
        ASSERT_TRUE(host.continua());
        QTest::keyClick(host.box(), c.key);
        EXPECT_EQ(host.continua(), c.staysContinua) << c.key;
        EXPECT_EQ(host.button(0)->isDefault(), !c.staysContinua) << c.key;
        EXPECT_EQ(host.button(1)->isDefault(), c.staysContinua) << c.key;
    }
}

TEST(ModeTest, EnterPressesTheVisibleButtonOnce) {
    TrovalistHost host(HostView::TableView, kRows);
    host.type("rossi");
    // Row 0 and not 2 proves a single press, since a second one would have gone on to the next
    // match.
    QTest::keyClick(host.box(), Qt::Key_Return);
    EXPECT_EQ(host.selectedRows(), QList<int>{0});
    QTest::keyClick(host.box(), Qt::Key_Enter);
    EXPECT_EQ(host.selectedRows(), QList<int>{2});
    EXPECT_TRUE(host.continua());

    host.button(1)->setFocus();
    // Row 3 is the last match, so pressing twice here would leave an end message.
    QTest::keyClick(host.button(1), Qt::Key_Return);
    EXPECT_EQ(host.selectedRows(), QList<int>{3});
    EXPECT_TRUE(host.messages.isEmpty());
}

TEST(ModeTest, SettingTheListKeepsTheModeAndTheText) {
    TrovalistHost host(HostView::TableView, kRows);
    host.type("rossi");
    host.press();
    QLabel other;
    // A label is no list; after the real one is set again, Continua goes on from selected row 0 to
    // row 2.
    host.find()->setLvw(&other);
    host.find()->setLvw(host.view());
    EXPECT_TRUE(host.continua());
    EXPECT_EQ(host.box()->text(), "rossi");
    host.press();
    EXPECT_EQ(host.selectedRows(), QList<int>{2});
}

}  // namespace
