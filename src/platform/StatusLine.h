#pragma once
#include "platform/Installable.h"

#include <QString>

// The program's message line (the first panel of the main window's status
// bar) as the layers below the windows reach it: a box that cut what the
// user pasted says so there. The main window's link to the data layer is
// installed as this line too; until then the texts go nowhere.
namespace platform {

class StatusLine {
public:
    virtual ~StatusLine() = default;
    virtual void SetStatusMessage(const QString& text) { (void)text; }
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
