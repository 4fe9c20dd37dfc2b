#include "platform/forms/TextWidths.h"

#include <QHash>

namespace forms {

namespace {

QHash<QString, int>& Widths() {
    static QHash<QString, int> widths;
    return widths;
}

}  // namespace

int BoundingWidth(const QFontMetrics& metrics, const QString& fontKey, const QString& text) {
    QHash<QString, int>& widths = Widths();
    const QString key = fontKey + QChar(u'\n') + text;
    auto known = widths.constFind(key);
    if (known != widths.cend()) return *known;
    // Past the bound it starts again from empty, as the layer's other caches do.
    if (widths.size() >= kMostBoundingWidths) widths.clear();
    return *widths.insert(key, metrics.boundingRect(text).width());
}

qsizetype BoundingWidthsKept() { return Widths().size(); }

}  // namespace forms
