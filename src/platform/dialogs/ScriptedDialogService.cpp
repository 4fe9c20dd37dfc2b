/*
 * Plays the user in tests: the answer functions queue entries, and each dialog call takes the
 * front one through next, fills a Shown and appends it to the record. Beeps, status windows and
 * About boxes are recorded without touching the queue. A mismatch goes through fail and the dialog
 * still returns an answer, so the code under test runs on. Message boxes have two standing answers
 * besides the script, which apply only when no scripted message box is at the front.
 */
#include "platform/dialogs/ScriptedDialogService.h"

namespace dialogs {

QString KindName(ScriptedDialogService::Kind kind) {
    using K = ScriptedDialogService::Kind;
    switch (kind) {
    case K::Message: return QStringLiteral("message box");
    case K::Input: return QStringLiteral("input box");
    case K::OpenFile: return QStringLiteral("open-file dialog");
    case K::SaveFile: return QStringLiteral("save-file dialog");
    case K::Folder: return QStringLiteral("folder dialog");
    case K::Color: return QStringLiteral("colour dialog");
    case K::Printer: return QStringLiteral("printer dialog");
    case K::PageSetup: return QStringLiteral("page set-up dialog");
    case K::Beep: return QStringLiteral("beep");
    case K::Status: return QStringLiteral("status window");
    case K::About: return QStringLiteral("about box");
    }
    return {};
}

// Installs the object while it is being built and keeps the service it displaced. Nested services
// must end in reverse order of creation, since each puts back the one it found.
ScriptedDialogService::ScriptedDialogService(FailureHandler onFailure)
    : onFailure_(std::move(onFailure)), replaced_(SetDialogs(this)) {}

ScriptedDialogService::~ScriptedDialogService() {
    // The failures_ list dies with the object, so only the handler can carry these reports out.
    for (const Entry& e : script_) fail(QStringLiteral("scripted %1 never shown").arg(KindName(e.kind)));
    SetDialogs(replaced_);
}

ScriptedDialogService& ScriptedDialogService::answer(Answer reply) {
    script_.push_back({Kind::Message, reply, {}, {}, false});
    return *this;
}

// The Ok in this entry is a filler: input reads the text alone.
ScriptedDialogService& ScriptedDialogService::answerInput(const QString& text) {
    script_.push_back({Kind::Input, Answer::Ok, text, {}, false});
    return *this;
}

ScriptedDialogService& ScriptedDialogService::answerOpenFile(const QString& path) {
    script_.push_back({Kind::OpenFile, Answer::Ok, path, {}, false});
    return *this;
}

ScriptedDialogService& ScriptedDialogService::answerSaveFile(const QString& path) {
    script_.push_back({Kind::SaveFile, Answer::Ok, path, {}, false});
    return *this;
}

ScriptedDialogService& ScriptedDialogService::answerFolder(const QString& path) {
    script_.push_back({Kind::Folder, Answer::Ok, path, {}, false});
    return *this;
}

// An empty colour scripts a cancelled dialog, which is not a failure.
ScriptedDialogService& ScriptedDialogService::answerColor(std::optional<Rgb> color) {
    script_.push_back({Kind::Color, Answer::Ok, {}, color, false});
    return *this;
}

ScriptedDialogService& ScriptedDialogService::answerPrinter(bool accepted) {
    script_.push_back({Kind::Printer, Answer::Ok, {}, {}, accepted});
    return *this;
}

// The function is kept and runs only when the dialog is asked for, on the printer the program
// passes in.
ScriptedDialogService& ScriptedDialogService::answerPrinter(std::function<void(QPrinter&)> choose) {
    script_.push_back({Kind::Printer, Answer::Ok, {}, {}, true, std::move(choose)});
    return *this;
}

ScriptedDialogService& ScriptedDialogService::answerPageSetup(bool accepted) {
    script_.push_back({Kind::PageSetup, Answer::Ok, {}, {}, accepted});
    return *this;
}

std::vector<ScriptedDialogService::Shown> ScriptedDialogService::shown(Kind kind) const {
    std::vector<Shown> of;
    for (const Shown& s : shown_)
        if (s.kind == kind) of.push_back(s);
    return of;
}

QStringList ScriptedDialogService::messages() const {
    QStringList texts;
    for (const Shown& s : shown_)
        if (s.kind == Kind::Message) texts << s.text;
    return texts;
}

int ScriptedDialogService::beeps() const {
    return static_cast<int>(shown(Kind::Beep).size());
}

// Forgets what was shown and what failed; queued entries, standing answers and the pointer stay as
// they are.
void ScriptedDialogService::clear() {
    shown_.clear();
    failures_.clear();
}

void ScriptedDialogService::fail(const QString& what) {
    failures_ << what;
    if (onFailure_) onFailure_(what);
}

// A mismatched entry stays at the front. With an input reply queued, an unexpected message box
// fails and the reply still serves the next input box.
std::optional<ScriptedDialogService::Entry> ScriptedDialogService::next(Kind kind, const QString& what) {
    if (script_.empty()) {
        fail(QStringLiteral("unexpected %1: %2").arg(KindName(kind), what));
        return std::nullopt;
    }
    if (script_.front().kind != kind) {
        fail(QStringLiteral("%1 shown where the script expected a %2: %3")
                 .arg(KindName(kind), KindName(script_.front().kind), what));
        return std::nullopt;
    }
    // Copied before the pop, which destroys the queue's own element.
    Entry e = script_.front();
    script_.pop_front();
    return e;
}

Answer ScriptedDialogService::message(const Message& box) {
    Shown s;
    s.kind = Kind::Message;
    s.text = box.text;
    s.title = box.title;
    s.buttons = box.buttons;
    s.icon = box.icon;
    s.defaultButton = box.defaultButton;
    // Set before anything else decides, so the failing paths below return it unchanged.
    s.answer = SafeAnswer(box.buttons);
    // The box is not yet in shown() here, and the answer the callback sees is still the safe one.
    if (onMessage_) onMessage_(s);
    const QString what = box.title + QStringLiteral(": ") + box.text;
    // A scripted message box wins over the standing answers. If the front entry is of another
    // kind, a standing answer can serve the box and leaves that entry queued.
    const bool awaited = !script_.empty() && script_.front().kind == Kind::Message;
    if (acceptNotices_ && box.buttons == Buttons::Ok && !awaited) {
        s.answer = Answer::Ok;
    } else if (everyErrorBox_ && box.buttons == Buttons::AbortRetryIgnore && !awaited) {
        s.answer = *everyErrorBox_;
    } else if (const std::optional<Entry> e = next(Kind::Message, what)) {
        // The entry is used up even when its answer does not fit: a scripted Yes for an OkCancel
        // box is reported as number 6 and the box returns Cancel.
        if (AnswersOf(box.buttons).contains(e->answer))
            s.answer = e->answer;
        else
            fail(QStringLiteral("scripted answer %1 is not a button of: %2").arg(static_cast<int>(e->answer)).arg(what));
    }
    shown_.push_back(s);
    return s.answer;
}

QString ScriptedDialogService::input(const InputRequest& request) {
    Shown s;
    s.kind = Kind::Input;
    s.text = request.prompt;
    s.title = request.title;
    s.defaultText = request.defaultText;
    if (const std::optional<Entry> e = next(Kind::Input, request.prompt)) s.reply = e->text;
    shown_.push_back(s);
    return s.reply;
}

// Opening and saving differ only in the kind, which selects the script entry and marks the record.
// Without a matching entry the reply stays empty, as if cancelled.
QString ScriptedDialogService::fileReply(Kind kind, const FileRequest& request) {
    Shown s;
    s.kind = kind;
    s.title = request.title;
    s.folder = request.folder;
    s.defaultText = request.fileName;
    s.filter = request.filter;
    if (const std::optional<Entry> e = next(kind, request.title)) s.reply = e->text;
    shown_.push_back(s);
    return s.reply;
}

QString ScriptedDialogService::openFile(const FileRequest& request) {
    return fileReply(Kind::OpenFile, request);
}

QString ScriptedDialogService::saveFile(const FileRequest& request) {
    return fileReply(Kind::SaveFile, request);
}

QString ScriptedDialogService::folder(const FolderRequest& request) {
    Shown s;
    s.kind = Kind::Folder;
    s.title = request.title;
    s.folder = request.folder;
    if (const std::optional<Entry> e = next(Kind::Folder, request.title)) s.reply = e->text;
    shown_.push_back(s);
    return s.reply;
}

std::optional<Rgb> ScriptedDialogService::color(const ColorRequest& request) {
    Shown s;
    s.kind = Kind::Color;
    s.title = request.title;
    std::optional<Rgb> chosen;
    if (const std::optional<Entry> e = next(Kind::Color, request.title)) chosen = e->color;
    // Eight hexadecimal digits, zero-padded, alpha first: 0xFF000000 is recorded as "#ff000000". A
    // cancelled dialog leaves the reply empty.
    if (chosen) s.reply = QStringLiteral("#%1").arg(*chosen, 8, 16, QLatin1Char(u'0'));
    shown_.push_back(s);
    return chosen;
}

bool ScriptedDialogService::printer(QPrinter& printer, const QString& title) {
    return confirmed(Kind::Printer, title, printer);
}

bool ScriptedDialogService::pageSetup(QPrinter& printer, const QString& title) {
    return confirmed(Kind::PageSetup, title, printer);
}

// Serves both printer dialogs. A missing or mismatched entry counts as cancelled and leaves the
// printer untouched.
bool ScriptedDialogService::confirmed(Kind kind, const QString& title, QPrinter& printer) {
    Shown s;
    s.kind = kind;
    s.title = title;
    bool accepted = false;
    if (const std::optional<Entry> e = next(kind, title)) {
        accepted = e->accepted;
        // Only entries queued with a function have one; it changes the caller's printer before the
        // dialog returns true.
        if (e->choose) e->choose(printer);
    }
    s.answer = accepted ? Answer::Ok : Answer::Cancel;
    shown_.push_back(s);
    return accepted;
}

void ScriptedDialogService::beep() {
    Shown s;
    s.kind = Kind::Beep;
    shown_.push_back(s);
}

// A status window asks nothing: it is recorded and its work runs at once.
void ScriptedDialogService::status(const StatusRequest& request, const std::function<void()>& work) {
    Shown s;
    s.kind = Kind::Status;
    s.text = request.message;
    s.gradientCode = request.gradientCode;
    // Recorded before the work runs, so boxes the work raises come after the status window in
    // shown().
    shown_.push_back(s);
    // Calling an empty std::function would throw, so a status window without work is only
    // recorded.
    if (work) work();
}

// The About box asks nothing either: it is recorded and closes at once.
void ScriptedDialogService::about(const AboutBox& box) {
    Shown s;
    s.kind = Kind::About;
    s.title = box.title;
    s.text = box.text;
    shown_.push_back(s);
}

}  // namespace dialogs
