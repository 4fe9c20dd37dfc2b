/*
 * Shows and edits the record of the current condominium and lets the user pick its administrator
 * from a combo. A hidden data control supplies the administrators to the combo, while the form's
 * own one holds the condominium and stores the chosen id. When the record becomes current, the ids
 * of both condominium and administrator go to the shared state, from which this window and the
 * administrator's build their queries. The list of administrators is loaded before the record and
 * read again when the window is activated. Adding a record is refused, and the menu items for
 * adding and deleting are hidden.
 */
#include "registry/frmAnaCondominio.h"

#include "data/Criteria.h"
#include "data/PrimaryKey.h"
#include "data/frmDatabase.h"
#include "data/ui/DbComboLookups.h"
#include "data/ui/FieldChecks.h"
#include "data/ui/FieldError.h"
#include "data/ui/MainForm.h"
#include "data/ui/WindowRegistry.h"
#include "platform/dao/Constants.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbCombo.h"
#include "platform/forms/TextBox.h"
#include "registry/FieldBehaviour.h"
#include "registry/FieldRows.h"
#include "registry/state/CurrentIds.h"

#include <QLabel>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace registry::windows {

namespace {

const QString kSubject = QStringLiteral("Condominio");

// A reference to the shared state: DataRecordSource reads the id through it and
// DataRepositionAfter assigns it.
QString& IdCondominio() { return registry::frmAnaCondominio().IdCondominio; }

}  // namespace

