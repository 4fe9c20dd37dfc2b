#pragma once
#include "platform/dialogs/DialogService.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

// Long work on the one thread: the pick list's search, the export to a
// spreadsheet, the report builds, the imports. The work lets the event loop run
// between its items through Yield, so the window stays painted and the user can
// stop it:
//   - Esc in the work's window, or a request to close that window, asks
//     "Vuoi interrompere l'elaborazione in corso?" through the dialog service;
//     Yes makes Interrupted() true, and the work stops at its next Yield;
//   - the window does not close while the work runs (the close is refused);
//   - one long work runs at a time: one started meanwhile (from a menu, or a
//     second click) is refused, and Started() tells the caller not to run it.
// A turn of the event loop polls the window system, which on a work of
// thousands of small items costs more than the items: Yield polls it at its
// first call and then at most once every kPollInterval, too short for the user
// to see; in between it delivers only the events already posted in the program.
// The question's title and icon default to those of the list tools and the
// reports; an import passes its own. The destructor ends the work and shows
// the value each progress bar of the window was held back from showing
// (data/ui/ProgressDisplay.h).
//
//   data::LongWork work(*this);
//   if (!work.Started()) return;      // another long work is running
//   for (const Row& row : rows) {
//       if (work.Yield()) break;      // the user chose to stop
//       Export(row);
//   }
//
// A button "Interrompi" of the window calls work.AskToStop().
namespace data {

inline const QString kInterruptQuestion = QStringLiteral("Vuoi interrompere l'elaborazione in corso?");

// How the question to stop is asked.
struct InterruptQuestion {
    QString title = QStringLiteral("Interrompi");
    dialogs::Icon icon = dialogs::Icon::Exclamation;
    int defaultButton = 0;  // 0 Yes, 1 No
};

class LongWork : public QObject {
public:
    explicit LongWork(QWidget& window, InterruptQuestion question = InterruptQuestion());
    ~LongWork() override;
    LongWork(const LongWork&) = delete;
    LongWork& operator=(const LongWork&) = delete;

    // False when another long work was already running: this one must not run.
    bool Started() const { return started_; }
    // Lets the event loop run (see above); true once the user has chosen to stop.
    bool Yield();

    static constexpr int kPollInterval = 15;  // milliseconds
    bool Interrupted() const { return interrupted_; }
    // The user stopped the work by closing its window: the window closes
    // once the work has ended.
    bool CloseRequested() const { return closeRequested_; }
    // Asks the question; Yes makes Interrupted() true.
    void AskToStop();

    // True while a long work runs anywhere in the program.
    static bool Running();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool inWindow(QObject* object) const;

    QPointer<QWidget> window_;
    InterruptQuestion question_;
    QElapsedTimer sincePoll_;  // invalid until the first Yield
    bool started_ = false;
    bool interrupted_ = false;
    bool closeRequested_ = false;
    bool asking_ = false;
};

}  // namespace data
