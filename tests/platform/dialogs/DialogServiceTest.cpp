#include "platform/dialogs/ScriptedDialogService.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <gtest/gtest.h>

using dialogs::Answer;
using dialogs::Buttons;
using dialogs::Icon;
using Kind = dialogs::ScriptedDialogService::Kind;

namespace {

// What a box closed without choosing answers, by its buttons.
struct SafeCase { Buttons buttons; Answer safe; };
const SafeCase kSafeAnswers[] = {{Buttons::Ok, Answer::Ok}, {Buttons::OkCancel, Answer::Cancel},
                                 {Buttons::AbortRetryIgnore, Answer::Abort}, {Buttons::YesNoCancel, Answer::Cancel},
                                 {Buttons::YesNo, Answer::No}, {Buttons::RetryCancel, Answer::Cancel}};

}  // namespace

TEST(ScriptedDialogs, AnswersInOrderAndRecordsEveryBoxExactly) {
    ScriptedDialogs dialogs;
    dialogs.answer(Answer::Retry).answerInput("Rossi").answer(Answer::No).answerSaveFile("/tmp/a.rtf");

    const QString text = "ERRORE '1 x'\r\rGenerato da y,\rNel modulo 'z'.";
    EXPECT_EQ(dialogs::MsgBox(text, Buttons::AbortRetryIgnore, Icon::None, "Hydrova Errore"), Answer::Retry);
    EXPECT_EQ(dialogs::Dialogs().input({"Nome?", "Hydrova", "Bianchi"}), "Rossi");
    dialogs::Dialogs().beep();
    EXPECT_EQ(dialogs::MsgBox("Salvare?", Buttons::YesNoCancel, Icon::Question), Answer::No);
    EXPECT_EQ(dialogs::Dialogs().saveFile({"Salva con nome", "/tmp", "a", "RTF (*.rtf)", "rtf"}), "/tmp/a.rtf");

    ASSERT_EQ(dialogs.shown().size(), 5u);
    const auto& box = dialogs.shown()[0];
    EXPECT_EQ(box.text, text);
    EXPECT_EQ(box.title, "Hydrova Errore");
    EXPECT_EQ(box.buttons, Buttons::AbortRetryIgnore);
    EXPECT_EQ(box.icon, Icon::None);
    EXPECT_EQ(box.defaultButton, 0);
    EXPECT_EQ(dialogs.shown()[1].defaultText, "Bianchi");
    EXPECT_EQ(dialogs.shown()[2].kind, Kind::Beep);
    EXPECT_EQ(dialogs.shown()[3].title, "Hydrova");
    EXPECT_EQ(dialogs.shown()[3].icon, Icon::Question);
    EXPECT_EQ(dialogs.shown()[4].defaultText, "a");
    EXPECT_EQ(dialogs.messages(), QStringList({text, "Salvare?"}));
    EXPECT_EQ(dialogs.beeps(), 1);
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST(ScriptedDialogs, UnexpectedBoxesFailAndGetTheSafeAnswer) {
    QStringList reported;
    dialogs::ScriptedDialogService dialogs([&](const QString& what) { reported << what; });
    for (const SafeCase& c : kSafeAnswers) EXPECT_EQ(dialogs::MsgBox("?", c.buttons), c.safe);
    EXPECT_EQ(dialogs::Dialogs().input({"Nome?", "", ""}), "");
    EXPECT_EQ(dialogs::Dialogs().folder({"Cartella", "/"}), "");
    EXPECT_FALSE(dialogs::Dialogs().color({"Colore", 0xFFFF0000}).has_value());
    EXPECT_EQ(reported.size(), 9);
    EXPECT_EQ(dialogs.failures(), reported);
    EXPECT_TRUE(reported[0].contains("unexpected message box")) << reported[0].toStdString();
}

TEST(ScriptedDialogs, WrongKindOrAnAnswerTheBoxLacksIsAFailure) {
    QStringList reported;
    dialogs::ScriptedDialogService dialogs([&](const QString& what) { reported << what; });
    dialogs.answerInput("x").answer(Answer::Retry);
    EXPECT_EQ(dialogs::MsgBox("Primo", Buttons::YesNo), Answer::No);  // the script wanted an input box
    EXPECT_EQ(reported.size(), 1);
    EXPECT_EQ(dialogs::Dialogs().input({"?", "", ""}), "x");
    EXPECT_EQ(dialogs::MsgBox("Secondo", Buttons::YesNo), Answer::No);  // Retry is not a button of Yes/No
    EXPECT_EQ(reported.size(), 2);
}

TEST(ScriptedDialogs, InstallsItselfAndPutsBackTheServiceItReplaced) {
    dialogs::DialogService* program = &dialogs::Dialogs();
    QStringList reported;
    {
        dialogs::ScriptedDialogService outer([&](const QString& what) { reported << what; });
        {
            dialogs::ScriptedDialogService inner;
            EXPECT_EQ(&dialogs::Dialogs(), &inner);
        }
        EXPECT_EQ(&dialogs::Dialogs(), &outer);
        outer.answer(Answer::Ok);  // never asked: reported when the service goes
    }
    EXPECT_EQ(&dialogs::Dialogs(), program);
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported[0].contains("never shown"));
}

TEST(ScriptedDialogs, StatusWindowIsRecordedAndItsWorkRuns) {
    ScriptedDialogs dialogs;
    bool ran = false;
    dialogs::Dialogs().status({"APERTURA\nAttendere", 32}, [&] { ran = true; });
    EXPECT_TRUE(ran);
    ASSERT_EQ(dialogs.shown(Kind::Status).size(), 1u);
    EXPECT_EQ(dialogs.shown(Kind::Status)[0].text, "APERTURA\nAttendere");
    EXPECT_EQ(dialogs.shown(Kind::Status)[0].gradientCode, 32);
}

TEST(SilentDialogs, WithNoServiceInstalledNothingShowsAndEveryBoxGetsItsSafeAnswer) {
    ASSERT_EQ(dialogs::SetDialogs(nullptr), nullptr);
    for (const SafeCase& c : kSafeAnswers) EXPECT_EQ(dialogs::MsgBox("?", c.buttons), c.safe);
    EXPECT_EQ(dialogs::Dialogs().input({"Nome?", "", "Bianchi"}), "");
    EXPECT_EQ(dialogs::Dialogs().openFile({"Apri", "/", "", "", ""}), "");
    EXPECT_FALSE(dialogs::Dialogs().color({"Colore", 0xFFFF0000}).has_value());
    bool ran = false;
    dialogs::Dialogs().status({"Attendere", 4}, [&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
}
