/*
 * Checks the dialog service from two sides: a scripted one that answers boxes from a queue and
 * records them, and the Qt one, whose boxes and windows are built here directly. Callers go
 * through forms::MsgBox or forms::Dialogs(), which reach whichever service is installed, so a
 * scripted one must exist before the calls it is to answer. A box without a fitting answer is
 * reported and gets a fixed harmless reply. The Qt tests inspect a built message box, a status
 * window and painted pixels.
 */
#include "platform/forms/QtDialogService.h"
#include "platform/forms/QtStatusWindow.h"
#include "platform/forms/ScriptedDialogService.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <gtest/gtest.h>

using forms::Answer;
using forms::Buttons;
using forms::Icon;
using Kind = forms::ScriptedDialogService::Kind;

// Four queued answers serve four boxes. The beep between them takes none from the queue but still
// gets a record, which makes five.
TEST(ScriptedDialogs, AnswersInOrderAndRecordsEveryBoxExactly) {
    ScriptedDialogs dialogs;
    dialogs.answer(Answer::Retry).answerInput("Rossi").answer(Answer::No).answerSaveFile("/tmp/a.rtf");

    // The bare carriage returns must come back unchanged in the record; turning them into line
    // feeds is left to BuildMessageBox.
    const QString text = "ERRORE '1 x'\r\rGenerato da y,\rNel modulo 'z'.";
    EXPECT_EQ(forms::MsgBox(text, Buttons::AbortRetryIgnore, Icon::None, "Hydrova Errore"), Answer::Retry);
    EXPECT_EQ(forms::Dialogs().input({"Nome?", "Hydrova", "Bianchi"}), "Rossi");
    forms::Dialogs().beep();
    EXPECT_EQ(forms::MsgBox("Salvare?", Buttons::YesNoCancel, Icon::Question), Answer::No);
    EXPECT_EQ(forms::Dialogs().saveFile({"Salva con nome", "/tmp", "a", "RTF (*.rtf)", "rtf"}), "/tmp/a.rtf");

    ASSERT_EQ(dialogs.shown().size(), 5u);
    const auto& box = dialogs.shown()[0];
    EXPECT_EQ(box.text, text);
    EXPECT_EQ(box.title, "Hydrova Errore");
    EXPECT_EQ(box.buttons, Buttons::AbortRetryIgnore);
    EXPECT_EQ(box.icon, Icon::None);
    EXPECT_EQ(box.defaultButton, 0);
    EXPECT_EQ(dialogs.shown()[1].defaultText, "Bianchi");
    EXPECT_EQ(dialogs.shown()[2].kind, Kind::Beep);
    // The call gave no title, so the record holds the default one.
    EXPECT_EQ(dialogs.shown()[3].title, "Hydrova");
    EXPECT_EQ(dialogs.shown()[3].icon, Icon::Question);
    EXPECT_EQ(dialogs.shown()[4].defaultText, "a");
    // Message boxes alone are listed here: the input box, the beep and the save dialog add no
    // text.
    EXPECT_EQ(dialogs.messages(), QStringList({text, "Salvare?"}));
    EXPECT_EQ(dialogs.beeps(), 1);
    EXPECT_EQ(dialogs.pending(), 0);
}

// Nothing is queued, so six message boxes and three other dialogs make nine reports. The reply is
// Cancel where the box has it, No for Yes/No, Abort for Abort/Retry/Ignore and Ok when that is the
// sole button.
TEST(ScriptedDialogs, UnexpectedBoxesFailAndGetTheSafeAnswer) {
    QStringList reported;
    forms::ScriptedDialogService dialogs([&](const QString& what) { reported << what; });
    struct Case { Buttons buttons; Answer safe; };
    const Case cases[] = {{Buttons::Ok, Answer::Ok}, {Buttons::OkCancel, Answer::Cancel},
                          {Buttons::AbortRetryIgnore, Answer::Abort}, {Buttons::YesNoCancel, Answer::Cancel},
                          {Buttons::YesNo, Answer::No}, {Buttons::RetryCancel, Answer::Cancel}};
    for (const Case& c : cases) EXPECT_EQ(forms::MsgBox("?", c.buttons), c.safe);
    EXPECT_EQ(forms::Dialogs().input({"Nome?", "", ""}), "");
    EXPECT_EQ(forms::Dialogs().folder({"Cartella", "/"}), "");
    // No colour can stand for "none chosen", hence an empty optional where the text and folder
    // dialogs return an empty string.
    EXPECT_FALSE(forms::Dialogs().color({"Colore", Qt::red}).has_value());
    EXPECT_EQ(reported.size(), 9);
    EXPECT_EQ(dialogs.failures(), reported);
    EXPECT_TRUE(reported[0].contains("unexpected message box")) << reported[0].toStdString();
}

TEST(ScriptedDialogs, WrongKindOrAnAnswerTheBoxLacksIsAFailure) {
    // Declared before the service so that it outlives it: the destructor may still report unused
    // answers through the callback.
    QStringList reported;
    forms::ScriptedDialogService dialogs([&](const QString& what) { reported << what; });
    // A call of the wrong kind leaves the queued answer in place: "x" survives the first message
    // box and serves the input call after it.
    dialogs.answerInput("x").answer(Answer::Retry);
    EXPECT_EQ(forms::MsgBox("Primo", Buttons::YesNo), Answer::No);  // the script wanted an input box
    EXPECT_EQ(reported.size(), 1);
    EXPECT_EQ(forms::Dialogs().input({"?", "", ""}), "x");
    EXPECT_EQ(forms::MsgBox("Secondo", Buttons::YesNo), Answer::No);  // Retry is not a button of Yes/No
    EXPECT_EQ(reported.size(), 2);
}