frmAnaCondominio::frmAnaCondominio(QWidget* parent)
    : RegistryForm(QStringLiteral("Ana_Condominio"), kSubject, {8880, 5250}, QStringLiteral("fldSysUtente"), parent),
      dataAmministratore(new forms::DataControl(this)) {
    Testata()->setToolTip(kSubject);
    dataAmministratore->setObjectName(QStringLiteral("dataAmministratore"));
    // Read-only and out of sight, because this control does no more than supply the rows of the
    // combo; changes to an administrator are made in the administrator's own window.
    dataAmministratore->setReadOnly(true);
    dataAmministratore->setVisible(false);
    RegisterDataControl(dataAmministratore);
    const auto [essential, others] = AddTabs();

    FieldRows tab0(*essential, *Data());
    txtIdCondominio = tab0.HiddenId(QStringLiteral("txtIdCondominio"), QStringLiteral("Id Condominio"));
    txtCodiceCondominio = tab0.Text(QStringLiteral("txtCodiceCondominio"), QStringLiteral("Codice:"),
                                    QStringLiteral("Codice condominio"), QStringLiteral("codice condominio"), true);
    txtCondominio = tab0.Text(QStringLiteral("txtCondominio"), QStringLiteral("Denominazione:"),
                              QStringLiteral("Condominio"), QStringLiteral("Denominazione del condominio"), true);
    auto* administrator = new QWidget(essential);
    dbcmbAmministratore = new forms::DbCombo(administrator);
    dbcmbAmministratore->setObjectName(QStringLiteral("dbcmbAmministratore"));
    dbcmbAmministratore->setToolTip(QStringLiteral("Amministratore di condominio"));
    dbcmbAmministratore->setListField(QStringLiteral("Amministratore"));
    dbcmbAmministratore->setBoundColumn(QStringLiteral("Id Amministratore"));
    // The combo works with two data controls. The row source gives the names to list, and the data
    // source set below is the condominium record that receives the bound column. Choosing an
    // administrator whose id is 5 therefore stores 5, not the name, in the condominium's [Id
    // Amministratore].
    dbcmbAmministratore->setRowSource(dataAmministratore);
    dbcmbAmministratore->setDataField(QStringLiteral("Id Amministratore"));
    dbcmbAmministratore->setDataSource(Data());
    cmdApriAmministratore = new QPushButton(QStringLiteral("..."), administrator);
    cmdApriAmministratore->setObjectName(QStringLiteral("cmdApriAmministratore"));
    cmdApriAmministratore->setToolTip(QStringLiteral("Apri:  AMMINISTRATORE"));
    cmdApriAmministratore->setMaximumWidth(28);
    auto* row = new QHBoxLayout(administrator);
    row->setContentsMargins(0, 0, 0, 0);
    // The stretch of 1 gives the combo the width left over by the button, which is held to 28
    // pixels. Both sit in one widget because they form a single labelled row of the page.
    row->addWidget(dbcmbAmministratore, 1);
    row->addWidget(cmdApriAmministratore);
    tab0.Add(QStringLiteral("Amministratore:"), administrator, true);
    Indirizzo = tab0.Address();
    tab0.Stretch();

    FieldRows tab1(*others, *Data());
    Recapiti = tab1.Contacts();
    // Rows added through account go inside the framed box; the fiscal code and the notes go back
    // to tab1 and so land outside it.
    FieldRows account = tab1.Frame(QStringLiteral("Conto corrente postale"));
    txtNumeroCCP = account.Text(QStringLiteral("txtNumeroCCP"), QStringLiteral("Numero:"),
                                QStringLiteral("Numero C/C postale"));
    txtNumeroCCP->setMaxLength(8);
    txtIntestazioneCCP = account.Memo(QStringLiteral("txtIntestazioneCCP"), QStringLiteral("Intestazione:"),
                                      QStringLiteral("Intestazione C/C postale"));
    txtCodiceFiscale =
        tab1.Text(QStringLiteral("txtCodiceFiscale"), QStringLiteral("Codice fiscale:"), QStringLiteral("Codice fiscale"));
    txtNota = tab1.Memo(QStringLiteral("txtNota"), QStringLiteral("Note:"), QStringLiteral("Nota"));

    SetKeyFilter(*txtCodiceCondominio, KeyFilter::UpperCase);
    SetKeyFilter(*txtCodiceFiscale, KeyFilter::UpperCase);
    SetKeyFilter(*txtNumeroCCP, KeyFilter::DigitsUpperCase);
    for (forms::TextBox* field : {txtCondominio, Indirizzo.txtIndirizzo, Indirizzo.txtComune})
        SetKeyFilter(*field, KeyFilter::RestoreOnly);
    SetKeyFilter(*txtIntestazioneCCP, KeyFilter::RestoreOnly);
    // The index must match the page each field was built on, 0 for tab0 and 1 for tab1.
    SelectTabOnFocus(*txtCodiceCondominio, *SSTab, 0);
    SelectTabOnFocus(*Indirizzo.txtStato, *SSTab, 0);
    SelectTabOnFocus(*Recapiti.txtNumeroTelefonico, *SSTab, 1);
    SelectTabOnFocus(*txtNota, *SSTab, 1);
    // The combo is given no key filter, so the field error is restored from its Change signal
    // instead.
    connect(dbcmbAmministratore, &forms::DbCombo::Change, this, [] { data::FieldErrorRestore(); });
    connect(cmdApriAmministratore, &QPushButton::clicked, this, [this] { cmdApriAmministratore_Click(); });
}

void frmAnaCondominio::DataSourceInitialize() {
    // The administrators are loaded before the base class opens the condominium, so that the id in
    // the record finds its row in the list and the combo can show a name for it.
    dataAmministratore->setDatabaseName(data::DatabaseForm().NameDb());
    dataAmministratore->setTag(QStringLiteral("Ana_Amministratore"));
    data::SetDataDbCombo(*dataAmministratore, *dbcmbAmministratore, QString(), QStringLiteral("Amministratore"));
    RegistryForm::DataSourceInitialize();
}

QString frmAnaCondominio::DataRecordSource() const {
    // The id is read from the shared state at each call, and the query selects the condominium it
    // names.
    return QStringLiteral("SELECT * FROM [Ana_Condominio] WHERE [Id Condominio] ") + Filter(IdCondominio()) +
           QStringLiteral(" ORDER BY [Condominio];");
}

// A condominium is created by the wizard and the imports only: a row started
// here would belong to no administrator's set-up and would not become current.
bool frmAnaCondominio::DataAddNewBefore() { return false; }

void frmAnaCondominio::DataAddNewAfter() {
    // The page is changed first, since a widget on a hidden page does not get the focus at once.
    SSTab->setCurrentIndex(0);
    txtCodiceCondominio->setFocus();
}

