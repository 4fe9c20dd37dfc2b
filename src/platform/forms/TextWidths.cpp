#include "platform/forms/TextWidths.h"

#include "platform/forms/KeptSizes.h"

namespace forms {

int BoundingWidth(const QFontMetrics& metrics, const QString& fontKey, const QString& text) {
    QHash<QString, int>& widths = kept::BoundingWidths();
    const QString key = fontKey + QChar(u'\n') + text;
    auto known = widths.constFind(key);
    if (known != widths.cend()) return *known;
    // Past the bound it starts again from empty, as the layer's other caches do.
    if (widths.size() >= kMostBoundingWidths) widths.clear();
    return *widths.insert(key, metrics.boundingRect(text).width());
}

}  // namespace forms
