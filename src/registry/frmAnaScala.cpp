/*
 * Edits staircases one at a time, reading them through a join with their buildings. The shared ids
 * of building and staircase play two parts: they filter the query, where "*" stands for all, and
 * DataRepositionAfter then overwrites them with the ids of the record shown. DataAddNewBefore,
 * DataAddNewAfter and Testata_Refresh rely on that second meaning, so the ids must be stored
 * before the heading is rebuilt.
 */
#include "registry/frmAnaScala.h"

#include "data/Criteria.h"
#include "data/PrimaryKey.h"
#include "data/ValueQueries.h"
#include "data/frmDatabase.h"
#include "data/ui/FieldChecks.h"
#include "data/ui/FieldError.h"
#include "platform/dao/Constants.h"
#include "platform/dao/Recordset.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/TextBox.h"
#include "registry/FieldBehaviour.h"
#include "registry/FieldRows.h"
#include "registry/state/CodeSeries.h"
#include "registry/state/CurrentIds.h"
#include "registry/state/RegistryPresets.h"
#include "water/setup/writers/SetupWriters.h"

#include <QLabel>

namespace registry::windows {

namespace {

const QString kSubject = QStringLiteral("Scala");

registry::frmAnaScalaState& State() { return registry::frmAnaScala(); }

// Ids travel as text and may be "*" for all records. Neither that nor a blank can serve as a
// numeric key. Spaces around the value do not matter: " 12 " is an id, " * " is not.
bool IsStoredId(const QString& id) { return !id.trimmed().isEmpty() && id.trimmed() != QStringLiteral("*"); }

// Reads one field of the record whose key is id. A blank or "*" gives an empty text without a
// query, the same answer as when no record is found.
QString Lookup(const QString& table, const QString& field, const QString& key, const QString& id) {
    if (!IsStoredId(id)) return {};
    return data::GetValueField(table, field,
                               QStringLiteral("[%1] ").arg(key) + data::GetCriteriaEqual(dao::Variant(id), dao::dbLong),
                               QString());
}

}  // namespace

frmAnaScala::frmAnaScala(QWidget* parent)
    : RegistryForm(QStringLiteral("Ana_Scala"), kSubject, {7485, 2880}, QStringLiteral("fldSysUtente"), parent) {
    Testata()->setToolTip(QStringLiteral("Palazzina/Scala"));
    FieldRows rows(*Body(), *Data());
    txtIdPalazzina = rows.HiddenId(QStringLiteral("txtIdPalazzina"), QStringLiteral("Id Palazzina"));
    txtIdScala = rows.HiddenId(QStringLiteral("txtIdScala"), QStringLiteral("Id Scala"));
    txtCodiceScala = rows.Text(QStringLiteral("txtCodiceScala"), QStringLiteral("Codice:"), QStringLiteral("Codice scala"),
                               QStringLiteral("codice scala"), true);
    txtScala = rows.Text(QStringLiteral("txtScala"), QStringLiteral("Descrizione:"), QStringLiteral("Scala"),
                         QStringLiteral("Descrizione della scala"), true);
    rows.Stretch();
    SetKeyFilter(*txtCodiceScala, KeyFilter::UpperCase);
    SetKeyFilter(*txtScala, KeyFilter::RestoreOnly);
}

// Each row is a staircase with the code of its building, which orders them;
// the writes go to the staircases alone.
void frmAnaScala::DataSourceInitialize() {
    // Set before the base class loads the records, so that the join has its write target from the
    // start.
    Data()->setUpdateTable(QStringLiteral("Ana_Scala"));
    RegistryForm::DataSourceInitialize();
}

// The condominium is known only to the buildings, so the join is needed for the filter as well as
// for the order. [Id Palazzina] exists in both tables and is therefore always written with its
// table name.
QString frmAnaScala::DataRecordSource() const {
    return QStringLiteral("SELECT [Codice palazzina], [Ana_Scala].*"
                       " FROM [Ana_Palazzina] INNER JOIN [Ana_Scala] ON [Ana_Palazzina].[Id Palazzina] = "
                       "[Ana_Scala].[Id Palazzina]"
                       " WHERE [Ana_Palazzina].[Id Condominio] ") +
        Filter(registry::frmAnaCondominio().IdCondominio) + QStringLiteral("   AND [Ana_Scala].[Id Palazzina] ") +
        Filter(State().IdPalazzina) + QStringLiteral("   AND [Ana_Scala].[Id Scala] ") + Filter(State().IdScala) +
        QStringLiteral(" ORDER BY [Codice palazzina], [Codice scala];");
}

// A staircase belongs to a building: with none chosen (every staircase shown,
// and the condominium has none) nothing can be started here.
bool frmAnaScala::DataAddNewBefore() {
    // Once a staircase has been shown, DataRepositionAfter has replaced "*" with its building, and
    // a new staircase goes to that same building.
    if (IsStoredId(State().IdPalazzina)) return true;
    dialogs::MsgBox(kPalazzinaDaScegliere, dialogs::Buttons::Ok, dialogs::Icon::Exclamation);
    return false;
}

// The building id comes first because the proposed code is worked out for that building. The new
// staircase id is stored before the heading is rebuilt, as the heading looks it up in the shared
// state.
void frmAnaScala::DataAddNewAfter() {
    txtIdPalazzina->setText(State().IdPalazzina);
    State().IdScala = txtIdScala->Text();
    txtCodiceScala->setText(GetCodiceScala(txtIdPalazzina->Text()));
    Testata_Refresh();
    txtCodiceScala->setFocus();
}

// Returns true on an error, after clearing what an earlier check left in the flag. Code and
// description are unique within a building: "A" may stand in building 1 and again in building 2.
bool frmAnaScala::DataCheckError() {
    data::flagFieldError = false;
    const QString building = QStringLiteral(" AND [Id Palazzina] ") +
                             data::GetCriteriaEqual(dao::Variant(txtIdPalazzina->Text()), dao::dbLong);
    data::FieldRequired(txtCodiceScala, this);
    const QString code = txtCodiceScala->Text();
    UniqueKey(QStringLiteral("[Codice scala] ") + Same(code) + building, txtCodiceScala,
              QStringLiteral("Il CODICE SCALA   -> ") + code + QStringLiteral(" <-   è già presente"),
              QStringLiteral("Ana_Scala"));
    data::FieldRequired(txtScala, this);
    const QString name = txtScala->Text();
    UniqueKey(QStringLiteral("[Scala] ") + Same(name) + building, txtScala,
              QStringLiteral("La descrizione della SCALA   -> ") + name + QStringLiteral(" <-   è già presente"),
              QStringLiteral("Ana_Scala"));
    return data::flagFieldError;
}

// The names are read from the tables and not from the text boxes, so a description being typed
// does not reach the heading until it is stored. A staircase not yet stored shows an empty name.
void frmAnaScala::Testata_Refresh() {
    RegistryForm::Testata_Refresh(
        {Lookup(QStringLiteral("Ana_Palazzina"), QStringLiteral("Palazzina"), QStringLiteral("Id Palazzina"),
                State().IdPalazzina),
         Lookup(QStringLiteral("Ana_Scala"), QStringLiteral("Scala"), QStringLiteral("Id Scala"), State().IdScala)});
}

// From here on the shared ids name this one staircase, so a query built by DataRecordSource after
// this point is limited to it.
void frmAnaScala::DataRepositionAfter() {
    State().IdPalazzina = txtIdPalazzina->Text();
    State().IdScala = txtIdScala->Text();
    Testata_Refresh();
}

void frmAnaScala::DataUpdateAfter() {
    if (const dao::RecordsetPtr& rs = Data()->Recordset()) data::PrimaryKey_Refresh(*rs);
    // The linking runs even when there is no recordset to refresh keys from. Its failure is
    // reported as a failure of the save.
    if (!water::setup::Insert_ScalaIntoMisuratoreGenerale()) DataUpdateFailed();
}

}  // namespace registry::windows
