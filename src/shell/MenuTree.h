#pragma once
#include "shell/MenuItems.h"

#include <QKeySequence>
#include <initializer_list>

class QMenuBar;

namespace shell {

// The main window's menu bar, its menus in bar order and every item array by
// the name the program gives it.
struct MenuTree {
    QMenu* mnFile = nullptr;
    QMenu* mnAlbero = nullptr;
    QMenu* mnAnteprima = nullptr;
    QMenu* mnMain = nullptr;
    QMenu* mnDvn = nullptr;
    QMenu* MnHyd = nullptr;
    QMenu* mnRec = nullptr;
    QMenu* mnStrumenti = nullptr;
    QMenu* mnFinestra = nullptr;
    QMenu* mnInfo = nullptr;
    QMenuBar* bar = nullptr;
    // The menus of the bar in their designed order, as BuildMenuTree put them there.
    QList<QMenu*> barOrder;

    QMenu* mnAnteprimaZoom = nullptr;
    QMenu* mnAnteprimaBordo = nullptr;
    QMenu* mnAnteprimaBordoPagina = nullptr;
    QMenu* mnAnteprimaBordoTabella = nullptr;
    QMenu* mnAnteprimaBordoStyle = nullptr;
    QMenu* mnAnteprimaBordoWidth = nullptr;
    QAction* mnAnteprimaBordoColor = nullptr;
    QMenu* mnAnteprimaIntPie = nullptr;
    QAction* mnAnteprimaIntPieColore = nullptr;
    QMenu* mnDvnImpostazioni = nullptr;
    QMenu* mnDvnStampe = nullptr;
    QAction* mnDvnLine1 = nullptr;
    QMenu* mnDvnTreeView = nullptr;
    QMenu* mnHydImpostazioni = nullptr;
    QMenu* mnHydStampe = nullptr;
    QMenu* mnHydStampeRiepilogo = nullptr;
    QAction* mnHydLine2 = nullptr;
    QMenu* mnHydTreeView = nullptr;
    QMenu* mnSort = nullptr;

    MenuItems mnFileItem, mnAlberoItem, mnAnteprimaItem, mnAnteprimaZoomItem, mnAnteprimaBordoPaginaItem,
        mnAnteprimaBordoTabellaItem, mnAnteprimaBordoStyleItem, mnAnteprimaBordoWidthItem, mnAnteprimaIntPieItem,
        mnMainItem, mnDvnItem, mnDvnImpostazioniItem, mnDvnStampeItem, mnDvnTreeViewItem, mnHydItem,
        mnHydImpostazioniItem, mnHydStampeItem, mnHydStampeRiepilogoItem, mnHydTreeViewItem, mnRecItem, mnSortItem,
        mnStrumentiItem, mnFinestraItem, mnInfoItem;

    // Shows or hides a menu of the bar. A hidden menu leaves the bar, and
    // comes back to its designed place: a menu that is only made invisible
    // keeps its access key, and Alt with a letter it shares with a menu shown
    // ("&Anteprima", "&Anagrafiche", "&Acqua") would open nothing every other
    // time.
    void Show(QMenu* menu, bool shown) const;

    // Every item array, for the routing of the items by command key.
    QList<const MenuItems*> All() const;
    // The key of an item: its command key, or for the items of "S&trumenti"
    // and "&?" the caption alone, "&" removed.
    QString ItemKey(const MenuItems& items, const QAction* item) const;
};

// Builds the whole tree on the bar, captions, shortcuts, hidden items and
// check marks as designed; the border submenus get their items here too.
MenuTree BuildMenuTree(QMenuBar& bar);

}  // namespace shell
