#include "data/ui/ShellHelpers.h"

#include "data/DefaultDatabase.h"
#include "data/Steps.h"
#include "data/ValueQueries.h"
#include "data/ui/DataForm.h"
#include "data/ui/FieldError.h"
#include "data/ui/MainForm.h"
#include "platform/Installable.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dialogs/DialogService.h"


namespace data {

namespace {

const QString kPlaceholder = QStringLiteral("%IdCondominio%");

class NoLinkForms : public LinkFormOpener {
public:
    bool Open(const QString&, const QString&) override { return false; }
};

using LinkFormOpeners = platform::Installable<LinkFormOpener, NoLinkForms>;

bool IsLinkForm(const QString& name) {
    static const QStringList names = {QStringLiteral("frmanacondominio"), QStringLiteral("frmanapalazzina"),
                                      QStringLiteral("frmanascala"), QStringLiteral("frmanaunitaimmobiliarefull"),
                                      QStringLiteral("frmanaanagrafica")};
    return names.contains(name);
}

void Inform(const QString& text) { dialogs::MsgBox(text, dialogs::Buttons::Ok, dialogs::Icon::Information); }

// One row of a tree definition rewritten for the current condominium.
void ReplaceParameter(dao::Recordset& rs, const QString& IdCondominio) {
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
    std::unique_ptr<dao::Recordset> rs;
    const Trap trap{QStringLiteral("Tvw_ReplaceParameter")};
    bool more = RunSteps(trap, {[&] {
                             rs = PerInstallationDatabase().OpenRecordset(
                                 QStringLiteral("Select DistinctRow [TreeView (Node)].*") +
                                 QStringLiteral(" From [TreeView (Node)]") + QStringLiteral(" Where [Id TreeView] = ") +
                                 IdTreeView + QStringLiteral(";"));
                         }}) == StepsEnd::Completed;
    while (more && !rs->Eof())
        more = RunSteps(trap, {[&] { ReplaceParameter(*rs, IdCondominio); }, [&] { rs->MoveNext(); }}) ==
               StepsEnd::Completed;
    CloseRecordset(rs);
}

LinkFormOpener& LinkForms() { return LinkFormOpeners::Get(); }

LinkFormOpener* SetLinkFormOpener(LinkFormOpener* opener) { return LinkFormOpeners::Set(opener); }

void Tvw_ShowLinkForm(const TreeNodeLink* node) {
    if (!node) return;
    const bool opened = IsLinkForm(node->Tag.toLower()) && LinkForms().Open(node->Tag, node->Key);
    if (!opened) Inform(node->Tag.isEmpty() ? kNoLink : kLinkNotEnabled);
}

void ChildForm_Unload(ChildForm& form) {
    if (form.QueryUnload_SavePlus)
        if (auto* data = dynamic_cast<DataForm*>(&form)) data->DataUpdateAfter();
    FieldErrorUnload(&form);
    frmMain().Menu_Deactivate();
    frmMain().SetStatusMessage(QString());
}

QString StatusBar_GetMsg() {
    const QString text = frmMain().StatusMessage();
    return text.contains(kNoMessage) ? kNoMessage : text;
}

}  // namespace data
