/*
 * Builds the menu bar of the main window and keeps its items within reach. BuildMenuTree runs the
 * Build functions in bar order; AddMenu notes each top menu in barOrder, while AddItems and
 * AddChoiceItems store the actions in arrays where the position gives the index. Show later uses
 * barOrder to put a removed menu back in its place, and ItemKey derives an item's text key from
 * its caption. Inserting or moving an item therefore shifts indexes, and rewording a caption
 * changes its key.
 */
#include "shell/MenuTree.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace shell {

namespace {

// One designed item: "-" is a separator.
struct Item {
    // Read as UTF-8, since captions hold letters such as "è" and "à".
    const char* caption;
    // Null for no shortcut; it has to be written out when a flag follows, because the fields are
    // filled by position.
    const char* shortcut = nullptr;
    bool hidden = false;
    bool checked = false;
};

// A separator takes the same path as an ordinary item, so it can be hidden too. The menu owns the
// action made here.
QAction* AddItem(QMenu* menu, const Item& def) {
    const QString caption = QString::fromUtf8(def.caption);
    QAction* action = caption == QLatin1String("-") ? menu->addSeparator() : menu->addAction(caption);
    if (def.shortcut) action->setShortcut(QKeySequence(QString::fromLatin1(def.shortcut)));
    // Only a checkable action can be checked, so that is set first. Items without the flag are not
    // made checkable here.
    if (def.checked) {
        action->setCheckable(true);
        action->setChecked(true);
    }
    if (def.hidden) action->setVisible(false);
    return action;
}

// An item's index is its place in the list plus base. Separators and hidden items take an index as
// well, so hiding one does not move the others.
MenuItems AddItems(QMenu* menu, std::initializer_list<Item> defs, int base = 0) {
    MenuItems items{menu, base, {}};
    for (const Item& def : defs) items.items.append(AddItem(menu, def));
    return items;
}

QMenu* AddMenu(MenuTree& t, QMenuBar& bar, const char* caption) {
    QMenu* menu = bar.addMenu(QString::fromUtf8(caption));
    // Show needs this record: once a menu is off the bar, the bar no longer tells where it stood.
    t.barOrder.append(menu);
    return menu;
}

// A submenu gets no entry in barOrder nor in the parent's item array, so it uses up no index
// there. Hiding goes through its menuAction, which is its entry in the parent menu.
QMenu* AddSubmenu(QMenu* parent, const char* caption, bool hidden = false) {
    QMenu* menu = parent->addMenu(QString::fromUtf8(caption));
    if (hidden) menu->menuAction()->setVisible(false);
    return menu;
}

// A border submenu: item 0 bears the check mark; each index is the value the
// preview commands give it.
MenuItems AddChoiceItems(QMenu* menu, std::initializer_list<const char*> captions) {
    MenuItems items{menu, 0, {}};
    for (const char* caption : captions) {
        QAction* action = menu->addAction(QString::fromUtf8(caption));
        action->setCheckable(true);
        items.items.append(action);
    }
    // Needs at least one caption. No action group ties the items together, so code that checks
    // another one must also clear this one.
    items.items.first()->setChecked(true);
    return items;
}

void BuildFile(MenuTree& t, QMenuBar& bar) {
    t.mnFile = AddMenu(t, bar, "&File");
    // With the separators counted, "&Esci" has index 12.
    t.mnFileItem = AddItems(t.mnFile, {{"&Chiudi", "Ctrl+F4"}, {"-"}, {"&Menu principale"}, {"-"},
                                       {"Esporta come &RTF..."}, {"Esporta come &HTML..."}, {"-"},
                                       {"&Imposta stampante"}, {"Imposta &margini"}, {"Ante&prima di stampa"},
                                       {"S&tampa", "Ctrl+P"}, {"-"}, {"&Esci"}});
}

void BuildAlbero(MenuTree& t, QMenuBar& bar) {
    t.mnAlbero = AddMenu(t, bar, "Al&bero");
    // Index 6 is a hidden separator and 7 to 10 are the hidden edit items, which leaves "Richiama
    // maschera dati" at 12.
    t.mnAlberoItem = AddItems(t.mnAlbero, {{"Ricostruisci"}, {"-"}, {"&Espandi un livello"}, {"Espandi &ramo"},
                                           {"Espandi T&utto"}, {"Comprimi un livello"}, {"-", nullptr, true},
                                           {"Taglia", "Ctrl+X", true}, {"Copia", "Ctrl+C", true},
                                           {"Incolla", "Ctrl+V", true}, {"Elimina", nullptr, true}, {"-"},
                                           {"Richiama maschera dati", "Ctrl+F1"}});
}

void BuildAnteprima(MenuTree& t, QMenuBar& bar) {
    t.mnAnteprima = AddMenu(t, bar, "&Anteprima");
    // The separator closing the list, index 18, divides these items from the submenus, which are
    // added afterwards and so stand below it.
    t.mnAnteprimaItem = AddItems(
        t.mnAnteprima,
        {{"Prima pagina"}, {"Pagina precedente"}, {"Pagina successiva"}, {"Ultima pagina"}, {"Vai a pagina..."},
         {"-"}, {"Aggiorna"}, {"Predefinita"}, {"-"}, {"&Intestazione", nullptr, true, true},
         {"&Piè di pagina", nullptr, true, true}, {"Colore intestazione e piè di pagina"}, {"-", nullptr, true},
         {"&Colore testo"}, {"Colore &sfondo"}, {"-"}, {"&Trova", "Ctrl+T"}, {"Trova succ&essivo", "Ctrl+F3"},
         {"-"}});
    t.mnAnteprimaZoom = AddSubmenu(t.mnAnteprima, "&Zoom");
    // The separator has index 4, so the percentages run from 5 ("150%") to 9 ("25%").
    t.mnAnteprimaZoomItem = AddItems(t.mnAnteprimaZoom, {{"Pagina &intera"}, {"&Larghezza"}, {"&Due pagine"},
                                                         {"Pagine &multiple"}, {"-"}, {"150%"}, {"100%"}, {"75%"},
                                                         {"50%"}, {"25%"}});
    t.mnAnteprimaBordo = AddSubmenu(t.mnAnteprima, "&Bordo");
    t.mnAnteprimaBordoPagina = AddSubmenu(t.mnAnteprimaBordo, "&Pagina");
    t.mnAnteprimaBordoPaginaItem = AddChoiceItems(
        t.mnAnteprimaBordoPagina,
        {"&Nessun bordo", "&Inferiore", "S&uperiore", "Su&periore e inferiore", "&Esterno", "&Vericale interno",
         "Ve&rticale interno, superiore e inferiore", "&Tutti i bordi", "Vertic&ale interno e superiore",
         "Vertica&le interno e inferiore"});
    t.mnAnteprimaBordoTabella = AddSubmenu(t.mnAnteprimaBordo, "&Tabella");
    // Matches the page list up to index 7, "&Tutti i bordi", and parts from it at 8, so an index
    // from one list can't be used with the other beyond that.
    t.mnAnteprimaBordoTabellaItem = AddChoiceItems(
        t.mnAnteprimaBordoTabella,
        {"&Nessun bordo", "&Inferiore", "S&uperiore", "Su&periore e inferiore", "&Esterno", "&Verticale interno",
         "Ve&rticale interno, superiore e inferiore", "&Tutti i bordi", "&Orizzontale interno e bordo esterno",
         "Vertic&ale interno e bordo esterno", "&Sotto l'intestazione"});
    t.mnAnteprimaBordoStyle = AddSubmenu(t.mnAnteprimaBordo, "&Stile");
    t.mnAnteprimaBordoStyleItem =
        AddChoiceItems(t.mnAnteprimaBordoStyle, {"&Continuo", "&Lineetta", "&Punto", "L&ineetta-punto",
                                                 "Li&neetta-punto-punto", "&Trasparente", "C&ontinuo interno"});
    t.mnAnteprimaBordoWidth = AddSubmenu(t.mnAnteprimaBordo, "&Dimensione");
    t.mnAnteprimaBordoWidthItem = AddItems(t.mnAnteprimaBordoWidth, {{"&Sottilissimo", nullptr, false, true},
                                                                     {"S&ottile"}, {"&Normale"}, {"&Grassetto"}});
    // This action and the other "&Colore" below are held in fields of their own, outside the item
    // arrays, so All() does not reach them.
    t.mnAnteprimaBordoColor = t.mnAnteprimaBordo->addAction(QStringLiteral("&Colore"));
    t.mnAnteprimaIntPie = AddSubmenu(t.mnAnteprima, "Intestazione e piè di pagina", true);
    t.mnAnteprimaIntPieItem = AddItems(t.mnAnteprimaIntPie, {{"&Intestazione", nullptr, false, true},
                                                             {"&Piè di pagina", nullptr, false, true}});
    t.mnAnteprimaIntPieColore = t.mnAnteprima->addAction(QStringLiteral("&Colore"));
}

void BuildMain(MenuTree& t, QMenuBar& bar) {
    t.mnMain = AddMenu(t, bar, "&Principale");
    t.mnMainItem = AddItems(t.mnMain, {{"&Scelta condominio", "F9"}, {"&Nuovo condominio"}, {"-"},
                                       {"&Unità immobiliari"}, {"&Fatture"}, {"&Letture"}, {"-"}, {"&Ripartizione"},
                                       {"&Bollette"}});
}

void BuildDvn(MenuTree& t, QMenuBar& bar) {
    t.mnDvn = AddMenu(t, bar, "&Anagrafiche");
    // The last separator is hidden like the two submenus that follow it, which it would set off
    // from the items.
    t.mnDvnItem = AddItems(t.mnDvn, {{"&Amministratore"}, {"&Condominio"}, {"-"}, {"&Palazzine"}, {"&Scale"},
                                     {"&Unità immobiliari"}, {"P&roprietari/inquilini"},
                                     {"&Valori Millesimali", nullptr, true}, {"-"}, {"&Fornitori"},
                                     {"-", nullptr, true}});
    t.mnDvnImpostazioni = AddSubmenu(t.mnDvn, "&Impostazioni", true);
    t.mnDvnImpostazioniItem = AddItems(t.mnDvnImpostazioni, {{"&Tabelle millesimali"}, {"-"}, {"&Gruppo catastale"},
                                                             {"&Categoria catastale"}});
    t.mnDvnStampe = AddSubmenu(t.mnDvn, "&Stampe", true);
    t.mnDvnStampeItem = AddItems(t.mnDvnStampe, {{"..."}});
    // Added after the submenus, so it can't be part of the item array and has its own field. It
    // divides the tree view submenu from what stands above.
    t.mnDvnLine1 = t.mnDvn->addSeparator();
    t.mnDvnTreeView = AddSubmenu(t.mnDvn, "&Vista ad albero per...");
    t.mnDvnTreeViewItem = AddItems(t.mnDvnTreeView, {{"&Condominio"}});
}

void BuildHyd(MenuTree& t, QMenuBar& bar) {
    t.MnHyd = AddMenu(t, bar, "&Acqua");
    t.mnHydItem = AddItems(t.MnHyd, {{"&Fornitore"}, {"&Misuratore generale"}, {"-"},
                                     {"Mi&suratori delle unità immobiliari"}, {"&Impegni minimi"}, {"-"},
                                     {"F&atture"}, {"&Lettura dei consumi"}, {"-"}});
    t.mnHydImpostazioni = AddSubmenu(t.MnHyd, "&Impostazioni");
    t.mnHydImpostazioniItem = AddItems(t.mnHydImpostazioni, {{"&Ambienti"}, {"&Fasce"}, {"&Canoni"}});
    t.mnHydStampe = AddSubmenu(t.MnHyd, "&Stampe");
    t.mnHydStampeItem = AddItems(t.mnHydStampe, {{"&Tabulato per il letturista"}, {"R&icevute di avvenuta lettura"},
                                                 {"&Ripartizione..."}, {"&Bollette di ripartizione"}});
    // A third level: this submenu hangs under "&Stampe", below the four print items.
    t.mnHydStampeRiepilogo = AddSubmenu(t.mnHydStampe, "Rie&pilogo delle ripartizioni");
    t.mnHydStampeRiepilogoItem = AddItems(t.mnHydStampeRiepilogo, {{"Per &anno"}, {"A &selezione"}});
    t.mnHydLine2 = t.MnHyd->addSeparator();
    // Hidden together with the tree view submenu that it introduces.
    t.mnHydLine2->setVisible(false);
    t.mnHydTreeView = AddSubmenu(t.MnHyd, "&Vista as albero per...", true);
    t.mnHydTreeViewItem = AddItems(t.mnHydTreeView, {{"..."}});
}

void BuildRec(MenuTree& t, QMenuBar& bar) {
    t.mnRec = AddMenu(t, bar, "&Record");
    // The one array with base 1, given after the list: "&Nuovo" is index 1 and "&Salva" 3, though
    // they sit at positions 0 and 2. Going through item() takes care of the shift.
    t.mnRecItem = AddItems(t.mnRec,
                           {{"&Nuovo", "F2"}, {"-"}, {"&Salva", "F3"}, {"&Elimina", "F5"}, {"&Annulla"}, {"-"},
                            {"Vai al &primo", "Ctrl+F7"}, {"Vai al p&recedente", "F7"}, {"Vai al su&ccessivo", "F8"},
                            {"Vai all'&ultimo", "Ctrl+F8"}, {"-"}, {"&Trova", "Ctrl+F"},
                            {"Visualizza elenco", "Shift+F1"}, {"Invia a Excel"}, {"-"}},
                           1);
    t.mnSort = AddSubmenu(t.mnRec, "&Ordinamento rapido");
    t.mnSortItem = AddItems(t.mnSort, {{"&Imposta campi"}, {"-"}, {"Crescente"}, {"Decrescente"}});
}

void BuildTail(MenuTree& t, QMenuBar& bar) {
    t.mnStrumenti = AddMenu(t, bar, "S&trumenti");
    t.mnStrumentiItem = AddItems(t.mnStrumenti, {{"&Opzioni..."}, {"-"}, {"&Stampa finestra attiva"},
                                                 {"&Converti valuta"}, {"-"}, {"&Password di accesso"}, {"-"},
                                                 {"Importa archivi da &DORVA5"}, {"Importa archivi da &HYDROVA5"}});
    t.mnFinestra = AddMenu(t, bar, "Fi&nestra");
    t.mnFinestraItem = AddItems(t.mnFinestra, {{"Sovra&pponi"}, {"Disponi &verticalmente", "Shift+F4"},
                                               {"Disponi &orizzontalmente", "Shift+F5"}, {"&Disponi icone"}});
    t.mnInfo = AddMenu(t, bar, "&?");
    t.mnInfoItem = AddItems(t.mnInfo, {{"&Sommario"}, {"C&erca argomento"}, {"&Uso della guida"}, {"-"},
                                       {"Informazioni &su..."}});
}

}  // namespace

