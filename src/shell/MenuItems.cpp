#include "shell/MenuItems.h"

#include <QAction>
#include <QMenu>

namespace shell {

QAction* MenuItems::item(int index) const {
    const int at = index - base;
    return at >= 0 && at < items.size() ? items[at] : nullptr;
}

QString StripAccessKeys(const QString& caption) {
    QString text = caption;
    return text.remove(QLatin1Char('&'));
}

QString CaptionOf(const QAction* item) {
    return item->isSeparator() ? QStringLiteral("-") : item->text();
}

std::int16_t Menu_GetIndex(const MenuItems& items, const QString& caption) {
    // The walk goes to the end: of two items with the same caption the last one wins.
    std::int16_t index = -1;
    for (int i = 0; i < items.items.size(); ++i)
        if (StripAccessKeys(CaptionOf(items.items[i])).compare(caption, Qt::CaseInsensitive) == 0)
            index = static_cast<std::int16_t>(items.base + i);
    return index;
}

QString CommandKey(const QMenu* menu, const QAction* item) {
    return StripAccessKeys(menu->title()) + QLatin1Char('.') + StripAccessKeys(CaptionOf(item));
}

}  // namespace shell
