#include "platform/forms/TextWidths.h"

#include <QHash>

namespace forms {

int BoundingWidth(const QFontMetrics& metrics, const QString& fontKey, const QString& text) {
    static QHash<QString, int> widths;
    const QString key = fontKey + QChar(u'\n') + text;
    auto known = widths.constFind(key);
    if (known == widths.cend()) known = widths.insert(key, metrics.boundingRect(text).width());
    return *known;
}

}  // namespace forms
