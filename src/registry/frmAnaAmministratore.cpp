/*
 * Shows and edits the administrator that the current condominium's row names, with the fields
 * spread over two tabs. On opening, the administrator id is looked up from the condominium and put
 * in the shared state object before the base class sets up the record set, because the query text
 * is built from that id. When a record becomes current its id goes back to the same state. The
 * code is proposed and checked over the whole table, the short name goes through one rule at
 * several moments, and a save ends by refreshing the key and the main window's caption.
 */
#include "registry/frmAnaAmministratore.h"

#include "data/Criteria.h"
#include "data/PrimaryKey.h"
#include "data/ValueQueries.h"
#include "data/frmDatabase.h"
#include "data/ui/FieldChecks.h"
#include "data/ui/FieldError.h"
#include "data/ui/MainForm.h"
#include "platform/dao/Constants.h"
#include "platform/dao/Recordset.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/TextBox.h"
#include "registry/FieldBehaviour.h"
#include "registry/FieldRows.h"
#include "registry/state/CurrentIds.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace registry::windows {

namespace {

const QString kTable = QStringLiteral("Ana_Amministratore");
const QString kSubject = QStringLiteral("Amministratore di condominio");

// Returned by reference, so that the methods below can assign the shared id as well as read it.
QString& IdAmministratore() { return registry::frmAnaAmministratore().IdAmministratore; }

}  // namespace

frmAnaAmministratore::frmAnaAmministratore(QWidget* parent)
    : RegistryForm(kTable, kSubject, {8895, 5280}, QStringLiteral("txtSysDataOra"), parent) {
    Testata()->setToolTip(kSubject);
    const auto [essential, others] = AddTabs();

    FieldRows tab0(*essential, *Data());
    txtIdAmministratore = tab0.HiddenId(QStringLiteral("txtIdAmministratore"), QStringLiteral("Id Amministratore"));
    txtCodiceAmministratore = tab0.Text(QStringLiteral("txtCodiceAmministratore"), QStringLiteral("Codice:"),
                                        QStringLiteral("Codice amministratore"),
                                        QStringLiteral("codice amministratore (numerico da 1 a 99)"), true);
    // Two characters, with the digits filter set further down, keep a typed code at 99 or below.
    txtCodiceAmministratore->setMaxLength(2);
    txtCognome = tab0.Text(QStringLiteral("txtCognome"), QStringLiteral("Cognome:"), QStringLiteral("Cognome"),
                           QStringLiteral("Cognome"), true);
    txtNome = tab0.Text(QStringLiteral("txtNome"), QStringLiteral("Nome:"), QStringLiteral("Nome"), QStringLiteral("Nome"));
    txtAmministratore = tab0.Text(QStringLiteral("txtAmministratore"), QStringLiteral("Nominativo breve:"),
                                  QStringLiteral("Amministratore"),
                                  QStringLiteral("Nominativo abbreviato dell'amministratore"), true);
    Indirizzo = tab0.Address();
    tab0.Stretch();

    FieldRows tab1(*others, *Data());
    Recapiti = tab1.Contacts();
    const TaxFields tax = tab1.Tax();
    txtPartitaIva = tax.txtPartitaIva;
    txtCodiceFiscale = tax.txtCodiceFiscale;
    txtNota = tab1.Memo(QStringLiteral("txtNota"), QStringLiteral("Note:"), QStringLiteral("Nota"));

    SetKeyFilter(*txtCodiceAmministratore, KeyFilter::Digits);
    SetKeyFilter(*txtCognome, KeyFilter::RestoreOnly);
    SetKeyFilter(*txtAmministratore, KeyFilter::RestoreOnly);
    // The index must be that of the page the field was built on: fields made through tab0 take 0,
    // those made through tab1 take 1. A wrong index would bring up the page where the focused
    // field is not.
    SelectTabOnFocus(*txtCodiceAmministratore, *SSTab, 0);
    SelectTabOnFocus(*Indirizzo.txtStato, *SSTab, 0);
    SelectTabOnFocus(*Recapiti.txtNumeroTelefonico, *SSTab, 1);
    SelectTabOnFocus(*txtNota, *SSTab, 1);
    // The short name rule runs on leaving the surname and on entering the short name.
    // DataUpdateBefore runs it once more, which covers a record saved without passing through
    // either field.
    OnFocusOut(*txtCognome, [this] { ShortName(); });
    OnFocusIn(*txtAmministratore, [this] { ShortName(); });
}

void frmAnaAmministratore::ShortName() { ShortNameRule(*txtAmministratore, *txtCognome, *txtNome); }

