#include "ShellFixture.h"

#include "shell/Commands.h"
#include "shell/frmMenu.h"
#include "support/AdminWindow.h"
#include "support/UserDriver.h"

#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

namespace {

// How the user closes the active child window: its close button, or Ctrl+F4
// typed while one of its fields has the focus or while none has it yet.
enum class CloseBy { CloseButton, CtrlF4InAField, CtrlF4WithNoFieldFocused };

const char* NameOf(CloseBy by) {
    switch (by) {
    case CloseBy::CloseButton: return "CloseButton";
    case CloseBy::CtrlF4InAField: return "CtrlF4InAField";
    case CloseBy::CtrlF4WithNoFieldFocused: break;
    }
    return "CtrlF4WithNoFieldFocused";
}
void PrintTo(CloseBy by, std::ostream* out) { *out << NameOf(by); }

// The main window as the user meets it after the start: the main-menu panel
// open, then two data windows over the administrators, the second active.
class ClosingAChild : public ShellTest, public ::testing::WithParamInterface<CloseBy> {
protected:
    void SetUp() override {
        LoadMain();
        shell::InstallCommands(*main);
        main->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        Db().Execute("INSERT INTO [Ana_Amministratore] ([Amministratore], [Cognome]) VALUES ('Amm 01', 'Rossi')");
        shell::ShowMainMenuPanel(*main);
        first = Open();
        second = Open();
    }

    TestWindow* Open() {
        auto* window = new TestWindow;
        main->ShowChild(*window);
        return window;
    }

    // The window on top of the client area.
    QWidget* Topmost() const {
        const QList<QMdiSubWindow*> stack = main->mdiArea()->subWindowList(QMdiArea::StackingOrder);
        return stack.isEmpty() ? nullptr : stack.last()->widget();
    }

    void Close(QWidget& window) {
        if (GetParam() == CloseBy::CloseButton) {
            ASSERT_TRUE(UserDriver::ClickCloseBox(window));
        } else {
            if (GetParam() == CloseBy::CtrlF4WithNoFieldFocused) window.parentWidget()->setFocus();
            ASSERT_TRUE(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QPointer<TestWindow> first;
    QPointer<TestWindow> second;
};

// The window below the closed one comes back, with its Record menu and its
// toolbar, as a window the user brings to the front would; the main-menu
// panel, opened first, stays where it was.
TEST_P(ClosingAChild, ActivatesTheNextWindowOfTheStackWithItsToolbar) {
    ASSERT_EQ(main->ActiveForm(), second.data());
    Close(*second);
    ASSERT_FALSE(second) << "the window did not close";
    EXPECT_EQ(main->ActiveForm(), first.data());
    EXPECT_EQ(Topmost(), first.data());
    EXPECT_TRUE(main->Menus().mnRec->menuAction()->isVisible());
    EXPECT_TRUE(main->VisibleButtons().contains("Record.Vai al primo")) << main->VisibleButtons().join(", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ways, ClosingAChild, ::testing::Values(CloseBy::CloseButton, CloseBy::CtrlF4InAField,
                                                                     CloseBy::CtrlF4WithNoFieldFocused),
                         [](const ::testing::TestParamInfo<CloseBy>& info) { return std::string(NameOf(info.param)); });

}  // namespace
