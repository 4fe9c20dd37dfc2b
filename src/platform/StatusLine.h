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

}  // namespace platform
