#pragma once
#include "platform/Installable.h"

#include <QString>

#include <utility>

// The program's message line (the first panel of the main window's status
// bar) as the layers below the windows reach it: a box that cut what the
// user pasted says so there. The main window's link to the data layer is
// installed as this line too; until then the texts go nowhere.
namespace platform {

// Work that ends by writing its own message on the line (a save) would hide
// without trace a notice of a cut shown while it ran, such as that of a short
// name the save composed and cut to its field. While the work holds one of
// these, the last such notice is kept, and the work's message carries it:
//
//   platform::CutNoticeCarried cut;
//   ... the save ...
//   line.SetStatusMessage(cut.After(caption + ": aggiornamento effettuato"));
class CutNoticeCarried {
public:
    CutNoticeCarried() : outer_(std::exchange(innermost_, this)) {}
    ~CutNoticeCarried() { innermost_ = outer_; }
    CutNoticeCarried(const CutNoticeCarried&) = delete;
    CutNoticeCarried& operator=(const CutNoticeCarried&) = delete;

    // The message, followed by the last notice of a cut when there was one.
    QString After(const QString& message) const {
        return notice_.isEmpty() ? message : message + QStringLiteral(". ") + notice_;
    }

    // Kept by every work under way.
    static void Note(const QString& notice) {
        for (CutNoticeCarried* work = innermost_; work; work = work->outer_) work->notice_ = notice;
    }

private:
    static inline CutNoticeCarried* innermost_ = nullptr;
    CutNoticeCarried* outer_;
    QString notice_;
};

class StatusLine {
public:
    virtual ~StatusLine() = default;
    virtual void SetStatusMessage(const QString& text) { (void)text; }
    // Shows the notice of a text cut to fit where it went (TextCutNotice);
    // the work under way carries it into its own message.
    void ShowCutNotice(const QString& notice) {
        CutNoticeCarried::Note(notice);
        SetStatusMessage(notice);
    }
    // A text that no longer holds (the window it spoke of closed): the line
    // drops it when it still shows it, and keeps any text written since.
    virtual void WithdrawStatusMessage(const QString& text) { (void)text; }
};

using ProgramStatusLine = Installable<StatusLine>;

// What the line says of a text cut to fit where it goes: how many of its
// characters went in, or that none did.
inline QString TextCutNotice(int taken) {
    return taken > 0 ? QStringLiteral("Testo troppo lungo: inseriti i primi %1 caratteri").arg(taken)
                     : QStringLiteral("Testo troppo lungo: nessun carattere inserito");
}

}  // namespace platform
