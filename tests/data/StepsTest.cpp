/*
 * Checks how a list of steps reacts to errors according to the answer given in the error box. The
 * runners take a Trap, which names the procedure, sets the display mode and is told of each error
 * it handles, and the steps to run in order. RunSteps, RunStepsWhole and RunStepsGoingOn differ in
 * what Ignore and Abort lead to, while Retry repeats the failing step in all three. The tests read
 * the outcome from the names of the steps that ran and the number of errors trapped. ActionOf and
 * ErrorOf, which map an answer and an exception, are checked on their own.
 */
#include "data/Steps.h"

#include "data/RecordGone.h"

#include "platform/dao/DaoError.h"
#include "platform/printer/Error.h"
#include "support/RecordingProgramEnd.h"
#include "support/ScriptedDialogs.h"
#include "support/TempHome.h"

#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>
#include <new>

using dialogs::Answer;

namespace {

class StepsTest : public ::testing::Test {
protected:
    TempHome home;
    ScriptedDialogs dialogs;
    QStringList ran;
    int errors = 0;

    // A step that fails the first `failures` times it runs.
    data::Step Failing(const QString& name, int failures) {
        // The count sits behind a shared pointer because the lambda is not mutable, and so that
        // copies of the step go on with the same count.
        return [this, name, failures, count = std::make_shared<int>(0)] {
            // The name is noted before the failure, so every attempt appears in the list, failed
            // ones included.
            ran << name;
            if ((*count)++ < failures) dao::Raise(dao::err::FileNotFound, "DAO.Workspace");
        };
    }
    data::Step Plain(const QString& name) {
        return [this, name] { ran << name; };
    }
    data::Trap Trapped(short mode = data::kDisplayDialog) {
        return {"Prova", mode, [this](const data::ErrInfo&) { ++errors; }};
    }
};

}  // namespace

TEST_F(StepsTest, RiprovaRepeatsTheFailingStep) {
    // Step b fails twice and succeeds on its third run, hence three b entries but two errors.
    dialogs.answer(Answer::Retry).answer(Answer::Retry);
    EXPECT_EQ(data::RunSteps(Trapped(), {Plain("a"), Failing("b", 2), Plain("c")}), data::StepsEnd::Completed);
    EXPECT_EQ(ran, QStringList({"a", "b", "b", "b", "c"}));
    EXPECT_EQ(errors, 2);
    EXPECT_TRUE(dialogs.messages()[0].contains("Nel modulo 'Prova'"));
}

TEST_F(StepsTest, IgnoraGoesOnWithTheNextStep) {
    dialogs.answer(Answer::Ignore);
    // With nine failures set, a would fail again if repeated; a single a in the list shows it was
    // skipped.
    EXPECT_EQ(data::RunSteps(Trapped(), {Failing("a", 9), Plain("b")}), data::StepsEnd::Completed);
    EXPECT_EQ(ran, QStringList({"a", "b"}));
}

TEST_F(StepsTest, TerminaLeavesSoTheExitPathRuns) {
    dialogs.answer(Answer::Abort);
    EXPECT_EQ(data::RunSteps(Trapped(), {Failing("a", 9), Plain("b")}), data::StepsEnd::Left);
    EXPECT_EQ(ran, QStringList({"a"}));
    EXPECT_EQ(errors, 1);
}

TEST_F(StepsTest, AWholeUnitRetriesButLeavesOnIgnoraAsOnTermina) {
    // Retry repeats only step a, not the unit from its start. Ignore at b then leaves, so c does
    // not run.
    dialogs.answer(Answer::Retry).answer(Answer::Ignore);
    EXPECT_EQ(data::RunStepsWhole(Trapped(), {Failing("a", 1), Failing("b", 9), Plain("c")}), data::StepsEnd::Left);
    EXPECT_EQ(ran, QStringList({"a", "a", "b"}));
    dialogs.answer(Answer::Retry);
    EXPECT_EQ(data::RunStepsWhole(Trapped(), {Failing("d", 1), Plain("e")}), data::StepsEnd::Completed);
}

