/*
 * Links the shell's trees and status panel to the data windows. A tree's stored queries are
 * rewritten for the current condominium, and a node's Tag and Key become an opened window placed
 * on the node's record. The unload step runs any follow-up writes still asked for, then clears the
 * field error, the menus and panel 1.
 */
#include "data/ui/ShellHelpers.h"

#include "data/DefaultDatabase.h"
#include "data/Steps.h"
#include "data/ValueQueries.h"
#include "data/ui/DataForm.h"
#include "data/ui/FieldError.h"
#include "data/ui/MainForm.h"
#include "data/ui/WindowRegistry.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dialogs/DialogService.h"

#include <QHash>

namespace data {

namespace {

const QString kPlaceholder = QStringLiteral("%IdCondominio%");

// The data windows a tree node may open, with the filters preset on them.
const QHash<QString, Presets>& LinkForms() {
    // The keys are in lower case because Tvw_ShowLinkForm lowers the node's Tag before the lookup.
    // A window not listed here is answered with a message and never reaches the registry.
    static const QString all = QStringLiteral("*");
    static const QHash<QString, Presets> forms = {
        {QStringLiteral("frmanacondominio"), {}},
        {QStringLiteral("frmanapalazzina"), {{QStringLiteral("IdPalazzina"), all}}},
        {QStringLiteral("frmanascala"), {{QStringLiteral("IdPalazzina"), all}, {QStringLiteral("IdScala"), all}}},
        {QStringLiteral("frmanaunitaimmobiliarefull"),
         {{QStringLiteral("IdScala"), all}, {QStringLiteral("IdUnitaImmobiliare"), all}}},
        {QStringLiteral("frmanaanagrafica"), {{QStringLiteral("IdAnagrafica"), all}}},
        // The millesimal windows have no visible menu item: the tree is their way in.
        {QStringLiteral("frmanatabellamillesimale"), {}},
        {QStringLiteral("frmanamillesimi"), {}},
    };
    return forms;
}

void Inform(const QString& text) { dialogs::MsgBox(text, dialogs::Buttons::Ok, dialogs::Icon::Information); }

// One row of a tree definition rewritten for the current condominium.
void ReplaceParameter(dao::Recordset& rs, const QString& IdCondominio) {
    // The template is read from one field and the result written to another, so the placeholder
    // survives and the row can be rewritten for the next condominium: with IdCondominio 12, "=
    // %IdCondominio%" becomes "= 12" in RecordSource.
    const dao::Variant templ = rs.Value(QStringLiteral("RecordSourceConParametri"));
    if (templ.isNull()) return;
    QString text = templ.toString();
    text.replace(kPlaceholder, IdCondominio, Qt::CaseInsensitive);
    rs.Edit();
    rs.setValue(QStringLiteral("RecordSource"), dao::Variant(text));
    rs.Update();
}

}  // namespace

void Tvw_ReplaceParameter(const QString& IdTreeView) {
    const QString IdCondominio = frmMain().IdCondominio();
    dao::RecordsetPtr rs;
    const Trap trap{QStringLiteral("Tvw_ReplaceParameter")};
    bool more = RunSteps(trap, {[&] {
                             rs = PerInstallationDatabase().OpenRecordset(
                                 QStringLiteral("Select DistinctRow [TreeView (Node)].*") +
                                 QStringLiteral(" From [TreeView (Node)]") + QStringLiteral(" Where [Id TreeView] = ") +
                                 IdTreeView + QStringLiteral(";"));
                         }}) == StepsEnd::Completed;
    // When the opening was given up, more is false and rs is not touched. Rewriting and moving are
    // separate steps, so a retried MoveNext does not rewrite the row again; giving up either one
    // ends the loop.
    while (more && !rs->Eof())
        more = RunSteps(trap, {[&] { ReplaceParameter(*rs, IdCondominio); }, [&] { rs->MoveNext(); }}) ==
               StepsEnd::Completed;
    CloseRecordset(rs);
}

void Tvw_ShowLinkForm(const TreeNodeLink* node) {
    if (!node) return;
    const auto form = LinkForms().constFind(node->Tag.toLower());
    if (form != LinkForms().cend()) {
        // A copy, since the table is shared by all calls: the node's criterion belongs to this
        // opening only. A frmanascala node thus passes three presets, the two "*" filters and its
        // Key.
        Presets presets = *form;
        presets.append({kDataFindFirstCriteria, node->Key});
        if (Windows().Open(node->Tag, OpenKind::ShowDirect, presets)) return;
    }
    // A non-empty Tag gets here when it is not in LinkForms or when the registry did not open the
    // window.
    Inform(node->Tag.isEmpty() ? kNoLink : kLinkNotEnabled);
}

void ChildForm_Unload(ChildForm& form) {
    // Only a DataForm has follow-up writes. They run before the panel is emptied below, so a
    // status text they set does not outlast the window.
    if (form.QueryUnload_SavePlus)
        if (auto* data = dynamic_cast<DataForm*>(&form)) data->DataUpdateAfter();
    FieldErrorUnload(&form);
    frmMain().Menu_Deactivate();
    frmMain().SetStatusMessage(QString());
}

QString StatusBar_GetMsg() {
    const QString text = frmMain().StatusMessage();
    // One occurrence anywhere in the text is enough, so a caller can compare the result with
    // kNoMessage for equality.
    return text.contains(kNoMessage) ? kNoMessage : text;
}

}  // namespace data
