#include "support/DatabaseRows.h"
#include "support/ProgramFixture.h"

#include "data/frmDatabase.h"
#include "platform/forms/DbGrid.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <exception>

namespace {

using dialogs::Answer;
using dialogs::Buttons;

// A user who changes nothing: No to every question, Annulla where there is no
// No, Termina to an error box, Cancel in every other dialog. Every message
// text is kept.
class CautiousUser : public dialogs::ScriptedDialogService {
public:
    CautiousUser() : ScriptedDialogService([](const QString&) {}) {}

    Answer message(const dialogs::Message& box) override {
        texts << box.text;
        switch (box.buttons) {
        case Buttons::Ok: return Answer::Ok;
        case Buttons::AbortRetryIgnore: return Answer::Abort;
        case Buttons::YesNoCancel:
        case Buttons::YesNo: return Answer::No;
        case Buttons::OkCancel:
        case Buttons::RetryCancel: return Answer::Cancel;
        }
        return Answer::Cancel;
    }

    QStringList texts;
};

// Text of the database engine as it came, outside the program's error box:
// an engine error number before the engine's own words, or SQL.
bool RawEngineText(const QString& text) {
    static const QRegularExpression raw(
        QStringLiteral(R"(^\s*\d{4,5} |sqlite|no such (table|column)|syntax error|\bSELECT\b.*\bFROM\b)"),
        QRegularExpression::CaseInsensitiveOption);
    return !text.startsWith(QStringLiteral("ERRORE '")) && raw.match(text).hasMatch();
}

// Every item of the menu bar by its path, submenus walked, in menu order.
void CollectItems(const QList<QAction*>& actions, const QString& above, QStringList& paths) {
    for (QAction* action : actions) {
        if (action->isSeparator()) continue;
        const QString path = (above.isEmpty() ? QString() : above + QStringLiteral(" > ")) + PlainCaption(action->text());
        if (action->menu()) CollectItems(action->menu()->actions(), path, paths);
        else paths << path;
    }
}

// Closes every modal window as soon as it shows, as a user who does not go on:
// its own cancel first, and when it stays (it asked, and was told No) it is hidden.
class ModalCloser {
public:
    ModalCloser() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) {
                tries_ = 0;
                return;
            }
            if (++tries_ > 5) modal->hide();
            else if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
            else modal->close();
        });
        timer_.start(20);
    }

private:
    QTimer timer_;
    int tries_ = 0;
};

// Clicks the tab of every tabbed panel the widget lies on, as a user does to
// reach it; false when one of those tabs cannot be clicked.
bool ClickTabsAbove(QWidget& window, QWidget& widget) {
    QList<QPair<QTabWidget*, int>> tabs;
    for (QWidget* inner = &widget; inner && inner != &window; inner = inner->parentWidget())
        if (auto* panel = qobject_cast<QTabWidget*>(inner->parentWidget() ? inner->parentWidget()->parentWidget() : nullptr))
            if (const int index = panel->indexOf(inner); index >= 0) tabs.prepend({panel, index});
    for (const auto& [panel, index] : tabs) {
        if (panel->currentIndex() == index) continue;
        if (!panel->isTabVisible(index) || !panel->isTabEnabled(index)) return false;
        if (!UserDriver::ClickTab(window, panel->tabText(index))) return false;
    }
    return true;
}

// The state the program starts in: a condominium open, or no database at all.
struct Start {
    const char* name;
    DataFolder folder;
};

void PrintTo(const Start& start, std::ostream* out) { *out << start.name; }

class SweepTest : public ::testing::TestWithParam<Start>, public ProgramFixture {
protected:
    SweepTest() : ProgramFixture(GetParam().folder) {
        SetDialogs(user);
        if (GetParam().folder == DataFolder::Usable) SeedCondominium();
    }

