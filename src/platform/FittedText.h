#pragma once
#include <QString>

class QObject;

// A text that goes where there is room for fewer characters than it has: a
// paste into a box or a cell of a set length, a value the program composes
// from what the user typed for a field of the database. Lengths count
// UTF-16 units, as a field's size does, so a character outside the basic
// plane (an emoji) takes two; a cut never falls inside such a character,
// whose half would be stored as a "?" the user never typed. What does not go
// in is said on the program's status line (StatusLine::ShowCutNotice).
//
//   rs.setValue("Nominativo", platform::FittedToField(cognome + " " + nome, rs.Fields("Nominativo").Size()));
namespace platform {

// How a line end counts: as one character, or as the CR LF it is stored as.
enum class LineEnds { One, CrLf };

// The characters the text takes where it is stored.
int StoredLength(const QString& text, LineEnds ends = LineEnds::One);

// All of the text when it fits in `room` characters (negative: no limit);
// else its longest start that fits, ending on a whole character, and the
// status line says how many characters went in. The notice goes with
// `window`, when given, if that window closes while the line shows it.
QString Fitted(const QString& text, int room, QObject* window = nullptr, LineEnds ends = LineEnds::One);

// A value composed from what the user typed (a short name from surname and
// first name), fitted to a field of `size` characters (0: no length). A cut
// value loses the blanks at its ends too, and the notice counts what is kept.
QString FittedToField(const QString& composed, int size, QObject* window = nullptr);

}  // namespace platform
