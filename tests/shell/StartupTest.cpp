/*
 * Runs the program's start and end inside the test process, from the single-instance mark through
 * splash, login and the opening of the last condominio to the closing backup. shell::Main and
 * OpenUltimoCondominio block while a window is open, so a test first queues its dialog answers and
 * an OnWindow action and then makes the call; the action runs from the event loop inside it.
 * Results are read from return values, recorded dialogs, settings, the database and the Backup
 * folder.
 */
#include "ShellFixture.h"

#include "data/frmDatabase.h"
#include "platform/settings/Keys.h"
#include "platform/settings/Store.h"
#include "registry/state/CurrentIds.h"
#include "platform/Installable.h"
#include "shell/SingleInstance.h"
#include "shell/Startup.h"
#include "shell/frmSceltaCondominio.h"
#include "shell/PasswordRecord.h"
#include "shell/frmPassword.h"
#include "shell/frmSplash.h"
#include "support/FileSizeLimit.h"
#include "water/readings/frmHydWizard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractEventDispatcher>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>
#include <optional>

#include <xcb/xcb.h>

using dialogs::Answer;

namespace {

void Press(QWidget& window, Qt::Key key, const QString& text) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    // sendEvent delivers straight to the window and returns once the event is handled, so neither
    // keyboard focus nor a running event loop is needed.
    QApplication::sendEvent(&window, &event);
}

void Click(QWidget& window) {
    // Only the press is sent, with no release after it, so a window has to act on the press
    // itself.
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&window, &event);
}

TEST_F(ShellTest, SecondStartIsRefusedAndLeavesTheFirstRunning) {
    // This lock plays the running copy; Main meets it from within the same process.
    shell::InstanceLock first;
    ASSERT_TRUE(first.Acquire());
    dialogs.answer(Answer::Ok);
    EXPECT_EQ(shell::Main(*qApp), 0);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    const auto& box = dialogs.shown().front();
    EXPECT_EQ(box.text, "ATTENZIONE! Il programma <HYDROVA> è già attivo");
    EXPECT_EQ(box.icon, dialogs::Icon::Critical);
    EXPECT_EQ(box.title, "Hydrova");
    // A further try must still fail: the refused start has neither released nor taken over the
    // first lock.
    EXPECT_FALSE(shell::InstanceLock().Acquire());
}

// A login window that refuses, counting how often it was asked.
class RefusingLogin : public shell::LoginWindow {
public:
    bool Login() override {
        ++asked;
        // Refusing stops the start right after the login, so a test can see that it got that far
        // without a main window opening.
        return false;
    }
    int asked = 0;
};

// A runtime folder on a full disk takes no mark: the start goes on to the
// splash and the login, with no box about another running copy.
TEST_F(ShellTest, AFullDiskForTheMarkDoesNotRefuseTheStart) {
    settings::SaveSetting(settings::keys::Password, "segreta");
    RefusingLogin login;
    // A named object, so that it lives until the end of the test; a temporary would be gone before
    // Main runs.
    const platform::Installation<shell::LoginWindow> installation(shell::SetLoginWindow, &login);
    FileSizeLimit full;
    // Set after the password is stored, so that the limit does not stop that write.
    full.Set(0);
    OnWindow<shell::frmSplash>([&full](shell::frmSplash& splash) {
        // The splash comes after the try for the mark, so the limit has done its work and the rest
        // of the run may write again.
        full.Lift();
        Click(splash);
    });
    EXPECT_EQ(shell::Main(*qApp), 0);
    // The text after << is evaluated only when the expectation fails, so front() is read only when
    // there is a box.
    EXPECT_TRUE(dialogs.shown().empty()) << dialogs.shown().front().text.toStdString();
    EXPECT_EQ(login.asked, 1);
}

