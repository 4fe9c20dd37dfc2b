#include "support/ProgramFixture.h"

#include "data/frmDatabase.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

using dialogs::Answer;
using Kind = dialogs::ScriptedDialogService::Kind;

struct Start {
    const char* name;
    DataFolder folder;
    // The trapped errors of the open, each answered "Termina", before its failure box.
    int errorBoxes;
};

void PrintTo(const Start& c, std::ostream* out) { *out << c.name; }

class NoDataTest : public ::testing::TestWithParam<Start> {};

// The child windows of the main window other than the main-menu panel.
QList<data::ChildForm*> OpenWindows(shell::frmMain& main) {
    QList<data::ChildForm*> forms;
    for (QMdiSubWindow* sub : main.mdiArea()->subWindowList())
        if (auto* form = dynamic_cast<data::ChildForm*>(sub->widget());
            form && form->objectName() != shell::kMainMenuPanel)
            forms << form;
    return forms;
}

// The message boxes shown since the count was taken.
std::vector<dialogs::ScriptedDialogService::Shown> BoxesSince(const ScriptedDialogs& dialogs, std::size_t from) {
    const auto& all = dialogs.shown();
    std::vector<dialogs::ScriptedDialogService::Shown> boxes;
    for (std::size_t i = from; i < all.size(); ++i)
        if (all[i].kind == Kind::Message) boxes.push_back(all[i]);
    return boxes;
}

// Started on a data folder whose database does not open, the program tells so
// in one box (the file, the error, where the backups are); then every window
// of the program opens as the user reaches it (a disabled item opens nothing),
// tells at most once in a plain message that it has nothing to show, shows
// nothing more when it is activated again, and closes; the program stays up
// throughout.
TEST_P(NoDataTest, EveryWindowOpensSaysSoOnceAndClosesWithTheProgramUp) {
    const Start& start = GetParam();
    ProgramFixture program(start.folder);
    for (int box = 0; box < start.errorBoxes; ++box) program.dialogs.answer(Answer::Abort);
    program.dialogs.answer(Answer::Ok);
    shell::frmMain& main = program.Start();

    const auto atStart = BoxesSince(program.dialogs, 0);
    ASSERT_EQ(atStart.size(), std::size_t(start.errorBoxes + 1));
    const auto& failure = atStart.back();
    EXPECT_EQ(failure.icon, dialogs::Icon::Critical);
    EXPECT_TRUE(failure.text.startsWith(data::kOpenFailed)) << failure.text.toStdString();
    EXPECT_TRUE(failure.text.contains("File: " + program.MainDatabaseFile())) << failure.text.toStdString();
    EXPECT_TRUE(failure.text.contains("Errore: ")) << failure.text.toStdString();
    EXPECT_TRUE(failure.text.contains(data::DatabaseForm().BackupPath())) << failure.text.toStdString();
    EXPECT_EQ(main.Panel(shell::kPanelAmministratore)->text(), "");

    program.dialogs.acceptNotices();
    const QStringList names = program.RegisteredWindows();
    ASSERT_GT(names.size(), 20);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const std::size_t before = program.dialogs.shown().size();
        program.Open(name);
        QApplication::processEvents();
        const auto boxes = BoxesSince(program.dialogs, before);
        EXPECT_LE(boxes.size(), 1u);
        for (const auto& box : boxes) EXPECT_EQ(box.buttons, dialogs::Buttons::Ok) << box.text.toStdString();
        EXPECT_FALSE(main.Ended());
        EXPECT_EQ(program.endedNow.ends(), 0);
    }

    // Moving from window to window shows nothing more.
    const std::size_t opened = program.dialogs.shown().size();
    const QList<data::ChildForm*> windows = OpenWindows(main);
    ASSERT_FALSE(windows.isEmpty());
    for (int round = 0; round < windows.size() + 1; ++round) main.mdiArea()->activateNextSubWindow();
    EXPECT_TRUE(BoxesSince(program.dialogs, opened).empty());

    for (data::ChildForm* window : windows) {
        SCOPED_TRACE(window->Caption().toStdString());
        EXPECT_TRUE(window->CloseWindow());
    }
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != &main && top->isVisible()) top->close();
    EXPECT_TRUE(BoxesSince(program.dialogs, opened).empty());
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(program.endedNow.ends(), 0);
    EXPECT_TRUE(program.dialogs.failures().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(DataFolders, NoDataTest,
                         ::testing::Values(Start{"Unreachable", DataFolder::Unreachable, 1},
                                           Start{"Damaged", DataFolder::Damaged, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
