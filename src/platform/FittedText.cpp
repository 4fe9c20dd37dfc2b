#include "platform/FittedText.h"

#include "platform/StatusLine.h"

namespace platform {

int StoredLength(const QString& text, LineEnds ends) {
    return int(text.size() + (ends == LineEnds::CrLf ? text.count(QLatin1Char('\n')) : 0));
}

QString Fitted(const QString& text, int room, QObject* window, LineEnds ends) {
    if (room < 0 || StoredLength(text, ends) <= room) return text;
    qsizetype taken = 0;
    for (int used = 0; taken < text.size(); ++taken) {
        used += ends == LineEnds::CrLf && text[taken] == QLatin1Char('\n') ? 2 : 1;
        if (used > room) break;
    }
    const QString fitted = text.left(taken);
    ProgramStatusLine::Get().ShowCutNotice(StoredLength(fitted, ends), window);
    return fitted;
}

QString FittedToField(const QString& composed, int size, QObject* window) {
    return Fitted(composed, size > 0 ? size : -1, window);
}

}  // namespace platform
