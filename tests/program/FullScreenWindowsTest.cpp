#include "support/StartedProgram.h"

#include "data/ui/ChildForm.h"
#include "platform/settings/Options.h"
#include "platform/settings/Program.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStyleOptionComplex>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <vector>

// With "Visualizza le finestre a tutto schermo" on, the data and report windows
// open maximised. The main-menu panel and the converter have a fixed size:
// opened from their menus over a maximised window, they show at their size in
// their frame (caption bar and close box), the window under them stays
// maximised, and the main window's caption names no fixed window. So they
// stay whatever brings them back to the front.
namespace {

struct FixedWindow {
    const char* name;
    const char* menu;     // the item that opens it
    const char* caption;  // its caption
};

void PrintTo(const FixedWindow& c, std::ostream* out) { *out << c.name; }

const FixedWindow kFixedWindows[] = {
    {"MainMenuPanel", "File > Menu principale", "Menu principale"},
    {"Converter", "Strumenti > Converti valuta", "Converti valuta"},
};

// The program started with "Visualizza le finestre a tutto schermo" on, and
// the main window's caption as it reads with no window maximised.
class MaximisedWindowsTest : public StartedProgramTest {
protected:
    MaximisedWindowsTest() { settings::Options().WindowMaximized = true; }
    ~MaximisedWindowsTest() override { settings::Options().WindowMaximized = false; }

