#pragma once
#include "platform/dialogs/ScriptedDialogService.h"

#include <QList>
#include <QStringList>

// A user who goes on through every box a failing write shows: Sì to the save
// question (or the answer given), to the delete question and to the questions
// given, each error box ("ERRORE ...") answered with the next answer of
// the list given, the last one again for every later box, Ok to a notice.
// Every box is kept; any other question is a failure of the running test.
//
//   FaultAnswers user;
//   user.OnErrors({dialogs::Answer::Ignore, dialogs::Answer::Abort});
//   ... F3 ...
//   EXPECT_EQ(user.Errors().size(), 2);
class FaultAnswers : public dialogs::ScriptedDialogService {
public:
    FaultAnswers();

    // The answers to the next error boxes, in order; the last one stands for any after them.
    void OnErrors(QList<dialogs::Answer> answers);
    // The answer to the save question from now on (Sì at the start).
    void OnSaveQuestion(dialogs::Answer answer) { save_ = answer; }
    // Sì from now on to every question whose text ends with `ending`, however
    // often it is asked among the error boxes.
    void YesTo(const QString& ending) { yesTo_ << ending; }
    // The error boxes shown since the last clear().
    QStringList Errors() const;

    dialogs::Answer message(const dialogs::Message& box) override;

private:
    QList<dialogs::Answer> errors_;
    dialogs::Answer save_ = dialogs::Answer::Yes;
    QStringList yesTo_;
};
