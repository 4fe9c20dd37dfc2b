#pragma once
#include <QString>

// Control characters (NUL and the others below 32, 127, and those of the
// C1 block) never reach the database as they are: whatever the user types or
// pastes, and whatever an old archive holds, has each of them made a blank,
// so that no text is stored that the stock sqlite3 would show cut at a NUL.
// Pure text, for every layer: the boxes of the forms and the archive readers.
namespace platform {

// The control characters are exactly those below 32 and from 127 to 159
// (Unicode's Cc): told by their code, since archives run every character
// of thousands of records through this.
inline bool IsControl(QChar c) { return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F); }

// The text with each control character made a blank; a text of several lines
// keeps its line ends and its tabs.
inline QString BlankControls(QString text, bool severalLines = false) {
    for (QChar& c : text) {
        if (!IsControl(c)) continue;
        const bool kept = c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t');
        if (!(severalLines && kept)) c = QLatin1Char(' ');
    }
    return text;
}

}  // namespace platform
