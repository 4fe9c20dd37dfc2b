#pragma once
#include <QList>
#include <QString>

#include <cstdint>

class QAction;
class QMenu;

namespace shell {

// One indexed item array of a menu: the items of the menu in order, the first
// at index `base` (1 for the Record menu, 0 for the others). A separator is an
// item whose caption is "-".
struct MenuItems {
    QMenu* menu = nullptr;
    int base = 0;
    QList<QAction*> items;

    // The item at an index; none out of range (-1 included).
    QAction* item(int index) const;
    int lower() const { return base; }
    int upper() const { return base + static_cast<int>(items.size()) - 1; }
};

// A caption with every "&" removed.
QString StripAccessKeys(const QString& caption);

// The caption of an item as the menus hold it: "-" for a separator.
QString CaptionOf(const QAction* item);

// The index of the last item whose caption, "&" removed, equals the caption
// given without regard to case; -1 when none does.
std::int16_t Menu_GetIndex(const MenuItems& items, const QString& caption);

// The command key of an item: the menu's caption, "." and the item's caption,
// every "&" removed ("Record.Nuovo").
QString CommandKey(const QMenu* menu, const QAction* item);

}  // namespace shell
