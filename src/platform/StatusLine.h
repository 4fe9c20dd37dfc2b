#pragma once
#include "platform/Installable.h"

#include <QString>

#include <memory>

class QObject;

// The program's message line (the first panel of the main window's status
// bar) as the layers below the windows reach it. The main window's link to
// the data layer is installed as this line; until then the texts go nowhere.
//
// A text cut to fit where it went (a paste into a box, a short name composed
// for its field) is said on the line with ShowCutNotice. The notice belongs
// to the handling of the key, click or command that cut it, boxes it opens
// included: a message written later in that handling keeps the notice after
// it, so work that ends with its own message (a save) hides no cut.
//
//   line.ShowCutNotice(254, window);                   // "Testo troppo lungo: inseriti i primi 254 caratteri"
//   line.SetStatusMessage("Palazzina: aggiornamento effettuato");
//                                                      // "Palazzina: aggiornamento effettuato. Testo troppo lungo: ..."
//   line.SetStatusMessage(QString());                  // the notice alone
//
// Once the program waits for the user again, messages stand alone. The
// notice speaks of a box of `window`: closing that window takes it off the
// line, when the line still shows it alone.
namespace platform {

// What the line holds when it shows no message.
inline const QString kNoMessage = QStringLiteral("_");

class StatusLine {
public:
    StatusLine();
    virtual ~StatusLine();
    StatusLine(const StatusLine&) = delete;
    StatusLine& operator=(const StatusLine&) = delete;

    // Writes a message on the line, followed by the notice of a cut made in
    // the same handling; an empty message (or kNoMessage) leaves the notice
    // alone. Writing again the very text the line shows leaves it as it is.
    void SetStatusMessage(const QString& text);

    // Says that a text was cut to fit where it went: `taken` of its
    // characters went in (none: no character went in).
    void ShowCutNotice(int taken, QObject* window = nullptr);

    // What the line shows now, the notice included (kNoMessage for nothing).
    const QString& StatusText() const { return shown_; }

protected:
    // Puts the text on the line as it is given.
    virtual void ShowStatusText(const QString& text) { (void)text; }

private:
    class Notice;

    void Write(const QString& text);
    // The window the notice spoke of closed.
    void Withdraw();

    QString shown_;
    std::unique_ptr<Notice> notice_;
};

using ProgramStatusLine = Installable<StatusLine>;

}  // namespace platform
