#include "platform/FittedText.h"

#include "platform/StatusLine.h"

namespace platform {

namespace {

// The UTF-16 units of the character that starts at `at`: two for a
// surrogate pair, one for anything else.
int UnitsAt(const QString& text, qsizetype at) {
    return text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate() ? 2 : 1;
}

}  // namespace

int StoredLength(const QString& text, LineEnds ends) {
    return int(text.size() + (ends == LineEnds::CrLf ? text.count(QLatin1Char('\n')) : 0));
}

QString Fitted(const QString& text, int room, QObject* window, LineEnds ends) {
    if (room < 0 || StoredLength(text, ends) <= room) return text;
    qsizetype taken = 0;
    for (int used = 0; taken < text.size();) {
        const int units = UnitsAt(text, taken);
        used += ends == LineEnds::CrLf && text[taken] == QLatin1Char('\n') ? 2 : units;
        if (used > room) break;
        taken += units;
    }
    const QString fitted = text.left(taken);
    ProgramStatusLine::Get().ShowCutNotice(StoredLength(fitted, ends), window);
    return fitted;
}

QString FittedToField(const QString& composed, int size, QObject* window) {
    return Fitted(composed, size > 0 ? size : -1, window);
}

}  // namespace platform
