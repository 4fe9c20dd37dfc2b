#pragma once
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

namespace forms {
class DbGrid;
}

class QWidget;

// The one error state shared by every field check of the program. The first
// check that fails in a validation run sets it and shows it; every later check
// does nothing while flagFieldError is set. A data window clears the flag at
// the start of its DataCheckError.
namespace data {

// True while a check of the current validation run has failed.
extern bool flagFieldError;
// The control (a widget) or grid column (forms::GridColumn) of the last failed
// check; none at start, after a check passed, and once the control is gone.
extern QPointer<QObject> FieldErrorControl;
// The message of the last failed check.
extern QString FieldErrorText;

// The three display switches that every check takes last: skip the highlight
// (beep, colours, focus), skip the message box, skip the status text.
struct Switches {
    bool noHighlight = false;
    bool noMessage = false;
    bool noStatus = false;
};

// Shows the failure in FieldErrorText: beep, restore the window when
// minimized, white on red (not on an option button; of a grid column, only
// the cell of the row checked), focus; a critical message box titled with
// the program title; status panel 1.
void FieldErrorShow(QWidget* window, QObject* control, const Switches& switches = {});

// Gives the recorded control its normal colours back (check boxes the button
// colours, everything else the window colours, unless colours are given; a
// grid cell its column's and its row's own) and
// clears status panel 1; when the key or paste that set it off was cut to
// its box, the cut's notice shows after it. Changes nothing of the state itself.
void FieldErrorRestore(std::optional<QColor> back = std::nullopt, std::optional<QColor> fore = std::nullopt);

// Forgets the recorded control when it belongs to the window that closes
// (FieldErrorText stays).
void FieldErrorUnload(QWidget* window);

// After a failed check on one of a grid's columns: that column becomes the
// grid's current one and the grid takes the focus.
void FieldErrorFocusGrid(forms::DbGrid& grid);

// The common ending of a check: a failure records the text, sets the flag,
// shows it and records the control; a pass clears all three, and gives a
// control an earlier run marked its colours back (status panel 1 too, while
// it still shows that run's message).
void FieldCheckFailed(QObject* control, QWidget* window, const QString& text, const Switches& switches);
void FieldCheckPassed();

}  // namespace data
