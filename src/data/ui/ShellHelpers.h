#pragma once
#include <QString>

// Small procedures of the shell that the whole program leans on.
namespace data {

class ChildForm;

// What a tree node passes to the data window it opens: Tag names the window,
// Key is a criterion that finds the node's record there.
struct TreeNodeLink {
    QString Tag;
    QString Key;
};

// Rewrites the stored queries of one tree of the per-installation database for
// the current condominium (the main window's IdCondominio).
void Tvw_ReplaceParameter(const QString& IdTreeView);

// Opens the data window the node names on the node's record, through the
// window registry; none does nothing.
void Tvw_ShowLinkForm(const TreeNodeLink* node);

// The common unload step of every child window.
void ChildForm_Unload(ChildForm& form);

// The text of status panel 1, or "_" when it contains "_".
QString StatusBar_GetMsg();

inline const QString kLinkNotEnabled =
    QStringLiteral("La maschera dati relativa alla riga selezionata non è stata abilitata alla chiamata");
inline const QString kNoLink =
    QStringLiteral("La riga selezionata non contiene nessun collegamento con la maschera dati");

}  // namespace data
