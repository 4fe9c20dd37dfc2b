#include "data/ui/LongWork.h"

#include "data/ui/Frmt.h"
#include "data/ui/ProgressDisplay.h"

#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using data::LongWork;
using dialogs::Answer;

namespace {

// A window with a text box that has the focus, as a list or report window.
class LongWorkTest : public ::testing::Test {
protected:
    LongWorkTest() {
        (new QVBoxLayout(&window))->addWidget(field);
        window.show();
        field->setFocus();
    }

    void pressEsc() { QApplication::postEvent(field, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier)); }

    ScriptedDialogs dialogs;
    QWidget window;
    QLineEdit* field = new QLineEdit;
};

}  // namespace

TEST_F(LongWorkTest, EscAsksAndYesStopsAtTheNextYield) {
    dialogs.answer(Answer::No).answer(Answer::Yes);
    int done = 0;
    {
        LongWork work(window);
        ASSERT_TRUE(work.Started());
        for (int item = 0; item < 10; ++item) {
            if (work.Yield()) break;
            ++done;
            if (item == 2 || item == 4) pressEsc();
        }
        EXPECT_TRUE(work.Interrupted());
    }
    EXPECT_EQ(done, 5) << "No goes on; Yes stops before the next item";
    ASSERT_EQ(dialogs.shown().size(), 2u);
    const auto& box = dialogs.shown().front();
    EXPECT_EQ(box.text, data::kInterruptQuestion);
    EXPECT_EQ(box.title, "Interrompi");
    EXPECT_EQ(box.buttons, dialogs::Buttons::YesNo);
    EXPECT_EQ(box.icon, dialogs::Icon::Exclamation);

    // With no work running Esc is the window's own again: no question.
    pressEsc();
    QApplication::processEvents();
    EXPECT_EQ(dialogs.shown().size(), 2u);
}

// A key typed while a long work runs reaches the program only when the event
// loop polls for it (here a timer's, which likewise fires only then): the work
// still sees it while it runs, not just at its start.
TEST_F(LongWorkTest, AKeyArrivingMidWorkIsSeenBeforeTheWorkEnds) {
    dialogs.answer(Answer::Yes);
    QTimer::singleShot(50, field, [this] { QTest::keyClick(field, Qt::Key_Escape); });
    LongWork work(window);
    QElapsedTimer clock;
    clock.start();
    while (!work.Yield() && clock.elapsed() < 10000) {
    }
    EXPECT_TRUE(work.Interrupted()) << "Esc was not seen while the work ran";
    EXPECT_EQ(dialogs.messages(), QStringList{data::kInterruptQuestion});
}

TEST_F(LongWorkTest, TheWindowDoesNotCloseMidRunAndASecondWorkIsRefused) {
    dialogs.answer(Answer::No);
    QWidget other;
    {
        LongWork work(window);
        work.Yield();
        window.close();
        EXPECT_TRUE(window.isVisible()) << "closing is refused while the work runs";
        EXPECT_FALSE(work.Interrupted());
        EXPECT_EQ(dialogs.messages(), QStringList{data::kInterruptQuestion});

        LongWork second(other);
        EXPECT_FALSE(second.Started());
        EXPECT_TRUE(LongWork::Running());
    }
    EXPECT_FALSE(LongWork::Running());
    LongWork after(other);
    EXPECT_TRUE(after.Started()) << "a new work starts once the first has ended";
    EXPECT_TRUE(window.close());
}

TEST_F(LongWorkTest, AnImportAsksWithItsOwnQuestionFromItsButton) {
    dialogs.answer(Answer::Yes);
    LongWork work(window, {settings::kProgramTitle, dialogs::Icon::Question, 1});
    work.AskToStop();
    EXPECT_TRUE(work.Yield());
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown().front().title, settings::kProgramTitle);
    EXPECT_EQ(dialogs.shown().front().icon, dialogs::Icon::Question);
    EXPECT_EQ(dialogs.shown().front().defaultButton, 1);
}

// A work of many small steps shows its progress at the pace of the display:
// a value only when it changed, at most once an interval (and at the start),
// and where the work ended once it ends, whatever the pace held back.
TEST_F(LongWorkTest, ItsBarShowsAtThePaceOfTheDisplayAndEndsOnTheFinalValue) {
    auto* bar = new QProgressBar;
    window.layout()->addWidget(bar);
    data::ProgressReset(*bar);
    QList<int> shown;
    QObject::connect(bar, &QProgressBar::valueChanged, [&](int value) { shown << value; });
    constexpr int kSteps = 30000;
    QElapsedTimer clock;
    clock.start();
    {
        LongWork work(window);
        int counter = 0;
        for (int step = 0; step < kSteps - 1; ++step) {
            if (work.Yield()) break;
            data::ProgressStep(*bar, counter, kSteps);
        }
    }
    const qint64 elapsed = clock.elapsed();
    EXPECT_EQ(bar->value(), 100 * (kSteps - 1) / kSteps) << "the final value is shown";
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.last(), 99);
    EXPECT_LE(shown.size(), elapsed / data::kProgressInterval + 2) << "shown more often than the pace allows";
    for (int i = 1; i < shown.size(); ++i) EXPECT_GT(shown[i], shown[i - 1]) << "a value shown twice";
}
