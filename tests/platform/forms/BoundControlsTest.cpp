#include "platform/forms/TextBox.h"

#include "platform/StatusLine.h"
#include "platform/forms/Colors.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/Label.h"
#include "platform/forms/XArray.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

void Type(QWidget* target, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
}

}  // namespace

TEST(TextBox, KeyFiltersSeeTypedCharactersOnlySoPastedTextPasses) {
    forms::TextBox box;
    QObject::connect(&box, &forms::TextBox::KeyPress, [](int& key) {
        if (key == '.') key = ',';
        else if ((key < '0' || key > '9') && key != ',' && key != forms::kKeyBackspace) key = 0;
    });
    Type(&box, Qt::Key_1, "1");
    Type(&box, Qt::Key_Period, ".");
    Type(&box, Qt::Key_A, "a");
    Type(&box, Qt::Key_5, "5");
    EXPECT_EQ(box.Text(), "1,5");
    Type(&box, Qt::Key_Backspace, "\b");
    EXPECT_EQ(box.Text(), "1,");

    QApplication::clipboard()->setText("x7");
    box.paste();
    EXPECT_EQ(box.Text(), "1,x7");
}

TEST(TextBox, MaxLengthLimitsTheUserNotTheProgram) {
    forms::TextBox box;
    box.setMaxLength(2);
    Type(&box, Qt::Key_1, "1");
    Type(&box, Qt::Key_2, "2");
    Type(&box, Qt::Key_3, "3");
    EXPECT_EQ(box.Text(), "12");
    box.setText("100");
    EXPECT_EQ(box.Text(), "100");
    Type(&box, Qt::Key_Backspace, "\b");
    EXPECT_EQ(box.Text(), "10");
}

// A line end counts as the CR LF it is stored as: a paste fills the box to
// its length and says how many characters went in; then neither a character
// nor a line end can be typed.
TEST(TextBox, ABoxOfSeveralLinesFitsAPasteToItsLength) {
    struct : platform::StatusLine {
        void ShowStatusText(const QString& text) override { shown = text; }
        QString shown;
    } status;
    platform::Installation<platform::StatusLine> installed(platform::ProgramStatusLine::Set, &status);
    forms::MultiLineTextBox note;
    note.setMaxLength(10);
    QTest::keyClicks(&note, "ab");
    QApplication::clipboard()->setText("cd\r\nefghijkl");
    QTest::keyClick(&note, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(note.Text(), "abcd\r\nefgh");
    EXPECT_EQ(status.shown, "Testo troppo lungo: inseriti i primi 8 caratteri");
    QTest::keyClick(&note, Qt::Key_Backspace);
    QTest::keyClick(&note, Qt::Key_Return);
    EXPECT_EQ(note.Text(), "abcd\r\nefg");
    QTest::keyClicks(&note, "xy");
    EXPECT_EQ(note.Text(), "abcd\r\nefgx");
}

TEST(BoundControls, DataChangedFollowsEveryChangeButTheLoadOfARecord) {
    forms::TextBox box;
    box.LoadValue(dao::Variant(12.5));
    EXPECT_EQ(box.Text(), "12,5");
    EXPECT_FALSE(box.DataChanged());
    box.setText("13");
    EXPECT_TRUE(box.DataChanged());
    box.LoadValue(dao::Variant::Null());
    EXPECT_EQ(box.Text(), "");
    EXPECT_FALSE(box.DataChanged());

    forms::MultiLineTextBox note;
    note.LoadValue(dao::Variant("uno\r\ndue"));
    EXPECT_EQ(note.toPlainText(), "uno\ndue");
    EXPECT_EQ(note.Text(), "uno\r\ndue");

    forms::CheckBox owner;
    owner.LoadValue(dao::Variant(true));
    EXPECT_EQ(owner.Value(), 1);
    owner.setValue(0);
    EXPECT_TRUE(owner.DataChanged());
    EXPECT_EQ(owner.BoundValue(), dao::Variant(false));

    forms::Label label;
    label.LoadValue(dao::Variant(QDateTime(QDate(2001, 3, 5), QTime(10, 20, 30))));
    EXPECT_EQ(label.Caption(), "05/03/2001 10:20:30");
}

TEST(Colors, WindowsValuesAndSystemReferences) {
    EXPECT_EQ(forms::ColorFromBgr(255), QColor(255, 0, 0));
    EXPECT_EQ(forms::ColorFromBgr(0xC0FFFF), QColor(0xFF, 0xFF, 0xC0));
    EXPECT_EQ(forms::ColorFromBgr(0xC00000), QColor(0, 0, 0xC0));
    EXPECT_EQ(forms::ColorFromBgr(-2147483643), QApplication::palette().color(QPalette::Base));  // &H80000005 as stored
    EXPECT_EQ(forms::BgrFromColor(QColor(0xFF, 0xFF, 0xC0)), 0xC0FFFF);
}

TEST(GridEditing, TypingInACellMakesTheRowPendingAndRaisesChange) {
    forms::XArray array(1, 1);
    forms::DbGrid grid;
    grid.AddColumn("Nome");
    grid.setArray(&array);
    grid.show();
    int changes = 0;
    QObject::connect(&grid, &forms::DbGrid::Change, [&] { ++changes; });
    grid.setCurrentIndex(grid.model()->index(0, 0));
    Type(&grid, Qt::Key_A, "a");
    EXPECT_TRUE(grid.DataChanged());
    EXPECT_GT(changes, 0);
    ASSERT_TRUE(grid.Update());
    EXPECT_EQ(array.Value(0, 0), dao::Variant("a"));

    grid.setCurrentIndex(grid.model()->index(1, 0));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Type(&grid, Qt::Key_B, "b");
    Type(grid.findChild<QLineEdit*>(), Qt::Key_Backspace, "\b");
    ASSERT_TRUE(grid.Update());
    EXPECT_EQ(array.UpperBound(1), 0);  // nothing typed in the new row: no row added
}