// A runtime folder that takes no file, for as long as the object lives:
// XDG_RUNTIME_DIR names a regular file. Qt then falls back on a folder under
// the temporary folder, which names the file too, so no runtime folder is
// left; the settings folder still takes files.
class RuntimeFolderRefusing {
public:
    // The old values are taken in the initialisers, before the body overwrites both variables.
    explicit RuntimeFolderRefusing(const QString& home)
        : runtime_(qgetenv("XDG_RUNTIME_DIR")), temp_(qgetenv("TMPDIR")) {
        const QString file = QDir(home).filePath(QStringLiteral("not-a-folder"));
        QFile regular(file);
        if (!regular.open(QIODevice::WriteOnly)) ADD_FAILURE() << "no file " << file.toStdString();
        qputenv("XDG_RUNTIME_DIR", file.toLocal8Bit());
        qputenv("TMPDIR", file.toLocal8Bit());
    }
    ~RuntimeFolderRefusing() {
        qputenv("XDG_RUNTIME_DIR", runtime_);
        // qgetenv gives a null array for a variable that was not set, so TMPDIR is removed again
        // in that case and not left behind empty.
        if (temp_.isNull()) qunsetenv("TMPDIR");
        else qputenv("TMPDIR", temp_);
    }
    // A copy would put the environment back a second time, perhaps while the other object still
    // needs it changed.
    RuntimeFolderRefusing(const RuntimeFolderRefusing&) = delete;
    RuntimeFolderRefusing& operator=(const RuntimeFolderRefusing&) = delete;

private:
    QByteArray runtime_;
    QByteArray temp_;
};

// Which of two starts of the program has a runtime folder that takes no file.
enum class Refusing { First, Second };

// The name also becomes part of the test's name, where GoogleTest takes letters, digits and
// underscores.
const char* NameOf(Refusing which) { return which == Refusing::First ? "First" : "Second"; }
// GoogleTest finds this by the type of its argument and prints the name in its messages in place
// of a bare value.
void PrintTo(Refusing which, std::ostream* out) { *out << NameOf(which); }

class SecondStartTest : public ShellTest, public ::testing::WithParamInterface<Refusing> {};

// A second start while the first runs is refused, whichever of the two has a
// runtime folder that takes no mark. Were it not, the login would be asked.
TEST_P(SecondStartTest, IsRefusedWhenOneRuntimeFolderTakesNoMark) {
    settings::SaveSetting(settings::keys::Password, "segreta");
    RefusingLogin login;
    const platform::Installation<shell::LoginWindow> installation(shell::SetLoginWindow, &login);
    // Declared outside the block, so the lock is still held when Main runs after the block has
    // ended.
    shell::InstanceLock first;
    {
        // For First the variables point at the file just while the lock is acquired and are put
        // back at the closing brace, so Main sees the normal folders. For Second this optional
        // stays empty.
        std::optional<RuntimeFolderRefusing> refusing;
        if (GetParam() == Refusing::First) refusing.emplace(home.path());
        ASSERT_TRUE(first.Acquire());
    }
    // Lives to the end of the test, so for Second the whole run of Main has no runtime folder.
    std::optional<RuntimeFolderRefusing> refusing;
    if (GetParam() == Refusing::Second) refusing.emplace(home.path());
    dialogs.answer(Answer::Ok);
    EXPECT_EQ(shell::Main(*qApp), 0);
    EXPECT_EQ(login.asked, 0);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown().front().text, "ATTENZIONE! Il programma <HYDROVA> è già attivo");
}

// The last part of a test's name comes from NameOf, as in
// Runtime/SecondStartTest.IsRefusedWhenOneRuntimeFolderTakesNoMark/First.
INSTANTIATE_TEST_SUITE_P(Runtime, SecondStartTest, ::testing::Values(Refusing::First, Refusing::Second),
                         [](const ::testing::TestParamInfo<Refusing>& info) { return std::string(NameOf(info.param)); });

