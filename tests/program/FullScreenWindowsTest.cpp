#include "support/ProgramFixture.h"

#include "data/ui/ChildForm.h"
#include "platform/settings/Options.h"
#include "platform/settings/Program.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QMdiArea>

// With "Visualizza le finestre a tutto schermo" on, the data and report windows
// open maximised. The main-menu panel and the converter have a fixed size:
// opened from their menus over a maximised window, they show at their size in
// their frame (caption bar and close box), the window under them stays
// maximised, and the main window's caption names no fixed window.
namespace {

struct FixedWindow {
    const char* name;
    const char* menu;     // the item that opens it
    const char* caption;  // its caption
};

class FullScreenWindowsTest : public ::testing::TestWithParam<FixedWindow> {};

QWidget* FrameOf(QWidget& window) { return window.parentWidget(); }

// The window that opened last (the active child) and its frame, maximised as the option asks.
QWidget& OpenMaximised(UserDriver& user, const QString& menu) {
    EXPECT_TRUE(user.Menu(menu));
    QWidget& window = user.ActiveWindow();
    EXPECT_TRUE(FrameOf(window)->isMaximized()) << menu.toStdString();
    return window;
}

TEST_P(FullScreenWindowsTest, AFixedWindowKeepsItsSizeAndFrameAndLeavesTheMaximisedWindowAsItIs) {
    const FixedWindow fixed = GetParam();
    ProgramFixture program;
    program.SeedCondominium();
    shell::frmMain& main = program.Start();
    settings::Options().WindowMaximized = true;
    UserDriver user(main, program.dialogs);
    const QString caption = settings::kProgramTitle + " (" + settings::ProgramVersion() + ")";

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
    }
    EXPECT_TRUE(program.dialogs.failures().isEmpty()) << program.dialogs.failures().join('\n').toStdString();
    settings::Options().WindowMaximized = false;
}

INSTANTIATE_TEST_SUITE_P(Windows, FullScreenWindowsTest,
                         ::testing::Values(FixedWindow{"MainMenuPanel", "File > Menu principale", "Menu principale"},
                                           FixedWindow{"Converter", "Strumenti > Converti valuta", "Converti valuta"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