// The pointers lead into this very object, so the list is good only while the tree lives, and a
// copy of the tree needs a list of its own. A new item array has to be added here by hand.
QList<const MenuItems*> MenuTree::All() const {
    return {&mnFileItem, &mnAlberoItem, &mnAnteprimaItem, &mnAnteprimaZoomItem, &mnAnteprimaBordoPaginaItem,
            &mnAnteprimaBordoTabellaItem, &mnAnteprimaBordoStyleItem, &mnAnteprimaBordoWidthItem,
            &mnAnteprimaIntPieItem, &mnMainItem, &mnDvnItem, &mnDvnImpostazioniItem, &mnDvnStampeItem,
            &mnDvnTreeViewItem, &mnHydItem, &mnHydImpostazioniItem, &mnHydStampeItem, &mnHydStampeRiepilogoItem,
            &mnHydTreeViewItem, &mnRecItem, &mnSortItem, &mnStrumentiItem, &mnFinestraItem, &mnInfoItem};
}

MenuTree BuildMenuTree(QMenuBar& bar) {
    MenuTree tree;
    // Only a pointer is kept, so the bar must outlive the tree wherever Show is used.
    tree.bar = &bar;
    // The order of these calls sets both the order on the bar and that of barOrder; the two must
    // agree for Show to work.
    BuildFile(tree, bar);
    BuildAlbero(tree, bar);
    BuildAnteprima(tree, bar);
    BuildMain(tree, bar);
    BuildDvn(tree, bar);
    BuildHyd(tree, bar);
    BuildRec(tree, bar);
    BuildTail(tree, bar);
    return tree;
}