// The mark beside the settings in a home that two machines share, left by a
// copy on the other machine (running there, or ended by a crash): this
// machine's start goes on to the login, as it does with no mark at all.
TEST_F(ShellTest, AMarkAnotherMachineLeftBesideTheSettingsDoesNotRefuseTheStart) {
    settings::SaveSetting(settings::keys::Password, "segreta");
    RefusingLogin login;
    const platform::Installation<shell::LoginWindow> installation(shell::SetLoginWindow, &login);
    QFile mark(QFileInfo(settings::SettingsFile(settings::App::Maker)).absoluteDir().filePath("hydrova.lock"));
    ASSERT_TRUE(mark.open(QIODevice::WriteOnly));
    // Kept in a variable so that the same bytes can be compared with the file after the run.
    const QByteArray other = "4242\nhydrova\naltro-pc\n0123456789abcdef0123456789abcdef\n"
                             "fedcba98-7654-3210-fedc-ba9876543210\n";
    mark.write(other);
    // Closing writes out what is buffered before Main looks at the file, and lets the same object
    // open it again for reading below.
    mark.close();
    // Without the click the splash would stay for its four seconds.
    OnWindow<shell::frmSplash>([](shell::frmSplash& splash) { Click(splash); });
    EXPECT_EQ(shell::Main(*qApp), 0);
    EXPECT_TRUE(dialogs.shown().empty()) << dialogs.shown().front().text.toStdString();
    EXPECT_EQ(login.asked, 1);
    ASSERT_TRUE(mark.open(QIODevice::ReadOnly));
    EXPECT_EQ(mark.readAll(), other) << "the other machine's mark was taken over";
}

TEST_F(ShellTest, StoredPasswordWithoutAnAcceptedLoginDoesNotStart) {
    settings::SaveSetting(settings::keys::Password, "segreta");
    // The first round installs no login window, the second one that refuses; with a password
    // stored, both must end before the data is opened.
    for (const bool installed : {false, true}) {
        RefusingLogin login;
        // Made anew in each round, so it goes before the login object it points to, which is
        // declared above it.
        const std::optional<platform::Installation<shell::LoginWindow>> installation =
            installed ? std::make_optional<platform::Installation<shell::LoginWindow>>(shell::SetLoginWindow, &login)
                      : std::nullopt;
        // Set in each round, because an OnWindow action runs once and then stops its timer.
        OnWindow<shell::frmSplash>([](shell::frmSplash& splash) { Click(splash); });
        EXPECT_EQ(shell::Main(*qApp), 0) << installed;
        EXPECT_EQ(login.asked, installed ? 1 : 0);
        EXPECT_FALSE(data::DatabaseForm().Db) << "the main window opened the data";
    }
}

// The login window taken away from outside the program: closed by the window
// manager, or its X window destroyed. Either ends the program as Esc does,
// with no window left and the single-instance lock free for the next start.
enum class Gone { WindowManagerClose, WindowDestroyed };

const char* NameOf(Gone how) { return how == Gone::WindowManagerClose ? "WindowManagerClose" : "WindowDestroyed"; }
void PrintTo(Gone how, std::ostream* out) { *out << NameOf(how); }

void TakeAway(shell::frmPassword& window, Gone how) {
    if (how == Gone::WindowManagerClose) {
        QCloseEvent close;
        // Sent to the QWindow and not to the widget, since that is where Qt delivers a window
        // manager's close before passing it on.
        QApplication::sendEvent(window.windowHandle(), &close);
        return;
    }
    xcb_destroy_notify_event_t destroyed{};
    destroyed.response_type = XCB_DESTROY_NOTIFY;
    // internalWinId does not create a native window, unlike winId, so the notice names the one
    // that already exists.
    destroyed.event = destroyed.window = xcb_window_t(window.internalWinId());
    qintptr result = 0;
    // This runs the native event filters alone. The X window itself still exists, so what follows
    // is the program's answer to the notice.
    QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &destroyed, &result);
}

class LoginWindowGone : public ShellTest, public ::testing::WithParamInterface<Gone> {};