    // Closes every window the sweep opened, answering No to any save question.
    static void CloseWhatOpened(shell::frmMain& main) {
        main.mdiArea()->closeAllSubWindows();
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != &main && window->isVisible() && !qobject_cast<QMenu*>(window)) window->close();
        QApplication::processEvents();
    }

    // Runs one command and checks the program is still there and said nothing raw.
    void Try(shell::frmMain& main, const QString& what, const std::function<void()>& command) {
        const qsizetype shown = user.texts.size();
        try {
            command();
        } catch (const std::exception& e) {
            ADD_FAILURE() << what.toStdString() << " let an exception out of its event handler: " << e.what();
        }
        QApplication::processEvents();
        EXPECT_EQ(endedNow.ends(), 0) << what.toStdString() << " ended the program";
        EXPECT_FALSE(main.Ended()) << what.toStdString() << " closed the program";
        for (qsizetype i = shown; i < user.texts.size(); ++i)
            EXPECT_FALSE(RawEngineText(user.texts[i]))
                << what.toStdString() << " showed the engine's text: " << user.texts[i].toStdString();
    }

    // Row selector and Delete on the first row of every grid of the window
    // just opened that a user can reach, answered No: nothing changes in the database.
    void SweepGridDeletes(shell::frmMain& main, const QString& item) {
        QMdiSubWindow* sub = main.mdiArea()->activeSubWindow();
        if (!sub || !sub->widget() || !data::DatabaseForm().Db) return;
        QWidget& window = *sub->widget();
        for (forms::DbGrid* grid : window.findChildren<forms::DbGrid*>()) {
            if (!ClickTabsAbove(window, *grid)) continue;
            if (!grid->isVisible() || !grid->isEnabled() || !grid->verticalHeader()->isVisible() || grid->RowCount() == 0)
                continue;
            const QString what = item + QStringLiteral(", grid ") + grid->objectName();
            const QStringList before = EveryRow(Db());
            Try(main, what, [&] {
                if (UserDriver::ClickRowHeader(*grid, 0)) UserDriver::Key(Qt::Key_Delete);
            });
            if (main.Ended()) return;
            EXPECT_EQ(RowsChanged(before, EveryRow(Db())), QString())
                << what.toStdString() << ": row selector and Delete, answered No, changed the database";
        }
    }

    // Clicks every toolbar button of the window just opened that a user can click.
    void SweepToolbar(shell::frmMain& main, UserDriver& driver, const QString& item) {
        for (const QString& key : main.ButtonKeys()) {
            QAction* button = main.Button(key);
            if (!button || button->isSeparator() || !button->isVisible() || !button->isEnabled()) continue;
            // The placed controls (font name and size) are boxes, not buttons.
            if (!qobject_cast<QToolButton*>(main.Toolbar()->widgetForAction(button))) continue;
            Try(main, item + QStringLiteral(", button ") + key, [&] { driver.Toolbar(PlainCaption(button->text())); });
            if (main.Ended()) return;
        }
    }

    CautiousUser user;
};

TEST_P(SweepTest, EveryMenuItemAndToolbarButtonLeavesTheProgramRunning) {
    int chosen = 0;
    RunProgram([&](shell::frmMain& main, UserDriver& driver) {
        ModalCloser closer;
        ASSERT_EQ(data::DatabaseForm().Db != nullptr, GetParam().folder == DataFolder::Usable)
            << "the program did not start in the state asked";
        QStringList paths;
        CollectItems(main.menuBar()->actions(), {}, paths);
        for (const QString& path : paths) {
            // Esci ends the program: the journey's last step.
            if (path == QStringLiteral("File > Esci") || !driver.CanChoose(path)) continue;
            ++chosen;
            const int before = static_cast<int>(main.mdiArea()->subWindowList().size());
            Try(main, path, [&] { driver.Menu(path); });
            if (main.Ended()) return;
            if (main.mdiArea()->subWindowList().size() > before) {
                SweepGridDeletes(main, path);
                if (main.Ended()) return;
                SweepToolbar(main, driver, path);
            }
            CloseWhatOpened(main);
        }
    });
    EXPECT_GT(chosen, 20) << "the menus offered almost nothing";
}

INSTANTIATE_TEST_SUITE_P(States, SweepTest,
                         ::testing::Values(Start{"CondominiumOpen", DataFolder::Usable},
                                           Start{"DataFolderUnreachable", DataFolder::Unreachable}),
                         [](const ::testing::TestParamInfo<Start>& info) { return std::string(info.param.name); });

}  // namespace
