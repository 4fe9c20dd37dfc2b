#pragma once
#include <QList>
#include <QPointer>
#include <QString>

namespace dao {
class Recordset;
}

// The tree windows' module: the loader that builds a tree window's nodes from
// the tree definitions of the per-installation database (tables "TreeView"
// and "TreeView (Node)"), and the registry of the open tree windows.
//
// Each definition row is a query on the main database giving the columns
// Chiave (the node's key), Relativo (its parent's key, Null for a root), Testo
// and Criterio (compared with the chosen criterion; Null shows under every
// one); the rows run in "Node", "Progr" order, so parents come first. Each
// procedure traps its own errors under its own name: "Termina" leaves it and
// its caller goes on (LoadDataset with the next definition row).
namespace tools {

class frmTreeView;

// The module's variables.
struct TvwState {
    // The tree the next window shows; set by the opener.
    QString Tvw_IdTreeView;
    // One slot per window opened, emptied when it closes; lower bound 0, only grows.
    QList<QPointer<frmTreeView>> Tvw_Forms;
    // The slot chosen for the next window.
    int Tvw_FormsFree = 0;
    bool flagTvwFormsInit = false;
    // True exactly while LoadTree runs.
    bool flagTvwLoading = false;
    // The window the reload window reloads; set just before it is shown.
    QPointer<frmTreeView> Tvw_FormLoad;
    // "Interrompi" was pressed in the reload window since it opened.
    bool flagTvwInterrotto = false;
};

TvwState& Tvw();

inline const QString kTutti = QStringLiteral("(tutti)");

// Loads the window's tree, refilling the criteria combo first when asked
// (a reload keeps the chosen criterion).
void LoadTree(frmTreeView& form, bool withCriteria);
// Empties the tree and fills the combo from the tree's SetCombo rows (the last one wins).
void LoadCriteri(frmTreeView& form);
// Empties the tree and adds the nodes of every definition row; the first node
// is then expanded when it has children.
void LoadDataset(frmTreeView& form);
// Runs one definition row's query, filtered by the combo's criterion unless
// it reads "(tutti)", and adds its nodes.
void LoadNode(const QString& recordSource, const QString& linkForm, bool last, frmTreeView& form);
// One node per result row, with the row's link as tag and the images of its kind.
void LoadNodes(dao::Recordset& rs, frmTreeView& form, const QString& linkForm, bool last);
// The combo: "(tutti)" and the query's Testo values, "(tutti)" chosen.
void LoadNode_Criteri(const QString& recordSource, frmTreeView& form);

// A new tree window of Tvw_IdTreeView in the first free slot, for the window
// registry to show; none, after a message, while another tree is loading.
frmTreeView* FormShow();
void FormShow_FreeSlot();
void FormShow_Unload(const frmTreeView& form);
// The main window's active child is a registered tree window.
bool FormShow_IsActive();

}  // namespace tools