TEST_P(LoginWindowGone, EndsTheProgramAsEscDoes) {
    // No password is typed in this test; the stored record is there to make the start ask for the
    // login.
    settings::SaveSetting(settings::keys::Password,
                          shell::PasswordRecord(QStringLiteral("segreta"), shell::PasswordCost::Minimum));
    // The state outlives a test, so a login accepted earlier could otherwise still show in
    // LoginSucceeded at the end.
    shell::frmPasswordState() = {};
    const platform::Installation<shell::LoginWindow> login(shell::SetLoginWindow, &shell::PasswordLogin());
    OnWindow<shell::frmSplash>([](shell::frmSplash& splash) { Click(splash); });
    bool stayed = false;
    OnWindow<shell::frmPassword>([&stayed](shell::frmPassword& window) {
        // Zero would mean that there is no native window yet, and the destroy notice would name
        // nothing.
        ASSERT_NE(window.internalWinId(), 0u);
        TakeAway(window, GetParam());
        // Without an end the start would wait for ever: after five seconds the test ends it.
        QTimer::singleShot(5000, &window, [&stayed, &window] {
            // Read before hide(), which would turn it false. The window is the timer's context, so
            // this does not run once the window is destroyed, and stayed then keeps its false.
            stayed = window.isVisible();
            window.hide();
        });
    });
    EXPECT_EQ(shell::Main(*qApp), 0);
    EXPECT_FALSE(stayed) << "the login window stayed, with nothing on the screen";
    EXPECT_FALSE(shell::frmPasswordState().LoginSucceeded);
    EXPECT_FALSE(data::DatabaseForm().Db) << "the main window opened the data";
    // Main ran in this same process, so a lock it had kept would still be held here and this try
    // would fail.
    EXPECT_TRUE(shell::InstanceLock().Acquire()) << "the next start would be refused";
}

INSTANTIATE_TEST_SUITE_P(Ways, LoginWindowGone, ::testing::Values(Gone::WindowManagerClose, Gone::WindowDestroyed),
                         [](const ::testing::TestParamInfo<Gone>& info) { return std::string(NameOf(info.param)); });

TEST(SplashTest, ClosesOnTypedKeysButNotOnArrows) {
    struct Case {
        Qt::Key key;
        QString text;
        bool closes;
    };
    // The rows that close the splash carry text, even if it is a control character such as Esc;
    // the arrows carry none.
    for (const Case& c : {Case{Qt::Key_A, "a", true}, Case{Qt::Key_Return, "\r", true},
                          Case{Qt::Key_Escape, "\x1b", true}, Case{Qt::Key_Left, "", false},
                          Case{Qt::Key_Down, "", false}}) {
        // A new splash for each row, as one closed by the row before would already be hidden.
        shell::frmSplash splash;
        splash.show();
        ASSERT_TRUE(splash.isVisible());
        Press(splash, c.key, c.text);
        EXPECT_EQ(splash.isHidden(), c.closes) << c.key;
    }
}

TEST(SplashTest, ClosesAfterFourSecondsOrOnAClick) {
    shell::frmSplash splash;
    // The four seconds are checked as a number, so the test need not wait for them.
    EXPECT_EQ(splash.TimerUnload.interval(), 4000);
    EXPECT_EQ(splash.lblVersion->text(), "Versione 1.00.b");
    splash.show();
    Click(splash);
    EXPECT_TRUE(splash.isHidden());
    // A short interval lets the timer run out within the test. The splash is shown a second time,
    // so closing by time must also work after an earlier close by click.
    splash.TimerUnload.setInterval(20);
    splash.show();
    EXPECT_TRUE(splash.isVisible());
    // Bounds the wait at two seconds while the event loop turns in short runs, so a splash that
    // stays open fails the check below and does not hang the test.
    QElapsedTimer clock;
    clock.start();
    while (splash.isVisible() && clock.elapsed() < 2000) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_TRUE(splash.isHidden());
}