bool frmAnaCondominio::DataCheckError() {
    return CheckTabs(
        [this] {
            data::FieldRequired(txtCodiceCondominio, this);
            // The code has to be unique for one administrator, not in the whole table: "A1" may
            // exist under administrators 2 and 5, but not twice under 2. With no administrator
            // chosen there is no id for the dbLong criterion, so the check is skipped and the
            // required check on the combo, further down, reports the gap.
            const QString administrator = dbcmbAmministratore->BoundText();
            if (!administrator.trimmed().isEmpty()) {
                const QString code = txtCodiceCondominio->Text();
                UniqueKey(QStringLiteral("[Codice condominio] ") + Same(code) + QStringLiteral(" AND [Id Amministratore] ") +
                              data::GetCriteriaEqual(dao::Variant(administrator), dao::dbLong),
                          txtCodiceCondominio,
                          QStringLiteral("Il CODICE CONDOMINIO   -> ") + code +
                              QStringLiteral(" <-   è già presente per l'AMMINISTRATORE: ") +
                              dbcmbAmministratore->Text());
            }
            data::FieldRequired(txtCondominio, this, QStringLiteral("Il campo DENOMINAZIONE CONDOMINIO è obbligatorio"));
            data::FieldRequired(dbcmbAmministratore, this);
            // A filled combo is not enough: its text must also be one of the administrators in the
            // list, or there would be no id to store.
            data::FieldMatchedWithList(dbcmbAmministratore, this);
            // The address is compulsory for a condominium, while the administrator and person
            // windows check no more of it than that the CAP is numeric.
            for (forms::TextBox* field :
                 {Indirizzo.txtIndirizzo, Indirizzo.txtComune, Indirizzo.txtProvincia, Indirizzo.txtCAP})
                data::FieldRequired(field, this);
            data::FieldNumeric(Indirizzo.txtCAP, this);
            data::FieldRequired(Indirizzo.txtStato, this);
        },
        [this] { data::FieldCodiceFiscale(txtCodiceFiscale, this); });
}

void frmAnaCondominio::DataRepositionAfter() {
    // Code "A1" and name "Aurora" give the heading "A1 - Aurora".
    Testata_Refresh({txtCodiceCondominio->Text() + QStringLiteral(" - ") + txtCondominio->Text()});
    // The two ids are set together, so the current administrator in the shared state is the one of
    // the condominium shown. BoundText gives the id and not the name on view.
    IdCondominio() = txtIdCondominio->Text();
    registry::frmAnaAmministratore().IdAmministratore = dbcmbAmministratore->BoundText();
}

// The key refresh needs a record set and is skipped without one. The caption is set again in
// either case.
void frmAnaCondominio::DataUpdateAfter() {
    if (const dao::RecordsetPtr& rs = Data()->Recordset()) data::PrimaryKey_Refresh(*rs);
    data::frmMain().SetCaption();
}

void frmAnaCondominio::Form_Activate() {
    RegistryForm::Form_Activate();
    // The list is read again on return to this window, so that a name changed meanwhile in the
    // administrator window shows in the combo.
    data::SetDataDbComboRefresh(*dataAmministratore, *dbcmbAmministratore, false);
}

// Only the chooser deletes a condominium: it also clears the current one.
void frmAnaCondominio::Menu_Activate() {
    // Hiding the add item is not the sole barrier, as DataAddNewBefore refuses a new record too.
    HideRecordItems({data::frmMain().iRecAddNew, data::frmMain().iRecDelete});
}

void frmAnaCondominio::cmdApriAmministratore_Click() {
    // The "*" is no more than a starting value: the administrator window replaces it in
    // DataSourceInitialize with the id saved on the current condominium's row.
    data::Presets presets{{QStringLiteral("IdAmministratore"), QStringLiteral("*")}};
    const QString administrator = dbcmbAmministratore->BoundText();
    // The criterion is added only when an administrator is chosen. Id 5 gives [Id
    // Amministratore]=5, whereas an empty id would leave a condition with nothing after the equals
    // sign.
    if (!administrator.trimmed().isEmpty())
        presets.append({data::kDataFindFirstCriteria, QStringLiteral("[Id Amministratore]=") + administrator});
    data::Windows().Open(QStringLiteral("frmAnaAmministratore"), data::OpenKind::ShowDirect, presets);
}

}  // namespace registry::windows