    const QString caption = settings::kProgramTitle + " (" + settings::ProgramVersion() + ")";
};

class FullScreenWindowsTest : public MaximisedWindowsTest, public ::testing::WithParamInterface<FixedWindow> {};

QWidget* FrameOf(QWidget& window) { return window.parentWidget(); }

// The window that opened last (the active child) and its frame, maximised as the option asks.
QWidget& OpenMaximised(UserDriver& user, const QString& menu) {
    EXPECT_TRUE(user.Menu(menu));
    QWidget& window = user.ActiveWindow();
    EXPECT_TRUE(FrameOf(window)->isMaximized()) << menu.toStdString();
    return window;
}

// The converter opened over the main-menu panel, then a click on the panel's
// caption bar, which the smaller converter leaves in sight.
void ClickThePanelAfterTheConverter(UserDriver& user, QWidget& panel) {
    ASSERT_TRUE(user.Menu("Strumenti > Converti valuta"));
    ASSERT_NE(&user.ActiveWindow(), &panel);
    ASSERT_TRUE(user.ClickCaption(panel));
}

TEST_P(FullScreenWindowsTest, AFixedWindowKeepsItsSizeAndFrameAndLeavesTheMaximisedWindowAsItIs) {
    const FixedWindow fixed = GetParam();

    for (const char* under : {"Anagrafiche > Unità immobiliari", "Acqua > Stampe > Ripartizione..."}) {
        SCOPED_TRACE(under);
        QWidget& maximised = OpenMaximised(user, under);
        ASSERT_TRUE(user.Menu(fixed.menu));
        auto& window = dynamic_cast<data::ChildForm&>(user.ActiveWindow());
        ASSERT_EQ(window.Caption(), fixed.caption);
        QApplication::processEvents();  // the converter places itself once shown
        QWidget* frame = FrameOf(window);
        EXPECT_FALSE(frame->isMaximized());
        EXPECT_TRUE(frame->windowFlags().testFlag(Qt::WindowTitleHint));
        EXPECT_TRUE(frame->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        EXPECT_FALSE(frame->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_EQ(frame->minimumSize(), frame->maximumSize());
        EXPECT_EQ(frame->size(), frame->minimumSize());
        EXPECT_LT(frame->width(), main.mdiArea()->viewport()->width());
        EXPECT_TRUE(FrameOf(maximised)->isMaximized());
        EXPECT_FALSE(main.windowTitle().contains(fixed.caption)) << main.windowTitle().toStdString();
        EXPECT_TRUE(main.windowTitle().startsWith(caption)) << main.windowTitle().toStdString();

        if (window.Caption() != "Menu principale") continue;
        const QRect placed = frame->geometry();
        ClickThePanelAfterTheConverter(user, window);
        EXPECT_EQ(&user.ActiveWindow(), &window);
        EXPECT_EQ(frame->geometry(), placed);
        EXPECT_TRUE(FrameOf(maximised)->isMaximized());
        EXPECT_FALSE(main.windowTitle().contains(fixed.caption)) << main.windowTitle().toStdString();
    }
    EXPECT_TRUE(program.dialogs.failures().isEmpty()) << program.dialogs.failures().join('\n').toStdString();
}

// How a user brings a fixed window back to the front while a maximised
// window covers it.
struct Activation {
    const char* name;
    std::function<void(UserDriver&, QWidget& fixedWindow)> act;
};

// The close box a maximised window shows at the right end of the menu bar.
void ClickMenuBarCloseBox(QMainWindow& main) {
    QWidget* controls = main.menuBar()->cornerWidget(Qt::TopRightCorner);
    ASSERT_TRUE(controls && controls->isVisible()) << "no window controls in the menu bar";
    QStyleOptionComplex option;
    option.initFrom(controls);
    option.subControls = QStyle::SC_MdiCloseButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiMinButton;
    const QRect box = controls->style()->subControlRect(QStyle::CC_MdiControls, &option, QStyle::SC_MdiCloseButton,
                                                        controls);
    ASSERT_TRUE(box.isValid());
    QTest::mouseClick(controls, Qt::LeftButton, Qt::NoModifier, box.center());
    QApplication::processEvents();
}

// The key pressed again until the window is the active one, as a user goes
// through the open windows; at most once per open window.
void KeyUntilActive(UserDriver& user, QWidget& window, Qt::Key key) {
    for (int i = 0; i < 4 && &user.ActiveWindow() != &window; ++i) user.Key(key, Qt::ControlModifier);
}

const Activation kActivations[] = {
    {"CtrlF4", [](UserDriver& user, QWidget&) { user.Key(Qt::Key_F4, Qt::ControlModifier); }},
    {"CloseBox", [](UserDriver& user, QWidget&) { ClickMenuBarCloseBox(user.Main()); }},
    {"FileChiudi", [](UserDriver& user, QWidget&) { user.Menu("File > Chiudi"); }},
    {"Finestra",
     [](UserDriver& user, QWidget& window) { user.Window(dynamic_cast<data::ChildForm&>(window).Caption()); }},
    {"CtrlF6", [](UserDriver& user, QWidget& window) { KeyUntilActive(user, window, Qt::Key_F6); }},
    {"CtrlTab", [](UserDriver& user, QWidget& window) { KeyUntilActive(user, window, Qt::Key_Tab); }},
};

struct FixedAndActivation {
    FixedWindow fixed;
    Activation activation;
};

void PrintTo(const FixedAndActivation& row, std::ostream* out) { *out << row.fixed.name << ", " << row.activation.name; }

class FixedWindowBackTest : public MaximisedWindowsTest, public ::testing::WithParamInterface<FixedAndActivation> {};

// The fixed window open (the main-menu panel since the start, the converter
// from its menu), then Anagrafiche > Condominio maximised over it: however
// the fixed window comes back to the front (the maximised window closed by
// its key, its close box or its menu item, or the fixed window chosen by
// Finestra, the next-window keys or a click), it stays in its frame, where it was and
// at its own size, the main caption names no fixed window, and the menu bar
// shows no window controls of it.
TEST_P(FixedWindowBackTest, StaysFramedAtItsSizeOutOfTheMainCaption) {
    const FixedWindow fixed = GetParam().fixed;

    ASSERT_TRUE(user.Menu(fixed.menu));
    auto& window = dynamic_cast<data::ChildForm&>(user.ActiveWindow());
    ASSERT_EQ(window.Caption(), fixed.caption);
    QApplication::processEvents();  // the converter places itself once shown
    QWidget* frame = FrameOf(window);
    const QRect placed = frame->geometry();
    ASSERT_FALSE(frame->isMaximized());
    OpenMaximised(user, "Anagrafiche > Condominio");

    GetParam().activation.act(user, window);
    QApplication::processEvents();

    ASSERT_EQ(&user.ActiveWindow(), &window) << user.ActiveWindow().windowTitle().toStdString();
    EXPECT_FALSE(frame->isMaximized());
    EXPECT_EQ(frame->geometry(), placed);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_FALSE(main.windowTitle().contains(fixed.caption)) << main.windowTitle().toStdString();
    EXPECT_TRUE(main.windowTitle().startsWith(caption)) << main.windowTitle().toStdString();
    QWidget* controls = main.menuBar()->cornerWidget(Qt::TopRightCorner);
    EXPECT_FALSE(controls && controls->isVisible() && controls->parentWidget() == frame)
        << "its window controls in the menu bar";
    EXPECT_TRUE(program.dialogs.failures().isEmpty()) << program.dialogs.failures().join('\n').toStdString();
}

// A node of the tree chosen with a click and the space bar opens its window on
// that node's record: maximised, the window finds the record once its data is
// there, with no error on the way.
using FullScreenTreeTest = MaximisedWindowsTest;

TEST_F(FullScreenTreeTest, AWindowOpenedFromTheTreeShowsTheNodesRecord) {
    ASSERT_TRUE(user.Menu("Anagrafiche > Vista ad albero per... > Condominio"));
    auto* tree = user.ActiveWindow().findChild<QTreeWidget*>();
    ASSERT_TRUE(tree);
    const QList<QTreeWidgetItem*> nodes = tree->findItems("Palazzina A", Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(nodes.isEmpty());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(nodes.front()).center());
    QTest::keyClick(tree, Qt::Key_Space);
    QApplication::processEvents();

    QWidget& window = user.ActiveWindow();
    EXPECT_EQ(dynamic_cast<data::ChildForm&>(window).Caption(), "Palazzina");
    EXPECT_TRUE(FrameOf(window)->isMaximized());
    auto* code = qobject_cast<QLineEdit*>(UserDriver::Field(window, "Codice"));
    ASSERT_TRUE(code);
    EXPECT_EQ(code->text(), "A");
    EXPECT_TRUE(program.dialogs.failures().isEmpty()) << program.dialogs.failures().join('\n').toStdString();
}

class FullScreenFillTest : public MaximisedWindowsTest, public ::testing::WithParamInterface<const char*> {};

// A window opened from its menu while the tree window is open fills the
// client area, no more: its last controls (the record bar at the bottom) stay
// in sight.
TEST_P(FullScreenFillTest, AWindowOpenedOverTheTreeFillsTheClientArea) {
    ASSERT_TRUE(user.Menu("Anagrafiche > Vista ad albero per... > Condominio"));
    ASSERT_TRUE(user.Menu(GetParam()));
    QApplication::processEvents();

    QWidget* frame = FrameOf(user.ActiveWindow());
    EXPECT_TRUE(frame->isMaximized());
    EXPECT_EQ(frame->geometry(), main.mdiArea()->viewport()->rect());
    EXPECT_TRUE(program.dialogs.failures().isEmpty()) << program.dialogs.failures().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Menus, FullScreenFillTest,
                         ::testing::Values("Anagrafiche > Amministratore", "Anagrafiche > Condominio",
                                           "Anagrafiche > Palazzine", "Anagrafiche > Scale",
                                           "Anagrafiche > Unità immobiliari", "Anagrafiche > Proprietari/inquilini",
                                           "Anagrafiche > Fornitori", "Acqua > Fornitore", "Acqua > Misuratore generale",
                                           "Acqua > Misuratori delle unità immobiliari", "Acqua > Impegni minimi",
                                           "Acqua > Fatture", "Acqua > Lettura dei consumi",
                                           "Acqua > Impostazioni > Ambienti", "Acqua > Impostazioni > Fasce",
                                           "Acqua > Impostazioni > Canoni", "Acqua > Stampe > Ripartizione..."),
                         [](const auto& info) { return std::to_string(info.index); });

std::vector<FixedAndActivation> FixedTimesActivations() {
    std::vector<FixedAndActivation> rows;
    for (const FixedWindow& fixed : kFixedWindows)
        for (const Activation& activation : kActivations) rows.push_back({fixed, activation});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Paths, FixedWindowBackTest, ::testing::ValuesIn(FixedTimesActivations()),
                         [](const auto& info) {
                             return std::string(info.param.fixed.name) + "_" + info.param.activation.name;
                         });

INSTANTIATE_TEST_SUITE_P(Windows, FullScreenWindowsTest,
                         ::testing::ValuesIn(kFixedWindows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