TEST(SplashTest, LabelsSitAtTheirPlacesAndTheTimerIsPrecise) {
    shell::frmSplash splash;
    // Places and widths in twips, 15 to the pixel; no width: the label fits its text.
    struct Case { const char* name; int x, y, width; };
    // In pixels, lblProductName is expected at 765 / 15 = 51 and 2145 / 15 = 143, with a width of
    // 6045 / 15 = 403.
    for (const Case& c : {Case{"lblCompanyProduct", 5070, 180, 0}, Case{"lblTitle", 2820, 1080, 0},
                          Case{"lblVersion", 5970, 1860, 0}, Case{"lblProductName", 765, 2145, 6045},
                          Case{"lblCompany0", 330, 3060, 6510}, Case{"lblCompany1", 330, 3315, 6510}}) {
        auto* label = splash.findChild<QLabel*>(c.name);
        ASSERT_TRUE(label) << c.name;
        // A text too long for its place (the version) keeps its line and ends inside the frame.
        const QPoint place(c.x / 15, c.y / 15);
        // lblVersion starts at pixel 5970 / 15 = 398. If its text would run into the last 10
        // pixels of the splash, its left edge may move, so just its line and its right end are
        // checked.
        if (c.width == 0 && place.x() + label->width() > splash.width() - 10) {
            EXPECT_EQ(label->y(), place.y()) << c.name;
            EXPECT_LE(label->geometry().right(), splash.width() - 10) << c.name;
        } else {
            EXPECT_EQ(label->pos(), place) << c.name;
        }
        EXPECT_EQ(label->width(), c.width ? c.width / 15 : label->sizeHint().width()) << c.name;
    }
    // Qt's default coarse timer may be off by about 5 per cent, which on 4000 ms is 200 ms.
    EXPECT_EQ(splash.TimerUnload.timerType(), Qt::PreciseTimer);
    EXPECT_TRUE(splash.TimerUnload.isSingleShot());
}

TEST_F(ShellTest, EmptyDatabaseOpensTheWizardAndCancellingEndsTheProgram) {
    LoadMain();
    // Loading makes no copy, so the one counted at the end comes from the ending of the program.
    ASSERT_TRUE(Backups().isEmpty());
    bool wizardShown = false;
    OnWindow<water::frmHydWizard>([&](water::frmHydWizard& wizard) {
        wizardShown = true;
        EXPECT_TRUE(wizard.IdAmministratore.isEmpty());
        wizard.cmdAnnulla_Click();
    });
    // Blocks until the action above cancels the wizard.
    EXPECT_FALSE(shell::OpenUltimoCondominio(*main));
    EXPECT_TRUE(wizardShown);
    EXPECT_TRUE(main->Ended());
    EXPECT_FALSE(data::DatabaseForm().Db);
    EXPECT_EQ(Backups().size(), 1);
}

TEST_F(ShellTest, WizardCreatesTheFirstCondominioAndMakesItCurrent) {
    LoadMain();
    // Queued before the call, because the confirmation box comes up inside cmdFine_Click, while
    // the wizard is open.
    dialogs.answer(Answer::Yes);
    OnWindow<water::frmHydWizard>([](water::frmHydWizard& wizard) {
        wizard.txtAmministratore->setText("Rossi");
        wizard.txtCodiceCondominio->setText("C01");
        wizard.txtIndirizzo->setText("  Via Roma 1 ");
        wizard.cmdFine_Click();
    });
    EXPECT_TRUE(shell::OpenUltimoCondominio(*main));
    // Trimmed, the name left blank stored as Null, both rows stamped.
    EXPECT_EQ(Count("Ana_Condominio", "[Indirizzo] = 'Via Roma 1' AND [Condominio] Is Null AND [SysUtente] = 'admin'"), 1);
    EXPECT_EQ(Count("Ana_Amministratore", "[SysDataOra] Is Not Null"), 1);
    EXPECT_EQ(dialogs.messages(), QStringList({"Confermi l'inserimento del nuovo condominio?"}));
    EXPECT_EQ(dialogs.shown(dialogs::ScriptedDialogService::Kind::Message)[0].defaultButton, 1);
    // The new id has to be in two places: the current state, used by the running program, and the
    // setting, read at the next start.
    const QString id = registry::frmAnaCondominio().IdCondominio;
    EXPECT_FALSE(id.isEmpty());
    EXPECT_EQ(settings::GetSetting(settings::keys::UltimoCondominio, settings::App::Product), id);
    EXPECT_EQ(main->Panel("Amministratore")->text(), "Rossi - C01 Via Roma 1");
}