// The record set holds the current condominium's administrator alone, whatever
// an opener preset.
void frmAnaAmministratore::DataSourceInitialize() {
    // With condominium 7 current, this reads [Id Amministratore] from the row of Ana_Condominio
    // whose [Id Condominio] equals 7. The result overwrites the id in the shared state.
    IdAmministratore() = data::GetValueField(
        QStringLiteral("Ana_Condominio"), QStringLiteral("Id Amministratore"),
        QStringLiteral("[Id Condominio] ") +
            data::GetCriteriaEqual(dao::Variant(registry::frmAnaCondominio().IdCondominio), dao::dbLong),
        QString());
    // The base class comes second, because DataRecordSource takes its WHERE clause from the id
    // just stored. In the opposite order the query would carry the id left there by the opener.
    RegistryForm::DataSourceInitialize();
}

QString frmAnaAmministratore::DataRecordSource() const {
    // The text is built at each call from the id held at that moment, so a change of the id has
    // effect only once the query is built again.
    return QStringLiteral("SELECT * FROM [Ana_Amministratore] WHERE [Id Amministratore] ") + Filter(IdAmministratore()) +
           QStringLiteral(" ORDER BY [Amministratore];");
}

void frmAnaAmministratore::DataAddNewAfter() {
    // The number is asked for with no condition, over the whole table, which is the same scope in
    // which DataCheckError wants the code to be unique.
    txtCodiceAmministratore->setText(NextNumber(kTable, QStringLiteral("Codice amministratore")));
    // The page comes to the front before the focus moves, since Qt does not give the focus at once
    // to a widget on a hidden page.
    SSTab->setCurrentIndex(0);
    txtCodiceAmministratore->setFocus();
}

bool frmAnaAmministratore::DataCheckError() {
    return CheckTabs(
        [this] {
            data::FieldRequired(txtCodiceAmministratore, this);
            data::FieldNumeric(txtCodiceAmministratore, this);
            const QString code = txtCodiceAmministratore->Text();
            // A missing code, or one such as "A1", cannot form a dbLong criterion, so the table is
            // asked about duplicates only while no field error is flagged.
            if (!data::flagFieldError)
                UniqueKey(QStringLiteral("[Codice amministratore] ") +
                              data::GetCriteriaEqual(dao::Variant(code), dao::dbLong),
                          txtCodiceAmministratore,
                          QStringLiteral("Il CODICE AMMINISTRATORE   -> ") + code + QStringLiteral(" <-   è già presente"));
            data::FieldRequired(txtCognome, this);
            data::FieldRequired(txtAmministratore, this);
            // The short name is what the condominium window lists in its combo, so two
            // administrators with the same one could not be told apart there.
            const QString name = txtAmministratore->Text();
            UniqueKey(QStringLiteral("[Amministratore] ") + Same(name), txtAmministratore,
                      QStringLiteral("Il nominativo dell'amministratore  -> ") + name +
                          QStringLiteral(" <-  è già presente."));
            data::FieldNumeric(Indirizzo.txtCAP, this);
        },
        [this] {
            data::FieldPartitaIva(txtPartitaIva, this);
            data::FieldCodiceFiscale(txtCodiceFiscale, this);
        });
}

// The database would refuse to delete an administrator that a condominium
// still refers to; the user is told why before being asked to confirm.
bool frmAnaAmministratore::DataDeleteRefused() {
    return RefuseDeleteInUse(QStringLiteral("Ana_Condominio"), QStringLiteral("Id Amministratore"),
                             txtIdAmministratore->Text(), kAmministratoreInUso);
}

void frmAnaAmministratore::DataRepositionAfter() {
    Testata_Refresh({txtAmministratore->Text()});
    // From here on DataRecordSource filters on the record shown, no longer on the id found at
    // opening.
    IdAmministratore() = txtIdAmministratore->Text();
}

// Action and Save stay as received: this step settles the short name and has no say in whether the
// save goes on.
void frmAnaAmministratore::DataUpdateBefore(int& Action, bool& Save) {
    (void)Action;
    (void)Save;
    ShortName();
}

void frmAnaAmministratore::DataUpdateAfter() {
    // The record set pointer can be null, and then there is no key to refresh; the caption below
    // is set in either case.
    if (const dao::RecordsetPtr& rs = Data()->Recordset()) data::PrimaryKey_Refresh(*rs);
    data::frmMain().SetCaption();
}

// The delete item is left in place, since DataDeleteRefused guards it.
void frmAnaAmministratore::Menu_Activate() { HideRecordItems({data::frmMain().iRecAddNew}); }

}  // namespace registry::windows
