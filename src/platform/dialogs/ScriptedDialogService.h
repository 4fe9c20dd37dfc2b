#pragma once
#include "platform/dialogs/DialogService.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace dialogs {

// The dialog service of the tests. It installs itself as the program's service
// while it lives, answers each box from a script given in advance, in order, and
// records every box exactly as asked (texts with their CRs, buttons, icon,
// default button, title), every beep, every status window and About box.
//
// A box the script did not expect (none left, a different kind, an answer the box
// does not offer) is a failure: it is recorded in failures(), passed to the
// failure handler (tests hand it to GoogleTest), and answered with the box's safe
// answer (Cancel, No, Abort or Ok; "" or nothing for the other dialogs). It does
// not throw, so the program's own error traps never mistake it for a run-time
// error. Script entries never asked for are failures too, reported when the
// service is destroyed.
class ScriptedDialogService : public DialogService {
public:
    enum class Kind { Message, Input, OpenFile, SaveFile, Folder, Color, Printer, PageSetup, Beep, Status, About };

    // One box as it was shown, with what it answered.
    struct Shown {
        Kind kind = Kind::Message;
        QString text;  // message text, input prompt, status message
        QString title;
        Buttons buttons = Buttons::Ok;
        Icon icon = Icon::None;
        int defaultButton = 0;
        QString defaultText;  // input default, proposed file name
        QString folder;       // starting folder of a file or folder dialog
        QString filter;
        int gradientCode = 0;
        Answer answer = Answer::Ok;
        QString reply;        // text, file or folder answered
    };

    using FailureHandler = std::function<void(const QString&)>;

    explicit ScriptedDialogService(FailureHandler onFailure = {});
    ~ScriptedDialogService() override;
    ScriptedDialogService(const ScriptedDialogService&) = delete;
    ScriptedDialogService& operator=(const ScriptedDialogService&) = delete;

    // The script: each call queues the reply to the next box, in order.
    ScriptedDialogService& answer(Answer reply);
    ScriptedDialogService& answerInput(const QString& text);  // "" is a cancelled input box
    ScriptedDialogService& answerOpenFile(const QString& path);
    ScriptedDialogService& answerSaveFile(const QString& path);
    ScriptedDialogService& answerFolder(const QString& path);
    ScriptedDialogService& answerColor(std::optional<Rgb> color);
    ScriptedDialogService& answerPrinter(bool accepted);
    // The printer dialog confirmed after the choices a user makes in it (a
    // printer, printing to a file) are made on its printer by choose.
    ScriptedDialogService& answerPrinter(std::function<void(QPrinter&)> choose);
    ScriptedDialogService& answerPageSetup(bool accepted);

    // While on, a box with the Ok button alone that no scripted message box
    // awaits is recorded and answered Ok: a sweep over many windows counts the
    // notices it allows instead of scripting each one. Off at the start.
    ScriptedDialogService& acceptNotices(bool on = true) {
        acceptNotices_ = on;
        return *this;
    }

    // While set, every error box (Interrompi, Riprova, Ignora) that no scripted
    // message box awaits is given this answer: a case that answers Ignora to
    // every box, however many its steps raise, scripts none of them. None at the start.
    ScriptedDialogService& answerEveryErrorBox(std::optional<Answer> reply) {
        everyErrorBox_ = reply;
        return *this;
    }

    // Called as each message box is asked, before it is answered: a test looks
    // at what the user would see beside the box.
    ScriptedDialogService& onMessage(std::function<void(const Shown&)> look) {
        onMessage_ = std::move(look);
        return *this;
    }

    const std::vector<Shown>& shown() const { return shown_; }
    // The boxes of one kind, in order.
    std::vector<Shown> shown(Kind kind) const;
    // The texts of the message boxes, in order.
    QStringList messages() const;
    int beeps() const;
    // The mouse pointer last set: 0 the default, 11 the hourglass.
    int pointer() const { return pointer_; }
    const QStringList& failures() const { return failures_; }
    // Script entries not asked for yet.
    int pending() const { return static_cast<int>(script_.size()); }
    void clear();

    Answer message(const Message& box) override;
    QString input(const InputRequest& request) override;
    QString openFile(const FileRequest& request) override;
    QString saveFile(const FileRequest& request) override;
    QString folder(const FolderRequest& request) override;
    std::optional<Rgb> color(const ColorRequest& request) override;
    bool printer(QPrinter& printer, const QString& title) override;
    bool pageSetup(QPrinter& printer, const QString& title) override;
    void beep() override;
    void mousePointer(int pointer) override { pointer_ = pointer; }
    void status(const StatusRequest& request, const std::function<void()>& work) override;
    void about(const AboutBox& box) override;

private:
    struct Entry {
        Kind kind;
        Answer answer = Answer::Ok;
        QString text;
        std::optional<Rgb> color;
        bool accepted = false;
        std::function<void(QPrinter&)> choose = {};
    };

    // The next entry when it is of the kind asked; none (and a failure) otherwise.
    std::optional<Entry> next(Kind kind, const QString& what);
    void fail(const QString& what);
    QString fileReply(Kind kind, const FileRequest& request);
    // A printer dialog that is confirmed, with the user's choices made on the printer, or cancelled.
    bool confirmed(Kind kind, const QString& title, QPrinter& printer);

    FailureHandler onFailure_;
    DialogService* replaced_;
    std::deque<Entry> script_;
    std::vector<Shown> shown_;
    QStringList failures_;
    int pointer_ = kPointerDefault;
    bool acceptNotices_ = false;
    std::optional<Answer> everyErrorBox_;
    std::function<void(const Shown&)> onMessage_;
};

QString KindName(ScriptedDialogService::Kind kind);

}  // namespace dialogs
