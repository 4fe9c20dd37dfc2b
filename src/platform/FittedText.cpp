#include "platform/FittedText.h"

#include "platform/StatusLine.h"

namespace platform {

namespace {

// The UTF-16 units of the character that starts at `at`: two for a
// surrogate pair, one for anything else.
int UnitsAt(const QString& text, qsizetype at) {
    return text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate() ? 2 : 1;
}

// The longest start of the text that takes no more than `room` characters,
// ending on a whole character.
QString Cut(const QString& text, int room, LineEnds ends) {
    qsizetype taken = 0;
    for (int used = 0; taken < text.size();) {
        const int units = UnitsAt(text, taken);
        used += ends == LineEnds::CrLf && text[taken] == QLatin1Char('\n') ? 2 : units;
        if (used > room) break;
        taken += units;
    }
    return text.left(taken);
}

}  // namespace

int StoredLength(const QString& text, LineEnds ends) {
    return int(text.size() + (ends == LineEnds::CrLf ? text.count(QLatin1Char('\n')) : 0));
}

QString Fitted(const QString& text, int room, QObject* window, LineEnds ends) {
    if (room < 0 || StoredLength(text, ends) <= room) return text;
    const QString fitted = Cut(text, room, ends);
    ProgramStatusLine::Get().ShowCutNotice(StoredLength(fitted, ends), window);
    return fitted;
}

// A composed value has no blanks at its ends: a cut that falls just after a
// blank (between the surname and the first name) leaves none either.
QString FittedToField(const QString& composed, int size, QObject* window) {
    if (size <= 0 || StoredLength(composed) <= size) return composed;
    const QString fitted = Cut(composed, size, LineEnds::One).trimmed();
    ProgramStatusLine::Get().ShowCutNotice(StoredLength(fitted), window);
    return fitted;
}

}  // namespace platform