TEST_F(ShellTest, StaleLastCondominioOpensTheChooser) {
    LoadMain();
    const QString rossi = AddAdministrator("Rossi");
    const QString c01 = AddCondominio(rossi, "C01", "Via Roma 1");
    // No row has this id: the one condominio in the database is the one added above.
    settings::SaveSetting(settings::keys::UltimoCondominio, "999", settings::App::Product);
    bool chooserShown = false;
    OnWindow<shell::frmSceltaCondominio>([&](shell::frmSceltaCondominio& chooser) {
        chooserShown = true;
        chooser.SelectRow(0);
        chooser.cmdApri_Click();
    });
    EXPECT_TRUE(shell::OpenUltimoCondominio(*main));
    EXPECT_TRUE(chooserShown);
    EXPECT_EQ(registry::frmAnaCondominio().IdCondominio, c01);
    // The stale 999 has been overwritten, so the next start finds the chosen condominio without
    // asking.
    EXPECT_EQ(settings::GetSetting(settings::keys::UltimoCondominio, settings::App::Product), c01);
    EXPECT_EQ(main->Panel("Amministratore")->text(), "Rossi - C01 Via Roma 1");
}

TEST_F(ShellTest, ValidLastCondominioBecomesCurrentWithItsCaption) {
    LoadMain();
    const QString bianchi = AddAdministrator("Bianchi");
    AddCondominio(bianchi, "C01", "Via Roma 1");
    const QString c02 = AddCondominio(bianchi, "C02", "Via Po 2");
    // Stored text that is not a whole number leads to the chooser, just as an id without a row
    // does.
    for (const QString& stored : {QStringLiteral("abc"), QStringLiteral("1.5")}) {
        settings::SaveSetting(settings::keys::UltimoCondominio, stored, settings::App::Product);
        OnWindow<shell::frmSceltaCondominio>([](shell::frmSceltaCondominio& chooser) {
            chooser.SelectRow(0);
            chooser.cmdApri_Click();
        });
        EXPECT_TRUE(shell::OpenUltimoCondominio(*main)) << stored.toStdString();
    }
    // No OnWindow action waits for a chooser this time, so the stored id has to be enough to open
    // the condominio.
    settings::SaveSetting(settings::keys::UltimoCondominio, c02, settings::App::Product);
    EXPECT_TRUE(shell::OpenUltimoCondominio(*main));
    EXPECT_EQ(registry::frmAnaCondominio().IdCondominio, c02);
    EXPECT_EQ(main->Panel("Amministratore")->text(), "Bianchi - C02 Via Po 2");
    EXPECT_EQ(main->windowTitle(), "Hydrova (1.00.b)");
}

TEST_F(ShellTest, ShutdownClosesTheDataAndMakesTheBackup) {
    LoadMain();
    // The copy is checked together with the closed database, as Shutdown does both in one call.
    EXPECT_TRUE(main->Shutdown());
    EXPECT_TRUE(main->Ended());
    EXPECT_FALSE(data::DatabaseForm().Db);
    EXPECT_EQ(Backups().size(), 1);
}

// Hides every modal window of type W that shows while it lives, counting them.
template <typename W>
class Refuse {
public:
    Refuse() {
        // Polls from a timer because the tested call blocks inside a modal window. Unlike OnWindow
        // it goes on until the object is destroyed, and it does not fail when nothing shows.
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* window = dynamic_cast<W*>(widget); window && window->isVisible()) {
                    // A hidden window is passed over at the next tick, so the count goes up once
                    // for each time a window is found showing.
                    ++shown;
                    window->hide();
                }
        });
        timer_.start(10);
    }
    int shown = 0;

private:
    // A member, so the timer and its connection end with the object and the captured this cannot
    // outlive it.
    QTimer timer_;
};