// Services nest like a stack. Each puts back the one it found, so they must be destroyed in the
// reverse order of their creation, which the scopes here ensure.
TEST(ScriptedDialogs, InstallsItselfAndPutsBackTheServiceItReplaced) {
    forms::DialogService* program = &forms::Dialogs();
    QStringList reported;
    {
        forms::ScriptedDialogService outer([&](const QString& what) { reported << what; });
        {
            forms::ScriptedDialogService inner;
            EXPECT_EQ(&forms::Dialogs(), &inner);
        }
        EXPECT_EQ(&forms::Dialogs(), &outer);
        outer.answer(Answer::Ok);  // never asked: reported when the service goes
    }
    EXPECT_EQ(&forms::Dialogs(), program);
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported[0].contains("never shown"));
}

TEST(ScriptedDialogs, StatusWindowIsRecordedAndItsWorkRuns) {
    ScriptedDialogs dialogs;
    bool ran = false;
    // The work runs before status() returns, so its effect can be checked straight away.
    forms::Dialogs().status({"APERTURA\nAttendere", 32}, [&] { ran = true; });
    EXPECT_TRUE(ran);
    ASSERT_EQ(dialogs.shown(Kind::Status).size(), 1u);
    EXPECT_EQ(dialogs.shown(Kind::Status)[0].text, "APERTURA\nAttendere");
    EXPECT_EQ(dialogs.shown(Kind::Status)[0].gradientCode, 32);
}

TEST(QtDialogs, MessageBoxShowsLineBreaksItalianButtonsAndTheDefault) {
    // A lone \r is one break and \r\n is one as well, so \r\r leaves an empty line. The default
    // button counts from 0: index 1 of Abort, Retry, Ignore is Retry, captioned "Riprova".
    const forms::Message box{"Riga uno\r\rRiga due\r\nfine", Buttons::AbortRetryIgnore, Icon::Critical, 1,
                             "Hydrova Errore"};
    const auto dialog = forms::QtDialogService::BuildMessageBox(box);
    EXPECT_EQ(dialog->text(), "Riga uno\n\nRiga due\nfine");
    EXPECT_EQ(dialog->windowTitle(), "Hydrova Errore");
    EXPECT_EQ(dialog->icon(), QMessageBox::Critical);
    QStringList captions;
    for (QAbstractButton* b : dialog->buttons()) captions << b->text();
    // Sorted so that the check does not depend on the order in which Qt lists the buttons.
    captions.sort();
    EXPECT_EQ(captions, QStringList({"Ignora", "Interrompi", "Riprova"}));
    ASSERT_NE(dialog->defaultButton(), nullptr);
    EXPECT_EQ(dialog->defaultButton()->text(), "Riprova");
    EXPECT_EQ(forms::QtDialogService::AnswerOf(*dialog, dialog->defaultButton(), box.buttons), Answer::Retry);
    // With no button clicked, this set of buttons answers Abort.
    EXPECT_EQ(forms::QtDialogService::AnswerOf(*dialog, nullptr, box.buttons), Answer::Abort);
}

TEST(QtDialogs, StatusWindowRunsTheWorkOnceWhileShownThenCloses) {
    int runs = 0;
    bool visibleDuringWork = false;
    QString stateDuringWork;
    // The work needs the window's address, which is known only after construction. This holds
    // because the work runs inside exec(), when the pointer has been set.
    forms::QtStatusWindow* window = nullptr;
    forms::QtStatusWindow status({"APERTURA DEI DATI IN CORSO...", 4}, [&] {
        ++runs;
        visibleDuringWork = window->isVisible();
        stateDuringWork = window->state();
    }, nullptr);
    window = &status;
    status.exec();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(visibleDuringWork);
    EXPECT_EQ(stateDuringWork, "Inizio");
    EXPECT_EQ(status.state(), "Fine");
    EXPECT_FALSE(status.isVisible());
}

// One code sets both ends of the fade: 4 runs from blue to black, 32 from black to blue, and 1 +
// 16 from red to green.
TEST(QtDialogs, GradientFadesByColourCode) {
    struct Case { int code; QColor top; QColor bottom; };
    const Case cases[] = {{4, QColor(0, 0, 255), QColor(0, 0, 0)},
                          {32, QColor(0, 0, 0), QColor(0, 0, 255)},
                          {1 + 16, QColor(255, 0, 0), QColor(0, 255, 0)}};
    for (const Case& c : cases) {
        QImage image(40, 100, QImage::Format_RGB32);
        QPainter painter(&image);
        forms::PaintGradient(painter, image.rect(), c.code);
        painter.end();
        EXPECT_EQ(image.pixelColor(20, 0), c.top) << c.code;
        const QColor bottom = image.pixelColor(20, 99);
        // The top row must match exactly, but the last row may stop just short of the end colour,
        // so each channel may differ by 8.
        EXPECT_NEAR(bottom.red(), c.bottom.red(), 8) << c.code;
        EXPECT_NEAR(bottom.green(), c.bottom.green(), 8) << c.code;
        EXPECT_NEAR(bottom.blue(), c.bottom.blue(), 8) << c.code;
    }
}
