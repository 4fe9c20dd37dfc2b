#pragma once
#include "platform/settings/Program.h"

#include <QString>
#include <functional>
#include <optional>

class QPrinter;

// Every message box, input box, common dialog and modal status window of the
// program goes through the one dialog service returned by Dialogs(). The program
// installs the Qt service at start; tests install the scripted one. Until one is
// installed the silent service answers, so code without windows never pops a
// real dialog.
namespace dialogs {

// A colour as a 32-bit RGB value, 0xAARRGGBB.
using Rgb = quint32;

// The button sets of a message box, numbered as the old message-box styles.
enum class Buttons { Ok = 0, OkCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };

enum class Icon { None = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64 };

// The button pressed, numbered as the old message box answers (Abort 3, Retry 4, Ignore 5).
enum class Answer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct Message {
    QString text;  // may hold CR or CR LF line breaks
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    int defaultButton = 0;  // 0 the first button, 1 the second, 2 the third
    QString title;
};

struct InputRequest {
    QString prompt;
    QString title;
    QString defaultText;
};

struct FileRequest {
    QString title;
    QString folder;         // where the dialog starts
    QString fileName;       // proposed name
    QString filter;         // "Documento RTF (*.rtf);;Tutti i file (*)"
    QString defaultSuffix;  // added when the user types a name without one
};

struct FolderRequest {
    QString title;
    QString folder;
};

struct ColorRequest {
    QString title;
    Rgb initial = 0xFF000000;
};

// The program's About box: the title, the text under it and the icon of the
// program's main window.
struct AboutBox {
    QString title;
    QString text;
};

// A modal status window: the message shows on a gradient while the work runs.
struct StatusRequest {
    QString message;
    int gradientCode = 4;  // the colour code of the gradient background
};

inline constexpr int kPointerDefault = 0;
inline constexpr int kPointerHourglass = 11;

class DialogService {
public:
    virtual ~DialogService() = default;

    virtual Answer message(const Message& box) = 0;
    // The text typed, or "" when cancelled.
    virtual QString input(const InputRequest& request) = 0;
    // The chosen file, or "" when cancelled.
    virtual QString openFile(const FileRequest& request) = 0;
    virtual QString saveFile(const FileRequest& request) = 0;
    // The chosen folder, or "" when cancelled.
    virtual QString folder(const FolderRequest& request) = 0;
    // The chosen colour, or none when cancelled.
    virtual std::optional<Rgb> color(const ColorRequest& request) = 0;
    // Printer set-up on the given printer; false when cancelled.
    virtual bool printer(QPrinter& printer, const QString& title) = 0;
    // Page set-up with the margins on the given printer; false when cancelled.
    virtual bool pageSetup(QPrinter& printer, const QString& title) = 0;
    virtual void beep() = 0;
    // The screen's mouse pointer: 11 the hourglass, 0 the default.
    virtual void mousePointer(int pointer) = 0;
    // Shows the status window, runs the work while its message is visible, closes
    // it; returns when the window has closed.
    virtual void status(const StatusRequest& request, const std::function<void()>& work) = 0;
    // Shows the About box until the user closes it.
    virtual void about(const AboutBox& box) = 0;
};

// Shows nothing: every box gets its safe answer, every dialog is cancelled, the
// work of a status window just runs. Each message it swallows goes to the log.
class SilentDialogService : public DialogService {
public:
    Answer message(const Message& box) override;
    QString input(const InputRequest&) override { return {}; }
    QString openFile(const FileRequest&) override { return {}; }
    QString saveFile(const FileRequest&) override { return {}; }
    QString folder(const FolderRequest&) override { return {}; }
    std::optional<Rgb> color(const ColorRequest&) override { return std::nullopt; }
    bool printer(QPrinter&, const QString&) override { return false; }
    bool pageSetup(QPrinter&, const QString&) override { return false; }
    void beep() override {}
    void mousePointer(int) override {}
    void status(const StatusRequest&, const std::function<void()>& work) override { work(); }
    void about(const AboutBox&) override {}
};

// The program's dialog service: the installed one, the silent one otherwise.
DialogService& Dialogs();

// Installs a service (nullptr puts the silent one back) and returns the one it replaces.
DialogService* SetDialogs(DialogService* service);

// A message box titled with the program title unless told otherwise.
Answer MsgBox(const QString& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
              const QString& title = settings::kProgramTitle, int defaultButton = 0);

// The answers a button set offers, in the order of its buttons.
QList<Answer> AnswersOf(Buttons buttons);

// What closing a box without choosing means: Cancel, No, Abort or Ok.
Answer SafeAnswer(Buttons buttons);

// A text as shown on screen: every CR LF and lone CR becomes a line break.
QString ShownText(const QString& text);

}  // namespace dialogs
