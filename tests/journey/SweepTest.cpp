#include "support/DatabaseRows.h"
#include "support/ProgramFixture.h"

#include "data/frmDatabase.h"
#include "platform/forms/DbGrid.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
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

// Closes every modal window that shows, as a user who does not go on: its own
// cancel first, and when it stays (it asked, and was told No) it is hidden.
// Each window is first left alone a moment, as a user reads it: long enough
// for the work its command left for once it shows and, for a status window
// (one with no close box, which does its work on its timer and closes
// itself), for that timer's first tick.
class ModalCloser : public QObject {
public:
    ModalCloser() {
        qApp->installEventFilter(this);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal != shown_) Shown(modal);
            if (!modal || since_.elapsed() < Grace(*modal)) return;
            if (++tries_ > 5) modal->hide();
            else if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
            else modal->close();
        });
        timer_.start(20);
    }
    ~ModalCloser() override { qApp->removeEventFilter(this); }

protected:
    // A window shown again (the same pick list for the next window) is new to the user.
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* window = qobject_cast<QWidget*>(object);
                window && window->isWindow() && window->windowModality() != Qt::NonModal)
                Shown(window);
        return false;
    }

private:
    void Shown(QWidget* modal) {
        shown_ = modal;
        since_.start();
        tries_ = 0;
    }
    static qint64 Grace(const QWidget& modal) {
        const Qt::WindowFlags flags = modal.windowFlags();
        const bool closeBox = !flags.testFlag(Qt::CustomizeWindowHint) || flags.testFlag(Qt::WindowCloseButtonHint);
        return closeBox ? 50 : 600;
    }

    QTimer timer_;
    QPointer<QWidget> shown_;
    QElapsedTimer since_;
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

    // Chooses every item of the Record menu, and of its quick sort, that the
    // window just opened offers, as a user goes through the menu. With no
    // database each one says so in the window's one box, and does nothing else.
    void SweepRecordMenu(shell::frmMain& main, UserDriver& driver, const QString& item) {
        QStringList paths;
        CollectItems(main.menuBar()->actions(), {}, paths);
        for (const QString& path : paths.filter(QRegularExpression(QStringLiteral("^Record > ")))) {
            if (!driver.CanChoose(path)) continue;
            const QString what = item + QStringLiteral(", ") + path;
            const qsizetype shown = user.texts.size();
            const data::ChildForm* window = main.ActiveForm();
            Try(main, what, [&] { driver.Menu(path); });
            if (main.Ended()) return;
            if (!data::DatabaseForm().Db && window) {
                EXPECT_EQ(user.texts.mid(shown), QStringList{shell::kDataUnreadable.arg(window->Caption())})
                    << what.toStdString();
            }
        }
    }

    CautiousUser user;
};

TEST_P(SweepTest, EveryMenuItemToolbarButtonAndRecordItemLeavesTheProgramRunning) {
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
                if (main.Ended()) return;
                SweepRecordMenu(main, driver, path);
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
