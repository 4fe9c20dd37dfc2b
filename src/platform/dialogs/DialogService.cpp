/*
 * Gives the program its one dialog service and the rules on buttons and texts that the services
 * share. MsgBox packs its arguments into a Message for whichever service is installed at that
 * moment.
 */
#include "platform/dialogs/DialogService.h"

#include "platform/Installable.h"

#include <QDebug>

namespace dialogs {

using ProgramDialogs = platform::Installable<DialogService, SilentDialogService>;

Answer SilentDialogService::message(const Message& box) {
    qWarning().noquote() << "Message not shown:" << box.title << ShownText(box.text);
    return SafeAnswer(box.buttons);
}

DialogService& Dialogs() { return ProgramDialogs::Get(); }

DialogService* SetDialogs(DialogService* service) { return ProgramDialogs::Set(service); }

Answer MsgBox(const QString& text, Buttons buttons, Icon icon, const QString& title, int defaultButton) {
    return Dialogs().message({text, buttons, icon, defaultButton, title});
}

QList<Answer> AnswersOf(Buttons buttons) {
    switch (buttons) {
    case Buttons::Ok: return {Answer::Ok};
    case Buttons::OkCancel: return {Answer::Ok, Answer::Cancel};
    case Buttons::AbortRetryIgnore: return {Answer::Abort, Answer::Retry, Answer::Ignore};
    case Buttons::YesNoCancel: return {Answer::Yes, Answer::No, Answer::Cancel};
    case Buttons::YesNo: return {Answer::Yes, Answer::No};
    case Buttons::RetryCancel: return {Answer::Retry, Answer::Cancel};
    }
    // Reached only by a value outside the enumeration.
    return {Answer::Ok};
}

Answer SafeAnswer(Buttons buttons) {
    const QList<Answer> answers = AnswersOf(buttons);
    // The order decides: YesNoCancel offers both Cancel and No and gives Cancel, YesNo gives No,
    // AbortRetryIgnore gives Abort.
    for (Answer a : {Answer::Cancel, Answer::No, Answer::Abort})
        if (answers.contains(a)) return a;
    return Answer::Ok;
}

QString ShownText(const QString& text) {
    QString shown = text;
    // CR LF goes first, or each pair would become two breaks: "a\r\nb\rc" gives three lines.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(u'\r', u'\n');
    return shown;
}

}  // namespace dialogs
