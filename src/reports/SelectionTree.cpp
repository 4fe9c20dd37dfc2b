/*
 * Fills a report window's criteria combo and check-box tree and answers questions about the ticks.
 * Tvw_Load is the guarded way in: it loads the combo first and then the tree, because Tvw_LoadNode
 * filters its rows by the combo's current text. Both passes take their record sources from the
 * level rows of the per-installation database, while the rows themselves come from the main
 * database. A static flag shared by the windows marks a running load.
 */
#include "reports/SelectionTree.h"

#include "data/Conversions.h"
#include "data/DefaultDatabase.h"
#include "data/Steps.h"
#include "data/ui/Frmt.h"
#include "data/ui/MainForm.h"
#include "data/ui/TreeRows.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/TreeView.h"
#include "reports/ReportWindow.h"

#include <QComboBox>
#include <QProgressBar>
#include <memory>

namespace reports {

namespace {

data::Trap TrapOf(const char* context) { return {QString::fromLatin1(context)}; }

// The value of field of every level row of the window's tree, in reading order.
QStringList LevelSources(const ReportWindow& window, bool onlyCombo, const char* context) {
    QStringList sources;
    dao::RecordsetPtr levels;
    data::RunSteps(TrapOf(context),
                   {[&] {
                        levels = data::PerInstallationDatabase().OpenRecordset(
                            data::TreeLevelsSql(window.IdTreeView, onlyCombo), dao::dbOpenSnapshot);
                    },
                    [&] {
                        // levels is tested because the step before may leave it null; the list is
                        // then empty and the callers' loops load nothing.
                        for (; levels && !levels->Eof(); levels->MoveNext())
                            sources << levels->Value("RecordSource").toString();
                    }});
    return sources;
}

bool Leaf(const QTreeWidgetItem& node) { return node.childCount() == 0; }

bool Counts(const QTreeWidgetItem& node, bool leavesOnly) {
    return forms::TreeView::Checked(node) && (!leavesOnly || Leaf(node));
}

}  // namespace

bool& flagRptLoading() {
    static bool loading = false;
    return loading;
}

void Tvw_Load(ReportWindow& window, bool criteria, bool selectLast, bool addTutti, bool leaveUnticked) {
    if (flagRptLoading()) return;
    const int pointer = window.MousePointer();
    window.setMousePointer(11);
    flagRptLoading() = true;
    data::frmMain().SetStatusMessage(QStringLiteral("caricamento dati in corso ..."));
    // Its destructor runs on leaving Tvw_Load, by return or by exception. A flag left true would
    // make later loads return at their first line.
    struct Done {
        ReportWindow& window;
        int pointer;
        ~Done() {
            data::frmMain().SetStatusMessage(QString());
            flagRptLoading() = false;
            window.setMousePointer(pointer);
        }
    } done{window, pointer};
    if (criteria) Tvw_LoadCriteri(window, selectLast, addTutti);
    Tvw_LoadDataset(window, leaveUnticked);
}

void Tvw_LoadCriteri(ReportWindow& window, bool selectLast, bool addTutti) {
    window.tvwRpt->Clear();
    // The combo is cleared per source in Tvw_LoadNode_Criteri, not here, so without a combo level
    // it keeps its entries.
    for (const QString& source : LevelSources(window, true, "Tvw_LoadCriteri"))
        Tvw_LoadNode_Criteri(source, window, selectLast, addTutti);
}

void Tvw_LoadNode_Criteri(const QString& recordSource, ReportWindow& window, bool selectLast, bool addTutti) {
    QComboBox& combo = *window.cmbCriteri;
    dao::RecordsetPtr rows;
    data::RunSteps(TrapOf("Tvw_LoadNode_Criteri"),
                   {[&] {
                        combo.clear();
                        if (addTutti) combo.addItem(data::kTutti);
                    },
                    [&] { rows = data::MainDatabase().OpenRecordset(recordSource, dao::dbOpenSnapshot); },
                    [&] {
                        for (; rows && !rows->Eof(); rows->MoveNext()) combo.addItem(data::CnvNullInStr(rows->Value("Testo")));
                    },
                    [&] {
                        // With addTutti the first entry is kTutti, so index 0 starts on
                        // everything; selectLast picks count - 1, index 3 of 4 entries. An empty
                        // combo is skipped, having no entry to select.
                        if (combo.count() > 0) combo.setCurrentIndex(selectLast ? combo.count() - 1 : 0);
                    }});
}

void Tvw_LoadDataset(ReportWindow& window, bool leaveUnticked) {
    forms::TreeView& tree = *window.tvwRpt;
    tree.Clear();
    const QStringList sources = LevelSources(window, false, "Tvw_LoadDataset");
    int counter = 0;
    data::ProgressReset(*window.pbarRpt);
    for (const QString& source : sources) {
        data::ProgressStep(*window.pbarRpt, counter, int(sources.size()));
        Tvw_LoadNode(source, window, leaveUnticked);
    }
    // Nodes are numbered from 1. Count is checked first, since the node returned by NodeAt is used
    // at once.
    if (tree.Count() > 0 && tree.NodeAt(1)->childCount() > 0) forms::TreeView::SetExpanded(*tree.NodeAt(1), true);
    data::ProgressReset(*window.pbarRpt);
}

void Tvw_LoadNode(const QString& recordSource, ReportWindow& window, bool leaveUnticked) {
    const QString criterion = window.cmbCriteri->currentText();
    const bool all = criterion.compare(data::kTutti, Qt::CaseInsensitive) == 0;
    // leaveUnticked matters only under a particular criterion: with kTutti the rows are added
    // ticked either way.
    const bool unticked = leaveUnticked && !all;
    dao::RecordsetPtr rows;
    if (data::RunSteps(TrapOf("Tvw_LoadNode"),
                       {[&] { rows = data::MainDatabase().OpenRecordset(recordSource, dao::dbOpenDynaset); },
                        [&] {
                            if (all || !rows) return;
                            // As in DAO, a filter does not act on the recordset it is set on but
                            // on those opened from it, hence the second OpenRecordset.
                            rows->setFilter(data::CriterionFilter(criterion));
                            rows = rows->OpenRecordset(dao::dbOpenDynaset);
                        }}) == data::StepsEnd::Left ||
        !rows)
        return;
    for (; !rows->Eof(); rows->MoveNext()) {
        // The steps run per row: a row that ends with Left stops this source, and Tvw_LoadDataset
        // still goes on to the next one.
        const auto added = data::RunSteps(TrapOf("Tvw_LoadNodes"), {[&] {
                                              data::AddTreeRow(*window.tvwRpt, *rows, !unticked);
                                          }});
        if (added == data::StepsEnd::Left) break;
    }
}

int Tvw_GetRootCount(const forms::TreeView& tree) { return tree.topLevelItemCount(); }

bool Tvw_IsChecked(const forms::TreeView& tree, bool leavesOnly) {
    for (int index = 1; index <= tree.Count(); ++index)
        if (Counts(*tree.NodeAt(index), leavesOnly)) return true;
    return false;
}

int Tvw_GetCheckedCount(const forms::TreeView& tree, bool leavesOnly) {
    int count = 0;
    // With leavesOnly a ticked parent over three ticked leaves counts 3, without it 4.
    for (int index = 1; index <= tree.Count(); ++index) count += Counts(*tree.NodeAt(index), leavesOnly) ? 1 : 0;
    return count;
}

void Tvw_CheckChildren(forms::TreeView& tree, QTreeWidgetItem* node) {
    if (!node) return;
    const bool checked = forms::TreeView::Checked(*node);
    for (int index = 0; index < node->childCount(); ++index) {
        QTreeWidgetItem* child = node->child(index);
        // The child's tick is set before the recursive call, which reads it from the child to pass
        // it further down.
        forms::TreeView::SetChecked(*child, checked);
        Tvw_CheckChildren(tree, child);
    }
}

Tick Tvw_Tick(const forms::TreeView& tree, const QString& key) {
    const QTreeWidgetItem* node = tree.Node(key);
    if (!node) return Tick::Missing;
    return forms::TreeView::Checked(*node) ? Tick::Ticked : Tick::Unticked;
}

}  // namespace reports