// Expects a menu made by AddMenu. A submenu is not in barOrder, and showing it here would put it
// on the bar. Repeating a call with the same state leaves the bar as it is.
void MenuTree::Show(QMenu* menu, bool shown) const {
    QAction* action = menu->menuAction();
    action->setVisible(shown);
    const QList<QAction*> onBar = bar->actions();
    if (!shown) {
        if (onBar.contains(action)) bar->removeAction(action);
        return;
    }
    if (onBar.contains(action)) return;
    QAction* before = nullptr;
    // Looks for the nearest later menu that is on the bar now. With File, Record and Strumenti
    // there, showing Principale skips Anagrafiche and Acqua and stops at Record.
    for (qsizetype i = barOrder.indexOf(menu) + 1; i < barOrder.size() && !before; ++i)
        if (onBar.contains(barOrder[i]->menuAction())) before = barOrder[i]->menuAction();
    // With no later menu on the bar, before is still null and Qt appends the action at the end.
    bar->insertAction(before, action);
}

QString MenuTree::ItemKey(const MenuItems& items, const QAction* item) const {
    // Items of these two menus go by their caption alone, such as "Sommario"; the others carry
    // their menu's caption in front, such as "File.Esci".
    const bool alone = items.menu == mnStrumenti || items.menu == mnInfo;
    return alone ? StripAccessKeys(CaptionOf(item)) : CommandKey(items.menu, item);
}

}  // namespace shell
