#pragma once
#include <QString>

class QTreeWidgetItem;

namespace forms {
class TreeView;
}

// The report windows' selection tree: the criteria combo and the check-box
// tree loaded from the tree definitions of the per-installation database, the
// ticks passed down, and the questions the report runs ask of the tree. The
// procedures work on any report window (its tvwRpt, cmbCriteri, pbarRpt and
// IdTreeView).
namespace reports {

class ReportWindow;

// True while a selection tree loads, in any report window.
bool& flagRptLoading();

// Loads the combo (when asked) and the tree; nothing while a load runs.
void Tvw_Load(ReportWindow& window, bool criteria, bool selectLast, bool addTutti, bool leaveUnticked);
void Tvw_LoadCriteri(ReportWindow& window, bool selectLast, bool addTutti);
void Tvw_LoadNode_Criteri(const QString& recordSource, ReportWindow& window, bool selectLast, bool addTutti);
void Tvw_LoadDataset(ReportWindow& window, bool leaveUnticked);
void Tvw_LoadNode(const QString& recordSource, ReportWindow& window, bool leaveUnticked);

int Tvw_GetRootCount(const forms::TreeView& tree);
bool Tvw_IsChecked(const forms::TreeView& tree, bool leavesOnly);
int Tvw_GetCheckedCount(const forms::TreeView& tree, bool leavesOnly);
// Every descendant of node takes node's tick, depth first; nothing upwards.
void Tvw_CheckChildren(forms::TreeView& tree, QTreeWidgetItem* node);

// The tick of the node of that key, telling a node that is not in the tree
// from one that is there unticked.
enum class Tick { Missing, Unticked, Ticked };
Tick Tvw_Tick(const forms::TreeView& tree, const QString& key);

}  // namespace reports
