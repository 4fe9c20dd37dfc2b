/*
 * Edits the suppliers linked to the current condominium, on two tabs bound to one data control.
 * Suppliers are shared by all condominiums, so a save writes the supplier row through the data
 * control and then adds or stamps the link row that makes it appear in this list. A deletion
 * bypasses the data control and goes through the shared removal. Two ids carry the state between
 * events: savedId_ is taken just before a save and serves the link, currentId_ follows the record
 * shown and serves the deletion.
 */
#include "registry/suppliers/frmAnaFornitore.h"

#include "data/Criteria.h"
#include "data/DefaultDatabase.h"
#include "data/PrimaryKey.h"
#include "data/Steps.h"
#include "data/ValueQueries.h"
#include "data/frmDatabase.h"
#include "data/ui/FieldChecks.h"
#include "data/ui/FieldError.h"
#include "data/ui/RecordCommands.h"
#include "platform/dao/Constants.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/TextBox.h"
#include "registry/FieldBehaviour.h"
#include "registry/state/CurrentIds.h"
#include "registry/suppliers/SupplierRemoval.h"
#include "registry/suppliers/frmAnaFornitoreGenerale.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace registry::windows {

namespace {

const QString kTable = QStringLiteral("Ana_Fornitore");
const QString kSubject = QStringLiteral("Fornitore");

// Gives only the comparison and the value; the caller writes the field name in front of it.
QString Long(const QString& id) { return data::GetCriteriaEqual(dao::Variant(id), dao::dbLong); }

// A text box bound to a field of the window's data control, outside the rows.
forms::TextBox* BoundBox(QWidget* parent, forms::DataControl* data, const QString& name, const QString& field,
                         const QString& tip) {
    auto* box = new forms::TextBox(parent);
    box->setObjectName(name);
    box->setToolTip(tip);
    box->setDataField(field);
    box->setDataSource(data);
    return box;
}

// A row of the window's rows holding several controls side by side.
QHBoxLayout* RowOf(QWidget* row) {
    // The layout is owned by the row widget it is built on, so callers do not delete it.
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

}  // namespace

frmAnaFornitore::frmAnaFornitore(QWidget* parent)
    : RegistryForm(kTable, kSubject, {8880, 5265}, QStringLiteral("txtSysDataOra"), parent) {
    Testata()->setToolTip(kSubject);
    const auto [essential, others] = AddTabs();

    FieldRows tab0(*essential, *Data());
    txtIdFornitore = tab0.HiddenId(QStringLiteral("txtIdFornitore"), QStringLiteral("Id Fornitore"));
    // The code box and the import button are children of one plain widget, which then takes a
    // single place among the labelled rows.
    auto* code = new QWidget(essential);
    txtCodiceFornitore = BoundBox(code, Data(), QStringLiteral("txtCodiceFornitore"), QStringLiteral("Codice fornitore"),
                                  QStringLiteral("codice fornitore (numerico da 1 a 9999)"));
    txtCodiceFornitore->setMaxLength(5);
    cmdApriFornitoreGenerale = new QPushButton(QStringLiteral("..."), code);
    cmdApriFornitoreGenerale->setObjectName(QStringLiteral("cmdApriFornitoreGenerale"));
    cmdApriFornitoreGenerale->setToolTip(QStringLiteral("Importa i fornitori da elenco generale."));
    cmdApriFornitoreGenerale->setMaximumWidth(28);
    QHBoxLayout* codeRow = RowOf(code);
    codeRow->addWidget(txtCodiceFornitore);
    codeRow->addWidget(cmdApriFornitoreGenerale);
    codeRow->addStretch(1);
    tab0.Add(QStringLiteral("Codice:"), code, true);
    txtRagioneSociale = tab0.Text(QStringLiteral("txtRagioneSociale"), QStringLiteral("Ragione sociale:"),
                                  QStringLiteral("Ragione sociale"), QStringLiteral("Ragione sociale"), true);
    auto* person = new QWidget(essential);
    txtCognome = BoundBox(person, Data(), QStringLiteral("txtCognome"), QStringLiteral("Cognome"), QStringLiteral("Cognome"));
    txtNome = BoundBox(person, Data(), QStringLiteral("txtNome"), QStringLiteral("Nome"), QStringLiteral("Nome"));
    QHBoxLayout* personRow = RowOf(person);
    personRow->addWidget(txtCognome);
    personRow->addWidget(txtNome);
    tab0.Add(QStringLiteral("Cognome e nome:"), person);
    txtFornitore = tab0.Text(QStringLiteral("txtFornitore"), QStringLiteral("Nominativo breve:"), QStringLiteral("Fornitore"),
                             QStringLiteral("Nominativo abbreviato del fornitore"), true);
    Indirizzo = tab0.Address();
    tab0.Stretch();

    FieldRows tab1(*others, *Data());
    Recapiti = tab1.Contacts();
    const TaxFields tax = tab1.Tax();
    txtPartitaIva = tax.txtPartitaIva;
    txtCodiceFiscale = tax.txtCodiceFiscale;
    txtNota = tab1.Memo(QStringLiteral("txtNota"), QStringLiteral("Note:"), QStringLiteral("Nota"));

    SetKeyFilter(*txtCodiceFornitore, KeyFilter::Digits);
    SetKeyFilter(*txtCognome, KeyFilter::RestoreOnly);
    SetKeyFilter(*txtFornitore, KeyFilter::RestoreOnly);
    // The last number is the page in SSTab, 0 for the essential fields and 1 for the others. A
    // control moved to the other page needs its number changed here too.
    SelectTabOnFocus(*txtCodiceFornitore, *SSTab, 0);
    SelectTabOnFocus(*Indirizzo.txtStato, *SSTab, 0);
    SelectTabOnFocus(*Recapiti.txtNumeroTelefonico, *SSTab, 1);
    SelectTabOnFocus(*txtNota, *SSTab, 1);
    OnFocusIn(*txtFornitore, [this] { ShortName(); });
    connect(cmdApriFornitoreGenerale, &QPushButton::clicked, this, [this] { cmdApriFornitoreGenerale_Click(); });
}

// Only a blank short name is filled, so one the user typed is kept; spaces alone count as blank.
// It runs when the box gets the focus and again before a save.
void frmAnaFornitore::ShortName() {
    if (txtFornitore->Text().trimmed().isEmpty() && !txtRagioneSociale->Text().trimmed().isEmpty())
        forms::SetComposedText(*txtFornitore, txtRagioneSociale->Text());
}

// The list is the current condominium's suppliers; the writes go to the
// suppliers' table alone (the link is the window's own write). The links join
// as a condition rather than as a second table, so that a find or a key
// criterion naming [Id Fornitore] names one field, not one of each table.
void frmAnaFornitore::DataSourceInitialize() {
    Data()->setUpdateTable(kTable);
    RegistryForm::DataSourceInitialize();
}

// A supplier without a link row to this condominium is not selected, which is why a save has to
// write the link before the list is refreshed.
QString frmAnaFornitore::DataRecordSource() const {
    return QStringLiteral("SELECT [Ana_Fornitore].* FROM [Ana_Fornitore]"
                          " WHERE [Ana_Fornitore].[Id Fornitore] IN (SELECT [Ana_Fornitore/Condominio].[Id Fornitore]"
                          " FROM [Ana_Fornitore/Condominio] WHERE [Ana_Fornitore/Condominio].[Id Condominio] ") +
           Filter(registry::frmAnaCondominio().IdCondominio) + QStringLiteral(") ORDER BY [Fornitore];");
}

// Codes are numbered across every condominium, not within one.
void frmAnaFornitore::DataAddNewAfter() {
    txtCodiceFornitore->setText(NextNumber(kTable, QStringLiteral("Codice fornitore")));
    // The first page is brought forward before the focus is set, since the code box must be
    // visible to take it at once.
    SSTab->setCurrentIndex(0);
    txtCodiceFornitore->setFocus();
}

bool frmAnaFornitore::DataCheckError() {
    return CheckTabs(
        [this] {
            data::FieldRequired(txtCodiceFornitore, this);
            data::FieldNumeric(txtCodiceFornitore, this);
            const QString code = txtCodiceFornitore->Text();
            // An empty or non-numeric code has raised the flag by now and must not reach the
            // numeric criterion. The search covers the whole suppliers' table, so a code used only
            // in another condominium is refused as well, in line with the numbering in
            // DataAddNewAfter.
            if (!data::flagFieldError)
                UniqueKey(QStringLiteral("[Codice fornitore] ") + Long(code), txtCodiceFornitore,
                          QStringLiteral("Il CODICE FORNITORE   -> ") + code + QStringLiteral(" <-   è già presente"),
                          kTable);
            data::FieldRequired(txtRagioneSociale, this);
            data::FieldNumeric(Indirizzo.txtCAP, this);
        },
        [this] {
            data::FieldPartitaIva(txtPartitaIva, this);
            data::FieldCodiceFiscale(txtCodiceFiscale, this);
        });
}

void frmAnaFornitore::DataUpdateBefore(int& Action, bool& Save) {
    (void)Action;
    (void)Save;
    // A new record already holds the counter the database gave it.
    if (const dao::RecordsetPtr& rs = Data()->Recordset()) savedId_ = rs->Value(QStringLiteral("Id Fornitore")).toString();
    // Covers a record saved without the focus ever reaching the short name box.
    ShortName();
}

void frmAnaFornitore::DataUpdateAfter() {
    if (const dao::RecordsetPtr& rs = Data()->Recordset()) data::PrimaryKey_Refresh(*rs);
    // The supplier row has its own write, separate from the link's, so a link that could not be
    // written is signalled here.
    if (!DataUpdateAfter_Fornitore()) DataUpdateFailed();
}

// Works in three steps: look for the link, stamp it or insert it, then show a newly linked
// supplier. It uses savedId_ rather than currentId_, because the refresh at the end can move to
// other records and DataRepositionAfter overwrites currentId_ each time.
bool frmAnaFornitore::DataUpdateAfter_Fornitore() {
    const QString link = QStringLiteral("[Id Condominio] ") + Long(registry::frmAnaCondominio().IdCondominio) +
                         QStringLiteral(" AND [Id Fornitore] ") + Long(savedId_);
    // Taken once for both statements; the order, user then time, must match the placeholders in
    // the UPDATE and in the INSERT.
    const std::vector<dao::Variant> stamp{dao::Variant(data::DatabaseForm().Utente),
                                          dao::Variant(QDateTime::currentDateTime())};
    bool linked = false;
    bool trapped = false;
    const data::Trap trap{QStringLiteral("DataUpdateAfter_Fornitore"), data::kDisplayDialog,
                          [&](const data::ErrInfo&) { trapped = true; }};
    const data::StepsEnd end = data::RunSteps(
        trap, {[&] {
                   // An empty answer is read as no link.
                   linked = !data::GetValueField(QStringLiteral("Ana_Fornitore/Condominio"), QStringLiteral("Id Fornitore"),
                                                 link, QString())
                                 .isEmpty();
               },
               [&] {
                   dao::Database& db = data::MainDatabase();
                   if (linked) {
                       db.Execute(QStringLiteral("UPDATE [Ana_Fornitore/Condominio] SET [SysUtente] = ?, [SysDataOra] = ? "
                                                 "WHERE ") +
                                      link + QStringLiteral(";"),
                                  stamp, dao::dbFailOnError);
                       // Leaves this step only, not the method: the next step still runs and tests
                       // linked itself. Without this return an existing link would also be
                       // inserted a second time.
                       return;
                   }
                   db.Execute(QStringLiteral("INSERT INTO [Ana_Fornitore/Condominio]"
                                             " ([Id Condominio], [Id Fornitore], [SysUtente], [SysDataOra]) VALUES (?, ?, ?, ?);"),
                              {dao::Variant(registry::frmAnaCondominio().IdCondominio), dao::Variant(savedId_), stamp[0],
                               stamp[1]},
                              dao::dbFailOnError);
               },
               [&] {
                   // The new supplier meets the list's condition only now.
                   if (linked) return;
                   Data()->Refresh();
                   // The refresh reloads the list without regard to the record just saved, so it
                   // is looked up again by its id.
                   Data()->FindFirst(QStringLiteral("[Id Fornitore] ") + Long(savedId_));
               }});
    // An error that was trapped counts as a failure even when the steps went on to the end.
    return end == data::StepsEnd::Completed && !trapped;
}

// A supplier is a water manager of the condominium when it is linked here and
// has the water module's record. Empty when the check failed (reported).
std::optional<bool> frmAnaFornitore::IsWaterSupplier() const {
    // Stays empty unless the query step reaches its last line, so a failed check cannot be
    // mistaken for "not a water supplier". The step runs under the name of the deletion, so an
    // error is reported as part of it.
    std::optional<bool> water;
    data::RunSteps({QStringLiteral("DataDeleteBefore_Fornitore")}, {[&] {
                       auto rs = data::MainDatabase().OpenRecordset(
                           QStringLiteral("SELECT Hyd_Fornitore.*"
                                          " FROM (Ana_Fornitore INNER JOIN [Ana_Fornitore/Condominio] ON"
                                          " Ana_Fornitore.[Id Fornitore] = [Ana_Fornitore/Condominio].[Id Fornitore])"
                                          " INNER JOIN Hyd_Fornitore ON Ana_Fornitore.[Id Fornitore] = Hyd_Fornitore.[Id Fornitore]"
                                          " WHERE [Ana_Fornitore/Condominio].[Id Condominio] ") +
                               Long(registry::frmAnaCondominio().IdCondominio) +
                               QStringLiteral(" AND Hyd_Fornitore.[Id Fornitore] ") + Long(currentId_) + QStringLiteral(";"),
                           dao::dbOpenSnapshot);
                       water = !rs->Eof();
                   }});
    return water;
}

// The rows go here, in one unit of work, never through the data control's own
// delete: the engine refreshes the list instead. A check that failed removes
// nothing.
void frmAnaFornitore::DataDeleteBefore(int& Action) {
    // Set before the first exit, so the data control's own delete is cancelled on every path:
    // check failed, water supplier, or rows removed here.
    Action = forms::vbDataActionCancel;
    DataDeleteRefresh = true;
    const std::optional<bool> water = IsWaterSupplier();
    // Tests whether there is an answer at all; the answer itself is read with *water below.
    if (!water) return;
    if (*water) {
        dialogs::MsgBox(kGestoreAcqua, dialogs::Buttons::Ok, dialogs::Icon::Information);
        return;
    }
    // LinkRemoved counts as done too: the supplier row remains for other condominiums, but it no
    // longer belongs to this list.
    DataDeleteDone = suppliers::DataDeleteBefore_Fornitore(currentId_) != suppliers::Removal::Failed;
}

// The header is the short name, with the contact person when there is one.
void frmAnaFornitore::DataRepositionAfter() {
    // The trim drops the joining space when only one of the two names is filled, and leaves
    // nothing when both are empty. Short name "X" with name "Y" and surname "Z" gives "X di Y Z";
    // with neither name it gives just "X".
    const QString person = (txtNome->Text() + QStringLiteral(" ") + txtCognome->Text()).trimmed();
    Testata_Refresh({person.isEmpty() ? txtFornitore->Text() : txtFornitore->Text() + QStringLiteral(" di ") + person});
    IdFornitore = txtIdFornitore->Text();
    // The deletion works on this id, so it concerns the record last shown.
    currentId_ = IdFornitore;
}

void frmAnaFornitore::cmdApriFornitoreGenerale_Click() {
    // The key of the current record is noted before the dialog opens, because reopening the source
    // afterwards loses the position. DataFindFirst receives only the window, so the criterion
    // travels in this member.
    DataFindFirstCriteria = data::PrimaryKey_GetCriteria(QStringLiteral("="));
    suppliers::frmAnaFornitoreGenerale general(this);
    general.ShowModal();
    // The list is reopened only when the dialog reports a change; otherwise the current record
    // stays as it was.
    if (general.DataChanged) {
        DataSourceInitialize();
        data::DataFindFirst(*this);
    }
    // Cleared on both paths, so that a later search does not start from this old key.
    DataFindFirstCriteria.clear();
}

}  // namespace registry::windows
