/*
 * Runs the tree menu's commands on the active tree window. Without one, tree and selected are
 * null, yet the command still counts as handled: false is answered only for commands that have no
 * case here.
 */
#include "data/ui/ShellHelpers.h"
#include "data/ui/TreeForm.h"
#include "shell/ActiveWindow.h"
#include "shell/MenuShell.h"

namespace shell {

// "Taglia", "Copia", "Incolla" and "Elimina" are hidden items: their keys,
// which toolbar buttons carry as well, do nothing.
bool MenuShell_Albero(frmMain& main, Command command) {
    data::TreeForm* tree = Active<data::TreeForm>(main);
    QTreeWidgetItem* selected = tree ? tree->SelectedItem() : nullptr;
    switch (command) {
    case Command::AlberoRicostruisci:
        if (tree) tree->Ricostruisci();
        break;
    // The node helpers are called even when nothing is selected, so they have to accept a null
    // node.
    case Command::AlberoEspandiUnLivello: data::ExpandNode(selected); break;
    case Command::AlberoEspandiRamo: data::ExpandBranch(selected); break;
    case Command::AlberoEspandiTutto:
        if (tree) data::ExpandAll(*tree->TreeView());
        break;
    case Command::AlberoComprimiUnLivello: data::CollapseNode(selected); break;
    case Command::AlberoRichiamaMascheraDati:
        if (tree) {
            // Kept in a local so that the pointer passed on stays valid during the call; with no
            // link null is passed.
            const std::optional<data::TreeNodeLink> link = tree->SelectedLink();
            data::Tvw_ShowLinkForm(link ? &*link : nullptr);
        }
        break;
    case Command::AlberoTaglia:
    case Command::AlberoCopia:
    case Command::AlberoIncolla:
    case Command::AlberoElimina: break;
    default: return false;
    }
    return true;
}

}  // namespace shell