TEST_F(StepsTest, SilentTrapLeavesWithoutABox) {
    // No answer is scripted: the silent mode leaves without asking.
    EXPECT_EQ(data::RunSteps(Trapped(data::kDisplaySilent), {Failing("a", 1), Plain("b")}), data::StepsEnd::Left);
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(StepsTest, GoingOnRunsEveryStepAfterTerminaOrIgnoraAndTheFailingOneAgainAfterRiprova) {
    // Abort at a still goes on to b. There Retry runs b again, and Ignore on its second failure
    // moves to c: three errors in all.
    dialogs.answer(Answer::Abort).answer(Answer::Retry).answer(Answer::Ignore);
    data::RunStepsGoingOn(Trapped(), {Failing("a", 9), Failing("b", 9), Plain("c")});
    EXPECT_EQ(ran, QStringList({"a", "b", "b", "c"}));
    EXPECT_EQ(errors, 3);
}

// While a row is written, a record found deleted meanwhile goes past the
// traps of the writer's own steps; a box the writer shows runs an event loop
// of its own, and a trap reached from it (a timer, a window's event) is no
// step of the writer's: it reports the error and acts on the answer.
TEST_F(StepsTest, ARecordGoneGoesPastTheWritersOwnTrapsAloneWhileARowIsWritten) {
    const data::Step gone = [this] {
        ran << "gone";
        dao::Raise(dao::err::RecordDeleted, "DAO.Recordset");
    };
    // Lives until the end of the test, so it is still in force while the event loop below runs.
    const data::RecordGoneGoesOn writing;
    // The error passes through RunSteps to the caller, and the trap is not told of it.
    EXPECT_THROW(data::RunSteps(Trapped(), {gone}), dao::DaoError);
    EXPECT_EQ(errors, 0);

    dialogs.answer(Answer::Abort);
    QEventLoop underTheWritersBox;
    bool escaped = false;
    data::StepsEnd end = data::StepsEnd::Completed;
    // Fires only once the loop is running, so these steps run from inside a nested event loop, as
    // a timer would under an open box.
    QTimer::singleShot(0, &underTheWritersBox, [&] {
        try {
            end = data::RunSteps(Trapped(), {gone, Plain("after")});
        } catch (...) {
            escaped = true;
        }
        // Reached on both paths; without it exec would not return.
        underTheWritersBox.quit();
    });
    underTheWritersBox.exec();
    EXPECT_FALSE(escaped);
    EXPECT_EQ(end, data::StepsEnd::Left);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(ran, QStringList({"gone", "gone"}));
}

TEST_F(StepsTest, AnyOtherAnswerEndsTheProgramAsAFailure) {
    // Records the requested program ends instead of letting them stop the test process, so
    // ActionOf still returns a value below.
    RecordingProgramEnd ended;
    EXPECT_EQ(data::ActionOf(3), data::Action::Leave);
    EXPECT_EQ(data::ActionOf(4), data::Action::Retry);
    EXPECT_EQ(data::ActionOf(5), data::Action::Next);
    EXPECT_EQ(ended.ends(), 0);
    // Answers outside 3, 4 and 5 ask for the program's end; 2 and 0 give one failure code each.
    EXPECT_EQ(data::ActionOf(2), data::Action::Leave);
    EXPECT_EQ(data::ActionOf(0), data::Action::Leave);
    EXPECT_EQ(ended.exitCodes, QList<int>({EXIT_FAILURE, EXIT_FAILURE}));
}

// An exception of no known kind becomes number 51 with a general description, its what() text
// moving to the detail. A thrown int has no such text, so its detail is empty.
TEST(ErrorOf, KeepsNumberDescriptionSourceAndDetailOfEveryLayer) {
    struct Case { std::exception_ptr error; qint32 number; QString description; QString source; QString detail; };
    const Case cases[] = {
        {std::make_exception_ptr(dao::DaoError(3022, "Duplicato", "DAO.Recordset", "UNIQUE constraint failed")), 3022,
         "Duplicato", "DAO.Recordset", "UNIQUE constraint failed"},
        {std::make_exception_ptr(data::ProgramError({53, "Impossibile trovare il file", "Hydrova", 0})), 53,
         "Impossibile trovare il file", "Hydrova", ""},
        {std::make_exception_ptr(printer::Error(printer::InvalidValue, "Zoom non valido: 0")), 380,
         "Zoom non valido: 0", "Printer", ""},
        {std::make_exception_ptr(std::runtime_error("guasto")), 51, "Errore interno", "Hydrova", "guasto"},
        {std::make_exception_ptr(std::bad_alloc()), 7, "Memoria esaurita", "Hydrova", ""},
        {std::make_exception_ptr(42), 51, "Errore interno", "Hydrova", ""},
    };
    for (const Case& c : cases) {
        const data::ErrInfo info = data::ErrorOf(c.error);
        EXPECT_EQ(info.Number, c.number) << c.description.toStdString();
        EXPECT_EQ(info.Description, c.description);
        EXPECT_EQ(info.Source, c.source);
        EXPECT_EQ(info.Detail, c.detail);
        EXPECT_EQ(info.Line, 0);
    }
}
