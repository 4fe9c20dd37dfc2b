#include "support/ProgramFixture.h"

#include "data/Errore.h"
#include "data/Steps.h"
#include "platform/dao/DaoError.h"
#include "platform/forms/DbGrid.h"
#include "shell/frmMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <stdexcept>

namespace {

using dialogs::Answer;

QString LogText() {
    QFile log(data::Errore::LogFile());
    if (!log.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(log.readAll());
}

// Throws from the handler of a key event of the widget it watches.
class ThrowingKeys : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) throw std::runtime_error("a key handler failed");
        return QObject::eventFilter(watched, event);
    }
};

struct Untrapped {
    const char* name;
    // The handler that throws: the clicked signal of a button, or a key event.
    bool fromSignal;
    Answer answer;
    const char* box;
    const char* logged;  // the number field of its log record
    friend void PrintTo(const Untrapped& c, std::ostream* os) { *os << c.name; }
};

class UntrappedErrorTest : public ::testing::TestWithParam<Untrapped> {
protected:
    ProgramFixture program;
};

// An error that leaves a handler is shown in the error box and logged; the
// handler is left whatever the answer, and the user goes on working.
TEST_P(UntrappedErrorTest, IsShownLoggedAndTheProgramGoesOn) {
    const Untrapped& c = GetParam();
    program.SeedCondominium();
    bool goesOn = false;
    int runs = 0;
    program.RunProgram([&](shell::frmMain& main, UserDriver& user) {
        program.dialogs.answer(c.answer);
        ThrowingKeys keys;
        if (c.fromSignal) {
            ASSERT_TRUE(user.Menu(QStringLiteral("Anagrafiche > Unità immobiliari")));
            QAbstractButton* button = UserDriver::Button(user.ActiveWindow(), QStringLiteral("Apri: PALAZZINA/SCALA"));
            ASSERT_TRUE(button);
            QObject::connect(button, &QAbstractButton::clicked, &main, [&runs] {
                ++runs;
                dao::Raise(dao::err::DiskIo, QStringLiteral("DAO.Database"));
            });
            UserDriver::Click(button);
        } else {
            ASSERT_TRUE(user.Menu(QStringLiteral("Anagrafiche > Proprietari/inquilini")));
            auto* surname = qobject_cast<QLineEdit*>(UserDriver::Field(user.ActiveWindow(), QStringLiteral("Cognome")));
            ASSERT_TRUE(surname);
            surname->installEventFilter(&keys);
            QTest::keyClick(surname, Qt::Key_B);
            surname->removeEventFilter(&keys);
        }
        ASSERT_EQ(program.dialogs.messages().size(), 1);
        EXPECT_TRUE(program.dialogs.messages().front().startsWith(QString::fromUtf8(c.box)))
            << program.dialogs.messages().front().toStdString();
        EXPECT_TRUE(main.isVisible());
        EXPECT_FALSE(main.Ended());
        // The user goes on: another window opens from the menus.
        goesOn = user.Menu(QStringLiteral("Anagrafiche > Fornitori"));
    });
    EXPECT_TRUE(goesOn);
    if (c.fromSignal) {
        EXPECT_EQ(runs, 1) << "Riprova does not run a handler that was left";
    }
    EXPECT_EQ(program.endedNow.ends(), 0);
    const QString log = LogText();
    EXPECT_EQ(log.count(QString::fromUtf8(c.logged)), 1) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("\"Visualizzato\""))) << log.toStdString();
    EXPECT_TRUE(program.dialogs.failures().isEmpty()) << program.dialogs.failures().join('\n').toStdString();
}

// Throws from the handler of a mouse press on the widget it watches.
class ThrowingPresses : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) throw std::runtime_error("a click handler failed");
        return QObject::eventFilter(watched, event);
    }
};

class ErrorContextTest : public ProgramRunTest {};

// The box names where the error left the program as the program names it:
// the window's caption and the grid, not the part of it the toolkit made.
TEST_F(ErrorContextTest, NamesTheWindowAndTheControlTheProgramNamed) {
    SeedCondominium();
    RunProgram([&](shell::frmMain&, UserDriver& user) {
        ASSERT_TRUE(user.Menu(QStringLiteral("Acqua > Misuratore generale")));
        forms::DbGrid* grid = UserDriver::Grid(user.ActiveWindow(), QStringLiteral("dbgMisuratoreScala"));
        ASSERT_TRUE(grid);
        ThrowingPresses presses;
        grid->viewport()->installEventFilter(&presses);
        dialogs.answer(Answer::Abort);
        UserDriver::ClickCell(*grid, 0, QStringLiteral("Scala"));
        grid->viewport()->removeEventFilter(&presses);
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.messages().front().contains(
            QStringLiteral("Nel modulo 'Misuratore generale - dbgMisuratoreScala'")))
            << dialogs.messages().front().toStdString();
    });
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, UntrappedErrorTest,
    ::testing::Values(Untrapped{"SignalTermina", true, Answer::Abort, "ERRORE '3043 Errore di disco o di rete.'", ",3043,"},
                      Untrapped{"SignalRiprova", true, Answer::Retry, "ERRORE '3043 Errore di disco o di rete.'", ",3043,"},
                      Untrapped{"SignalIgnora", true, Answer::Ignore, "ERRORE '3043 Errore di disco o di rete.'", ",3043,"},
                      Untrapped{"KeyEvent", false, Answer::Abort, "ERRORE '51 ", ",51,"}),
    [](const ::testing::TestParamInfo<Untrapped>& info) { return std::string(info.param.name); });

// A unit of work lost to a failure gets the answer given in the failure's box
// and acts on it. One that no unit took reaches the event loop: the failure
// was shown and logged when it happened, so no second box; its record says
// which procedure's answer was left unacted, and the user goes on.
TEST(UnitLostTest, ReachingTheEventLoopIsLoggedOnceWithoutABox) {
    ProgramFixture program;
    program.SeedCondominium();
    bool goesOn = false;
    program.RunProgram([&](shell::frmMain& main, UserDriver& user) {
        ASSERT_TRUE(user.Menu(QStringLiteral("Anagrafiche > Unità immobiliari")));
        QAbstractButton* button = UserDriver::Button(user.ActiveWindow(), QStringLiteral("Apri: PALAZZINA/SCALA"));
        ASSERT_TRUE(button);
        QObject::connect(button, &QAbstractButton::clicked, &main, [] {
            throw data::UnitLost{data::Action::Retry, QStringLiteral("UnitàImmobiliare_Update")};
        });
        UserDriver::Click(button);
        EXPECT_TRUE(program.dialogs.messages().isEmpty()) << program.dialogs.messages().join('\n').toStdString();
        EXPECT_FALSE(main.Ended());
        goesOn = user.Menu(QStringLiteral("Anagrafiche > Fornitori"));
    });
    EXPECT_TRUE(goesOn);
    EXPECT_EQ(program.endedNow.ends(), 0);
    const QStringList records = LogText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(records.size(), 1) << LogText().toStdString();
    EXPECT_TRUE(records.front().contains(QStringLiteral(",3246,"))) << records.front().toStdString();
    EXPECT_TRUE(records.front().contains(QStringLiteral(",\"UnitàImmobiliare_Update\",0,"))) << records.front().toStdString();
    EXPECT_TRUE(records.front().endsWith(QStringLiteral("\"Non visualizzato\",\"Termina\""))) << records.front().toStdString();
    EXPECT_TRUE(program.dialogs.failures().isEmpty()) << program.dialogs.failures().join('\n').toStdString();
}

}  // namespace
