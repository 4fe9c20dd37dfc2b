#pragma once
#include <QString>

class QTreeWidgetItem;

namespace dao {
class Recordset;
}
namespace forms {
class TreeView;
}

// What every reader of the tree definitions (per-installation database,
// "TreeView (Node)") does alike: the levels of a tree in reading order, the
// filter of a level's rows by the chosen criterion, and a row made a node.
// A level's query gives Chiave (the node's key), Relativo (its parent's key,
// Null for a root), Testo and Criterio (Null: under every criterion).
namespace data {

inline const QString kTutti = QStringLiteral("(tutti)");

// The levels of tree idTreeView (a number, put in unquoted), in "Node",
// "Progr" order; with onlyCombo only those that fill the criteria combo.
QString TreeLevelsSql(const QString& idTreeView, bool onlyCombo);

// The filter keeping a level's rows of that criterion and those of every one;
// a double quote in the criterion is doubled.
QString CriterionFilter(const QString& criterion);

// Adds the current row as a node: a root when Relativo is Null, else the last
// child of the node keyed Relativo, marked as checked says when the view shows
// check boxes. Raises the view's errors (35601, 35602).
QTreeWidgetItem* AddTreeRow(forms::TreeView& tree, dao::Recordset& row, bool checked = false);

}  // namespace data
