/*
 * Fills tree windows from definition rows and keeps the list of open ones. LoadTree optionally
 * refills the criteria combo, then LoadDataset walks the definition rows; for each, LoadNode opens
 * the row's own record source, filters it by the combo's choice, and LoadNodes adds the nodes. The
 * definitions come from the per-installation database, the node data from the main one. FormShow
 * and its helpers manage the window slots in the shared state, whose loading flag also blocks
 * opening a second tree during a load.
 */
#include "tools/Tvw.h"

#include "data/DefaultDatabase.h"
#include "data/Steps.h"
#include "data/ValueQueries.h"
#include "data/ui/MainForm.h"
#include "data/ui/TreeRows.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/TreeView.h"
#include "tools/frmTreeView.h"

#include <QComboBox>

#include <functional>
#include <memory>

namespace tools {

namespace {

using data::RunSteps;
using data::StepsEnd;
using forms::TreeView;

// Ends right after the equals sign: the form's Tag is appended as the tree's id, then any further
// condition, then kOrder.
const QString kNodeRows = QStringLiteral("Select DistinctRow [TreeView (Node)].*") +
                          QStringLiteral(" From [TreeView (Node)]") + QStringLiteral(" Where [Id TreeView] = ");
const QString kOrder = QStringLiteral(" Order By [Node], [Progr]") + QStringLiteral(";");

// The images of a node by the kind of its definition row.
TreeView::Images ImagesOf(bool last, bool linked) {
    const QString selected = linked ? QStringLiteral("Selezionata con maschera") : QString();
    // The last level is tested first because such nodes use the data pictures whether or not they
    // are linked; the link just adds the second picture and the selected one.
    if (last) return {QStringLiteral("Dati"), linked ? QStringLiteral("Dati con maschera") : QString(), selected};
    if (linked) return {QStringLiteral("Chiuso con maschera"), QStringLiteral("Aperto con maschera"), selected};
    return {QStringLiteral("Chiuso"), QStringLiteral("Aperto"), QString()};
}

// Runs the body for every row of the record set, one trapped step per row
// and one for the move; false when the user left.
bool EachRow(const data::Trap& trap, dao::Recordset& rs, const std::function<void()>& body) {
    // The body and the move are separate steps, so repeating a failed move does not run the body
    // again and add the same row twice.
    while (!rs.Eof())
        if (RunSteps(trap, {body, [&] { rs.MoveNext(); }}) == StepsEnd::Left) return false;
    return true;
}

}  // namespace

// One state for the whole program, created at the first call.
TvwState& Tvw() {
    static TvwState state;
    return state;
}

void LoadTree(frmTreeView& form, bool withCriteria) {
    dialogs::Dialogs().mousePointer(dialogs::kPointerHourglass);
    Tvw().flagTvwLoading = true;
    data::frmMain().SetStatusMessage(QStringLiteral("caricamento dati in corso ..."));
    // The criteria must come before the data, because LoadNode reads the combo's current text as
    // its filter. Without this step the choice already in the combo stays in force.
    if (withCriteria) LoadCriteri(form);
    LoadDataset(form);
    form.NoteDataShown();
    data::frmMain().SetStatusMessage(QString());
    Tvw().flagTvwLoading = false;
    dialogs::Dialogs().mousePointer(dialogs::kPointerDefault);
}

void LoadCriteri(frmTreeView& form) {
    const data::Trap trap{QStringLiteral("LoadCriteri")};
    dao::RecordsetPtr rs;
    // The steps can count as completed although the opening was ignored, which leaves rs null;
    // hence the separate test of rs before the rows are read.
    if (RunSteps(trap, {[&] { form.TreeView()->Clear(); },
                        [&] {
                            rs = data::PerInstallationDatabase().OpenRecordset(
                                kNodeRows + form.Tag + QStringLiteral("   And [SetCombo] = True") + kOrder);
                        }}) == StepsEnd::Completed &&
        rs)
        EachRow(trap, *rs, [&] { LoadNode_Criteri(rs->Value(QStringLiteral("RecordSource")).toString(), form); });
    data::CloseRecordset(rs);
}

void LoadNode_Criteri(const QString& recordSource, frmTreeView& form) {
    const data::Trap trap{QStringLiteral("LoadNode_Criteri")};
    dao::RecordsetPtr rs;
    QComboBox& combo = *form.cmbCriteri;
    if (RunSteps(trap, {[&] {
                            // kTutti goes in first, so index 0, selected at the end, means no
                            // filter.
                            combo.clear();
                            combo.addItem(kTutti);
                        },
                        [&] { rs = data::MainDatabase().OpenRecordset(recordSource); }}) == StepsEnd::Completed &&
        rs &&
        EachRow(trap, *rs, [&] { combo.addItem(rs->Value(QStringLiteral("Testo")).toString()); }))
        RunSteps(trap, {[&] { combo.setCurrentIndex(0); }});
    // Reached on success and failure alike, so the record set is closed even when the user left
    // midway.
    data::CloseRecordset(rs);
}

void LoadDataset(frmTreeView& form) {
    const data::Trap trap{QStringLiteral("LoadDataset")};
    dao::RecordsetPtr rs;
    TreeView& tree = *form.TreeView();
    if (RunSteps(trap, {[&] { tree.Clear(); },
                        [&] { rs = data::PerInstallationDatabase().OpenRecordset(kNodeRows + form.Tag + kOrder); }}) ==
            StepsEnd::Completed &&
        rs &&
        EachRow(trap, *rs, [&] {
            // A Null LinkForm becomes an empty text, which LoadNodes takes as a node without a
            // linked form.
            const dao::Variant link = rs->Value(QStringLiteral("LinkForm"));
            LoadNode(rs->Value(QStringLiteral("RecordSource")).toString(), link.isNull() ? QString() : link.toString(),
                     rs->Value(QStringLiteral("Last")).toBool(), form);
        }))
        RunSteps(trap, {[&] {
                     // The first node is opened so that its children show at once; an empty tree
                     // gives no node to open.
                     QTreeWidgetItem* first = tree.NodeAt(1);
                     if (first && first->childCount() > 0) TreeView::SetExpanded(*first, true);
                 }});
    data::CloseRecordset(rs);
}

// Adds the nodes of one definition row in three steps: open the source, narrow it to the chosen
// criterion, load what results. With kTutti chosen, the filtered set stays null and the whole
// source is loaded.
void LoadNode(const QString& recordSource, const QString& linkForm, bool last, frmTreeView& form) {
    dao::RecordsetPtr rs;
    dao::RecordsetPtr filtered;
    const QString criterion = form.cmbCriteri->currentText();
    // After an "Ignora" on the opening there is nothing to add from.
    RunSteps({QStringLiteral("LoadNode")},
             {[&] { rs = data::MainDatabase().OpenRecordset(recordSource); },
              [&] {
                  if (!rs || criterion.compare(kTutti, Qt::CaseInsensitive) == 0) return;
                  // An entry of the combo is data (a building's name, a reading), never a pattern.
                  rs->setFilter(data::CriterionFilter(criterion));
                  filtered = rs->OpenRecordset();
              },
              [&] {
                  dao::Recordset* nodes = filtered ? filtered.get() : rs.get();
                  if (nodes) LoadNodes(*nodes, form, linkForm, last);
              }});
    // The filtered set was opened from rs, so it is closed first.
    data::CloseRecordset(filtered);
    data::CloseRecordset(rs);
}

void LoadNodes(dao::Recordset& rs, frmTreeView& form, const QString& linkForm, bool last) {
    TreeView& tree = *form.TreeView();
    // The pictures depend on the definition row and not on the single record, so they are worked
    // out once for all its nodes.
    const TreeView::Images images = ImagesOf(last, !linkForm.isEmpty());
    EachRow({QStringLiteral("LoadNodes")}, rs, [&] {
        const QString key = rs.Value(QStringLiteral("Chiave")).toString();
        const dao::Variant relative = rs.Value(QStringLiteral("Relativo"));
        // Relativo names the node this one hangs under; Null is passed as an empty text.
        QTreeWidgetItem* node = tree.Add(relative.isNull() ? QString() : relative.toString(), key,
                                         rs.Value(QStringLiteral("Testo")).toString());
        // The tag carries the linked form's name on the node itself, so it can be read back
        // without the definition row.
        TreeView::SetTag(*node, linkForm);
        TreeView::SetImages(*node, images);
    });
}

// Makes a new tree window and records it in a slot, or returns null when a load is running or the
// steps ended before the window was made. The slot is chosen in its own step, since the second
// step stores the window at that index.
frmTreeView* FormShow() {
    TvwState& tvw = Tvw();
    if (tvw.flagTvwLoading) {
        dialogs::MsgBox(QStringLiteral("Un'altra vista ad albero sta in fase di caricamento. Attendere la fine "
                                       "dell'operazione e riprovare."));
        return nullptr;
    }
    frmTreeView* form = nullptr;
    RunSteps({QStringLiteral("FormShow")}, {[] { FormShow_FreeSlot(); },
                                            [&] {
                                                form = new frmTreeView;
                                                tvw.Tvw_Forms[tvw.Tvw_FormsFree] = form;
                                            }});
    return form;
}

// Leaves in Tvw_FormsFree the index of an empty slot. The first call creates a list of one; later
// calls reuse the first null slot or append one. With slots 0 and 2 taken and 1 empty the result
// is 1; with all three taken it is 3.
void FormShow_FreeSlot() {
    TvwState& tvw = Tvw();
    if (!tvw.flagTvwFormsInit) {
        tvw.Tvw_Forms = {nullptr};
        tvw.Tvw_FormsFree = 0;
        tvw.flagTvwFormsInit = true;
        return;
    }
    for (int slot = 0; slot < tvw.Tvw_Forms.size(); ++slot)
        if (!tvw.Tvw_Forms[slot]) {
            tvw.Tvw_FormsFree = slot;
            return;
        }
    tvw.Tvw_Forms.append(nullptr);
    tvw.Tvw_FormsFree = static_cast<int>(tvw.Tvw_Forms.size()) - 1;
}

void FormShow_Unload(const frmTreeView& form) {
    // Slots are emptied and not removed, so the indexes of the other windows stay valid.
    for (QPointer<frmTreeView>& slot : Tvw().Tvw_Forms)
        if (slot == &form) slot = nullptr;
}

bool FormShow_IsActive() {
    const data::ChildForm* active = data::frmMain().ActiveForm();
    if (!active) return false;
    // The slot's pointer is converted to ChildForm before comparing, so both sides are addresses
    // of the same base part. Empty slots are skipped.
    for (const QPointer<frmTreeView>& slot : Tvw().Tvw_Forms)
        if (slot && static_cast<const data::ChildForm*>(slot.data()) == active) return true;
    return false;
}

}  // namespace tools