QByteArray Read(const QString& path) {
    QFile f(path);
    // A file that cannot be opened gives empty bytes, which fail a comparison with content that is
    // not empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A damaged main database: the open fails and says so once, the counts that
// follow fail without a box of their own, no wizard or chooser is offered,
// the program stays up, and closing it keeps the backups as they were.
TEST_F(ShellTest, FailedOpenOffersNoWizardAndClosingKeepsTheBackups) {
    data::frmDatabase& database = data::DatabaseForm();
    // Made by hand, because the database has not been opened and the copy below needs its folder.
    ASSERT_TRUE(QDir().mkpath(database.BackupPath()));
    QFile damaged(database.NameDb());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // The same 40000 bytes are expected at the end, which shows that the failed open did not
    // rewrite the file.
    damaged.write(QByteArray(40000, '\x6b'));
    damaged.close();
    QFile good(database.BackupPath() + "/Hydrova.001");
    ASSERT_TRUE(good.open(QIODevice::WriteOnly));
    good.write("copia buona");
    good.close();

    // The answers are in the order of the boxes: Abort for the error from OpenDb, then Ok for the
    // message that names the file and the backup folder.
    dialogs.answer(Answer::Abort).answer(Answer::Ok);
    // LoadMain is not used here, as it records a failure when the databases do not open.
    main = std::make_unique<shell::frmMain>();
    main->Form_Load();
    ASSERT_FALSE(database.Db);
    // Both objects are in place before the call, so a wizard or chooser shown by mistake is hidden
    // and counted and does not block the test.
    Refuse<water::frmHydWizard> wizard;
    Refuse<shell::frmSceltaCondominio> chooser;
    EXPECT_TRUE(shell::OpenUltimoCondominio(*main));
    EXPECT_EQ(wizard.shown, 0);
    EXPECT_EQ(chooser.shown, 0);
    const QStringList boxes = dialogs.messages();
    // Two boxes in all, both from the open: the counts in OpenUltimoCondominio add none.
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[0].endsWith("Nel modulo 'OpenDb'.")) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[1].startsWith("Si è verificato un errore nel'apertura del Database\n\nFile: " + database.NameDb()))
        << boxes[1].toStdString();
    EXPECT_TRUE(boxes[1].endsWith("Le copie di backup dei dati si trovano nella cartella " + database.BackupPath() + "."));
    EXPECT_EQ(main->Panel("Amministratore")->text(), "");

    // Shutdown brings up a third box, about the backup that was not made, and needs an answer of
    // its own.
    dialogs.answer(Answer::Ok);
    EXPECT_TRUE(main->Shutdown());
    EXPECT_TRUE(dialogs.messages().last().startsWith("Copia di backup non riuscita\n\nIl database " + database.NameDb() +
                                                     " non si è aperto"))
        << dialogs.messages().last().toStdString();
    // The full list is compared, so an added copy would show as well as a renamed one.
    EXPECT_EQ(Backups(), QStringList({"Hydrova.001"}));
    EXPECT_EQ(Read(database.BackupPath() + "/Hydrova.001"), "copia buona");
    EXPECT_EQ(Read(database.NameDb()), QByteArray(40000, '\x6b'));
}

TEST_F(ShellTest, WizardWithoutADatabaseReportsTheErrorAndCreatesNothing) {
    // LoadMain is not called, so no database is open, and the wizard is worked through its fields
    // and its click method without being shown.
    water::frmHydWizard wizard;
    wizard.txtAmministratore->setText("Rossi");
    wizard.txtCodiceCondominio->setText("C01");
    // Yes confirms the new condominio, which leads to the insert; Abort then answers the error box
    // that the insert raises.
    dialogs.answer(Answer::Yes).answer(Answer::Abort);
    wizard.cmdFine_Click();
    EXPECT_FALSE(wizard.Ok_NuovoCondominio);
    // The fixture cleared this id at the start, and a failed insert must leave it so.
    EXPECT_TRUE(registry::frmAnaCondominio().IdCondominio.isEmpty());
    const QStringList boxes = dialogs.messages();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[1].startsWith("ERRORE '3420 ")) << boxes[1].toStdString();
    EXPECT_TRUE(boxes[1].endsWith("Nel modulo 'Wizard_AddNew'."));
}

}  // namespace
