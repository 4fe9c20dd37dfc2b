/*
 * Answers the message boxes of a running test by matching each box's text, then hands the box to
 * ScriptedDialogService, whose failure callback becomes a gtest failure.
 */
#include "support/FaultAnswers.h"

#include "data/ui/DataEvents.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>

FaultAnswers::FaultAnswers()
    : ScriptedDialogService([](const QString& what) { ADD_FAILURE() << what.toStdString(); }) {
    acceptNotices();
}

void FaultAnswers::OnErrors(QList<dialogs::Answer> answers) { errors_ = std::move(answers); }

QStringList FaultAnswers::Errors() const {
    return messages().filter(QRegularExpression(QStringLiteral("^ERRORE ")));
}

dialogs::Answer FaultAnswers::message(const dialogs::Message& box) {
    // With {Ignore, Abort} the first error box takes Ignore off the list and later ones read Abort
    // in place, so a list once filled never runs empty.
    if (box.text.startsWith(QStringLiteral("ERRORE ")) && !errors_.isEmpty())
        answer(errors_.size() > 1 ? errors_.takeFirst() : errors_.front());
    else if (box.text == data::kSavePrompt)
        answer(save_);
    else if (box.text == data::kDeletePrompt ||
             std::any_of(yesTo_.cbegin(), yesTo_.cend(), [&](const QString& ending) { return box.text.endsWith(ending); }))
        answer(dialogs::Answer::Yes);
    return ScriptedDialogService::message(box);
}
