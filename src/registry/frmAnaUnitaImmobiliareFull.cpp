/*
 * Builds the two-tab record form of a housing unit, feeds it from a join of building, staircase
 * and unit, and checks and saves it together with its grid of owners. The shared state behind
 * State() holds the staircase and unit ids: the record query and the owners' query filter on them,
 * and each move to another unit writes them back. A move or a new record therefore sets the ids
 * first, then the building, and only then refreshes the heading, the owners and the buttons. A
 * save resets the owner failure flag, writes the unit, then commits the pending owner row, and any
 * failure there undoes the save.
 */
#include "registry/frmAnaUnitaImmobiliareFull.h"

#include "data/Criteria.h"
#include "data/PrimaryKey.h"
#include "data/ValueQueries.h"
#include "data/frmDatabase.h"
#include "data/ui/DbComboLookups.h"
#include "data/ui/FieldChecks.h"
#include "data/ui/FieldError.h"
#include "data/ui/GridCosmetics.h"
#include "data/ui/PendingRow.h"
#include "data/ui/ScambiaProgressivo.h"
#include "data/ui/WindowRegistry.h"
#include "platform/dao/Constants.h"
#include "platform/dao/Recordset.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbCombo.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/TextBox.h"
#include "registry/FieldBehaviour.h"
#include "registry/FieldRows.h"
#include "registry/GridRowButton.h"
#include "registry/state/CurrentIds.h"
#include "registry/state/RegistryPresets.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace registry::windows {

namespace {

// Serves as the form's table, the table written on update and the table searched for the next
// numbers. SQL written by hand must put it in brackets because of the space in the name.
const QString kTable = QStringLiteral("Ana_Unità immobiliare");
// The same name is asked of the window registry in EnableOpeners and opened by the click, so the
// button is enabled for exactly the window it opens.
const QString kCategoryWindow = QStringLiteral("frmAnaCategoriaCatastale");
const QString kDateFormat = QStringLiteral("dd/mm/yyyy");

// Returns a reference, so an assignment through it changes the shared state itself and the next
// query built from it.
registry::frmAnaUnitaImmobiliareFullState& State() { return registry::frmAnaUnitaImmobiliareFull(); }

// An id may be blank (no record) or "*" (no restriction), and neither names a single row. For
// example " 12 " passes, while "" and " * " do not.
bool IsStoredId(const QString& id) { return !id.trimmed().isEmpty() && id.trimmed() != QStringLiteral("*"); }

// The field name is bracketed because the key names contain spaces, and the id is compared as a
// long integer, not as text.
QString KeyEquals(const QString& key, const QString& id) {
    return QStringLiteral("[%1] ").arg(key) + data::GetCriteriaEqual(dao::Variant(id), dao::dbLong);
}

// A blank or "*" id gives an empty string without a query, so callers can pass the state's ids
// unchecked. A record that is not found gives an empty string too.
QString Lookup(const QString& table, const QString& field, const QString& key, const QString& id) {
    if (!IsStoredId(id)) return {};
    return data::GetValueField(table, field, KeyEquals(key, id), QString());
}

}  // namespace

// The two lookup controls are created before the body runs because BuildOwners, reached through
// BuildEssentials, already hands dataAnagrafica to the drop-down as its row source.
frmAnaUnitaImmobiliareFull::frmAnaUnitaImmobiliareFull(QWidget* parent)
    : RegistryForm(kTable, QStringLiteral("Unità immobiliare"), {8895, 5565}, QStringLiteral("txtSysDataOra"), parent),
      dataAnagrafica(new forms::DataControl(this)), dataCategoriaCatastale(new forms::DataControl(this)) {
    Testata()->setToolTip(QStringLiteral("Unità immobiliare"));
    const auto [essential, others] = AddTabs();
    BuildEssentials(*essential);
    BuildOthers(*others);
    // Both controls only feed lists, so they are read-only and never shown. Their queries are set
    // later, in DataSourceInitialize.
    for (forms::DataControl* lookup : {dataAnagrafica, dataCategoriaCatastale}) {
        lookup->setReadOnly(true);
        lookup->setVisible(false);
        RegisterDataControl(lookup);
    }
    dataCategoriaCatastale->setObjectName(QStringLiteral("dataCategoriaCatastale"));
    dataCategoriaCatastale->setCaption(QStringLiteral("Categoria catastale"));
    // Must follow both tab builders, since each of them creates one of the two buttons. It sets
    // the starting state, because the signal connected below reports only later changes.
    EnableOpeners();
    // The openers follow the windows as they are registered.
    connect(&data::Windows(), &data::WindowRegistry::Changed, this, [this] { EnableOpeners(); });
}

// Lays out the first tab. The owners' grid is built here as well, so it exists before
// DataSourceInitialize sets the lengths of its cells and before the first unit is loaded.
void frmAnaUnitaImmobiliareFull::BuildEssentials(QWidget& tab) {
    FieldRows rows(tab, *Data());
    // The ids and the sequence number are boxes bound to the record like visible fields. The rest
    // of the window reads the current unit from them, and DataAddNewAfter fills the staircase and
    // the sequence number through them.
    txtIdScala = rows.HiddenId(QStringLiteral("txtIdScala"), QStringLiteral("Id Scala"));
    txtIdUnitaImmobiliare = rows.HiddenId(QStringLiteral("txtIdUnitaImmobiliare"), QStringLiteral("Id Unità immobiliare"));
    txtProgressivo = rows.HiddenId(QStringLiteral("txtProgressivo"), QStringLiteral("Progressivo"));
    txtProgressivo->setToolTip(QStringLiteral("Progressivo che determina l'ordinamento delle unità immobiliari"));
    txtCodiceUnitaImmobiliare =
        rows.Text(QStringLiteral("txtCodiceUnitaImmobiliare"), QStringLiteral("Codice:"),
                  QStringLiteral("Codice unità immobiliare"),
                  QStringLiteral("codice unità immobiliare (numerico da 1 a 999)"), true);
    txtCodiceUnitaImmobiliare->setMaxLength(2);
    auto* interno = new QWidget(&tab);
    // Built by hand and not through rows.Text because it shares its line with the ordering button,
    // so its field and data source have to be set here.
    txtInterno = new forms::TextBox(interno);
    txtInterno->setObjectName(QStringLiteral("txtInterno"));
    txtInterno->setToolTip(QStringLiteral("Interno"));
    txtInterno->setDataField(QStringLiteral("Interno"));
    txtInterno->setDataSource(Data());
    cmdApriOrdinamento = OpenerButton(*interno, QStringLiteral("cmdApriOrdinamento"),
                                      QStringLiteral("Apri ordinamento delle unità immobiliari"));
    auto* line = new QHBoxLayout(interno);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(txtInterno, 1);
    line->addWidget(cmdApriOrdinamento);
    rows.Add(QStringLiteral("Interno:"), interno, true);

    auto* owners = new QGroupBox(QStringLiteral("Proprietari/Inquilini"), &tab);
    rows.AddWide(owners);
    BuildOwners(*owners);

    FieldRows period = rows.Frame(QStringLiteral("Periodo di vita dell'unità immobiliare"));
    txtDataDiInizio = period.Text(QStringLiteral("txtDataDiInizio"), QStringLiteral("Data di inizio periodo:"),
                                  QStringLiteral("Data di inizio"), QStringLiteral("Data di inizio"));
    txtDataDiFine = period.Text(QStringLiteral("txtDataDiFine"), QStringLiteral("Data di fine periodo:"),
                                QStringLiteral("Data di fine"), QStringLiteral("Data di fine"));

    SetKeyFilter(*txtCodiceUnitaImmobiliare, KeyFilter::Digits);
    for (forms::TextBox* box : {txtInterno, txtDataDiInizio, txtDataDiFine}) SetKeyFilter(*box, KeyFilter::RestoreOnly);
    // The first and the last field of the tab are tied to page 0, the page built here. BuildOthers
    // does the same for its own first and last field with page 1.
    SelectTabOnFocus(*txtCodiceUnitaImmobiliare, *SSTab, 0);
    SelectTabOnFocus(*txtDataDiFine, *SSTab, 0);
    connect(cmdApriOrdinamento, &QPushButton::clicked, this, [this] { cmdApriOrdinamento_Click(); });
}

// Lays out the second tab: cadastral data, deed, and a few fields outside any frame. Nothing on
// this tab is required, and DataCheckError checks its fields in its second group.
void frmAnaUnitaImmobiliareFull::BuildOthers(QWidget& tab) {
    FieldRows rows(tab, *Data());
    FieldRows cadastre = rows.Frame(QStringLiteral("Dati catastali..."));
    auto* category = new QWidget(&tab);
    dbcmbCategoriaCatastale = new forms::DbCombo(category);
    dbcmbCategoriaCatastale->setObjectName(QStringLiteral("dbcmbCategoriaCatastale"));
    // The list shows Descrizione, a text composed by the query in DataSourceInitialize, while the
    // value stored in the unit is the category's id.
    dbcmbCategoriaCatastale->setListField(QStringLiteral("Descrizione"));
    dbcmbCategoriaCatastale->setBoundColumn(QStringLiteral("Id Categoria catastale"));
    dbcmbCategoriaCatastale->setDataField(QStringLiteral("Id Categoria catastale"));
    dbcmbCategoriaCatastale->setDataSource(Data());
    cmdApriCategoriaCatastale =
        OpenerButton(*category, QStringLiteral("cmdApriCategoriaCatastale"), QStringLiteral("Apri: CATEGORIA CATASTALE"));
    auto* line = new QHBoxLayout(category);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(dbcmbCategoriaCatastale, 1);
    line->addWidget(cmdApriCategoriaCatastale);
    cadastre.Add(QStringLiteral("Categoria catastale"), category);
    // Takes the target rows as a parameter, so one short call can add a field to the cadastral
    // frame, the deed frame or the bare tab.
    const auto text = [&](FieldRows& in, const char* name, const char* label, const char* field, const char* tip) {
        return in.Text(QString::fromUtf8(name), QString::fromUtf8(label), QString::fromUtf8(field),
                       QString::fromUtf8(tip));
    };
    txtRenditaCatastale =
        text(cadastre, "txtRenditaCatastale", "Rendita catastale:", "Rendita catastale", "Rendita catastale");
    txtZonaCensuaria = text(cadastre, "txtZonaCensuaria", "Zona censuaria:", "Zona censuaria", "Zona censuaria");
    txtClasseCatastale = text(cadastre, "txtClasseCatastale", "Classe:", "Classe catastale", "Classe catastale");
    txtConsistenza = text(cadastre, "txtConsistenza", "Consistenza:", "Consistenza",
                          "Consistenza (numero vani o metri cubi o quadri)");
    txtSezione = text(cadastre, "txtSezione", "Sezione:", "Sezione", "Sezione");
    txtFoglio = text(cadastre, "txtFoglio", "Foglio:", "Foglio", "Foglio");
    txtNumero = text(cadastre, "txtNumero", "Numero:", "Numero", "Numero");
    txtSubalterno = text(cadastre, "txtSubalterno", "Subalterno:", "Subalterno", "Subalterno");
    FieldRows deed = rows.Frame(QStringLiteral("Rogito..."));
    txtDataDiRegistrazione = text(deed, "txtDataDiRegistrazione", "Data di registrazione:", "Data di registrazione",
                                  "Data di registrazione del rogito");
    txtNumeroDiRegistrazione = text(deed, "txtNumeroDiRegistrazione", "Numero di registrazione:",
                                    "Numero di registrazione", "Numero di registrazione del rogito");
    txtNumeroDiRepertorio = text(deed, "txtNumeroDiRepertorio", "Numero di repertorio:", "Numero di repertorio",
                                 "Numero di repertorio del rogito");
    txtVani = text(rows, "txtVani", "Vani:", "Vani", "Vani");
    txtSuperficie = text(rows, "txtSuperficie", "Superficie:", "Superficie", "superficie");
    txtNota = rows.Memo(QStringLiteral("txtNota"), QStringLiteral("Nota:"), QStringLiteral("Nota"));

    // These four fields are also checked as numeric in DataCheckError. The key filter acts on
    // typing, the check on the value about to be saved, so keep the two lists in step.
    for (forms::TextBox* box : {txtRenditaCatastale, txtVani, txtSuperficie, txtConsistenza})
        SetKeyFilter(*box, KeyFilter::Digits);
    for (forms::TextBox* box : {txtZonaCensuaria, txtClasseCatastale, txtSezione, txtFoglio, txtNumero, txtSubalterno})
        SetKeyFilter(*box, KeyFilter::UpperCase);
    SetKeyFilter(*txtDataDiRegistrazione, KeyFilter::RestoreOnly);
    connect(dbcmbCategoriaCatastale, &forms::DbCombo::Change, this, [] { data::FieldErrorRestore(); });
    SelectTabOnFocus(*dbcmbCategoriaCatastale, *SSTab, 1);
    SelectTabOnFocus(*txtNota, *SSTab, 1);
    connect(cmdApriCategoriaCatastale, &QPushButton::clicked, this, [this] { cmdApriCategoriaCatastale_Click(); });
}

// The category list, the persons of the drop-down, then the units; the
// joined building and staircase names come with each unit, whose own fields
// alone are written.
void frmAnaUnitaImmobiliareFull::DataSourceInitialize() {
    dataCategoriaCatastale->setDatabaseName(data::DatabaseForm().NameDb());
    dataCategoriaCatastale->setTag(QStringLiteral("Ana_Categoria catastale"));
    // The description joins group code, category code and name: group "A", category "2" and name
    // "Civile" give "A/2 - Civile". The inner join leaves out a category whose group does not
    // exist.
    data::SetDataDbComboSql(
        *dataCategoriaCatastale, *dbcmbCategoriaCatastale,
        QStringLiteral("SELECT [Ana_Categoria catastale].[Id Categoria catastale], [Codice Gruppo catastale] & '/' & "
                       "[Codice Categoria catastale] & ' - ' & [Categoria catastale] AS Descrizione"
                       " FROM [Ana_Gruppo catastale] INNER JOIN [Ana_Categoria catastale] ON "
                       "[Ana_Gruppo catastale].[Id Gruppo catastale] = [Ana_Categoria catastale].[Id Gruppo catastale]"
                       " ORDER BY [Codice Gruppo catastale], [Codice Categoria catastale];"));
    dataAnagrafica->setDatabaseName(data::DatabaseForm().NameDb());
    dataAnagrafica->setTag(QStringLiteral("Ana_Anagrafica"));
    // The drop-down offers only persons of the current condominium. The condominium is read when
    // this runs, and a later Refresh repeats the query with the same filter.
    dataAnagrafica->setRecordSource(QStringLiteral("SELECT Ana_Anagrafica.* FROM Ana_Anagrafica WHERE [Id Condominio] ") +
                                    Filter(registry::frmAnaCondominio().IdCondominio) +
                                    QStringLiteral(" ORDER BY [Nominativo];"));
    dataAnagrafica->Refresh();
    Data()->setUpdateTable(kTable);
    OwnersMaxLength();
    RegistryForm::DataSourceInitialize();
}

// Built from the state at the moment of the call, so the staircase and unit ids must be set before
// the query is asked for. Both joins are inner: a unit is listed only when its staircase and that
// staircase's building exist.
QString frmAnaUnitaImmobiliareFull::DataRecordSource() const {
    // The joins nest to the left: a nested join on the right would become a
    // subquery in SQLite, which renames the unit's fields shared with the
    // staircase ("Id Scala:1").
    return QStringLiteral("SELECT Ana_Palazzina.[Palazzina], Ana_Scala.[Scala], [Ana_Unità immobiliare].*"
                          " FROM (Ana_Palazzina INNER JOIN Ana_Scala ON "
                          "Ana_Palazzina.[Id Palazzina] = Ana_Scala.[Id Palazzina]) INNER JOIN [Ana_Unità immobiliare] "
                          "ON Ana_Scala.[Id Scala] = [Ana_Unità immobiliare].[Id Scala]"
                          " WHERE [Id Condominio] ") +
           Filter(registry::frmAnaCondominio().IdCondominio) +
           QStringLiteral(" AND [Ana_Unità immobiliare].[Id Scala] ") + Filter(State().IdScala) +
           QStringLiteral(" AND [Id Unità immobiliare] ") + Filter(State().IdUnitaImmobiliare) +
           QStringLiteral(" ORDER BY [Progressivo];");
}

// A unit belongs to a staircase: with none (the window opened on every
// staircase holds no unit) nothing can be started here.
bool frmAnaUnitaImmobiliareFull::DataAddNewBefore() {
    // The state follows the current unit through DataRepositionAfter. When the window is opened
    // with "*" and stands on a unit of staircase 4, the state holds 4 by now and the new unit goes
    // there.
    if (IsStoredId(State().IdScala)) return true;
    dialogs::MsgBox(kScalaDaScegliere, dialogs::Buttons::Ok, dialogs::Icon::Exclamation);
    return false;
}

// Fills the defaults of a unit just started. The order matters: the staircase id goes into its box
// first because the criterion for both numbers is read from that box, and the heading, owners and
// buttons come last because they depend on the values set before them.
void frmAnaUnitaImmobiliareFull::DataAddNewAfter() {
    txtIdScala->setText(State().IdScala);
    // The new unit has its id before it is saved. With the id in the state, the refresh below
    // looks for the ties of the new unit and no longer for those of the unit left behind.
    State().IdUnitaImmobiliare = txtIdUnitaImmobiliare->Text();
    const QString staircase = KeyEquals(QStringLiteral("Id Scala"), txtIdScala->Text());
    // Code and sequence number are both counted within the staircase, so the same code can occur
    // in two staircases.
    txtCodiceUnitaImmobiliare->setText(NextNumber(kTable, QStringLiteral("Codice unità immobiliare"), staircase));
    txtProgressivo->setText(NextNumber(kTable, QStringLiteral("Progressivo"), staircase));
    palazzina_ = Lookup(QStringLiteral("Ana_Scala"), QStringLiteral("Id Palazzina"), QStringLiteral("Id Scala"),
                        State().IdScala);
    // Proposes building code, staircase code and sequence number run together: building "A",
    // staircase "B" and number 4 give "AB4". It is only a default. The user may change it, and
    // DataCheckError checks what is finally there.
    txtInterno->setText(
        Lookup(QStringLiteral("Ana_Palazzina"), QStringLiteral("Codice palazzina"), QStringLiteral("Id Palazzina"),
               palazzina_) +
        Lookup(QStringLiteral("Ana_Scala"), QStringLiteral("Codice scala"), QStringLiteral("Id Scala"), State().IdScala) +
        txtProgressivo->Text());
    Testata_Refresh();
    Proprietario_Refresh();
    // The unit is now being added, so this switches the ordering button off.
    EnableOpeners();
    SSTab->setCurrentIndex(0);
    txtCodiceUnitaImmobiliare->setFocus();
}

// One group of checks per tab, in tab order. The checks report through the shared flag
// data::flagFieldError, which is tested wherever a later check relies on an earlier one having
// passed.
bool frmAnaUnitaImmobiliareFull::DataCheckError() {
    return CheckTabs(
        [this] {
            // Starts with AND because it is appended to the key's own criterion. It limits both
            // uniqueness checks to the staircase: code 5 may exist once in staircase 1 and once in
            // staircase 2.
            const QString staircase = QStringLiteral(" AND ") + KeyEquals(QStringLiteral("Id Scala"), txtIdScala->Text());
            data::FieldRequired(txtCodiceUnitaImmobiliare, this);
            data::FieldNumeric(txtCodiceUnitaImmobiliare, this);
            const QString code = txtCodiceUnitaImmobiliare->Text();
            // The code goes into the criterion as a number, so the database is asked only after
            // the required and numeric checks have passed.
            if (!data::flagFieldError)
                UniqueKey(QStringLiteral("[Codice unità immobiliare] ") +
                              data::GetCriteriaEqual(dao::Variant(code), dao::dbLong) + staircase,
                          txtCodiceUnitaImmobiliare,
                          QStringLiteral("Il CODICE UNITA' IMMOBILIARE   -> ") + code +
                              QStringLiteral(" <-   è già presente"));
            data::FieldRequired(txtInterno, this);
            const QString interno = txtInterno->Text();
            UniqueKey(QStringLiteral("[Interno] ") + Same(interno) + staircase, txtInterno,
                      QStringLiteral("L'INTERNO   -> ") + interno +
                          QStringLiteral(" <-   è già presente nella relativa scala"));
            // The row being typed, or the stored tie the grid stands on. A new
            // unit is saved together with its first owner, so with nothing
            // typed its empty new-row line is checked and refused; for a stored
            // unit without ties (an imported one) that line is no row.
            const bool typing = dbgProprietario->DataChanged();
            // While a row is being typed its edit position counts, otherwise the grid's current
            // row does. The current row may lie outside the stored rows, which the next line
            // tests.
            const int row = typing ? dbgProprietario->EditRow() : dbgProprietario->Row();
            const bool stored = row >= 0 && row < dbgProprietario->RowCount();
            // With 3 stored ties the valid rows are 0 to 2. Standing on row 3 with nothing typed
            // skips the check for a stored unit. For a new unit without ties the count is 0, so
            // the empty row 0 is checked and refused for its missing surname.
            if (!data::flagFieldError && (typing || stored || Adding()))
                DataCheckError_Proprietario(typing || stored ? row : dbgProprietario->RowCount());
            data::FieldDate(txtDataDiInizio, this);
            data::FieldDate(txtDataDiFine, this);
        },
        [this] {
            data::FieldNumeric(txtVani, this);
            data::FieldNumeric(txtSuperficie, this);
            data::FieldMatchedWithList(dbcmbCategoriaCatastale, this);
            data::FieldNumeric(txtConsistenza, this);
            data::FieldNumeric(txtRenditaCatastale, this);
            data::FieldDate(txtDataDiRegistrazione, this);
        });
}

// Runs when another unit becomes current. It copies the unit's ids into the shared state before
// anything that reads them: the building lookup needs the staircase id, and the owners' query
// needs the unit id.
void frmAnaUnitaImmobiliareFull::DataRepositionAfter() {
    State().IdScala = txtIdScala->Text();
    palazzina_ = Lookup(QStringLiteral("Ana_Scala"), QStringLiteral("Id Palazzina"), QStringLiteral("Id Scala"),
                        State().IdScala);
    State().IdUnitaImmobiliare = txtIdUnitaImmobiliare->Text();
    Testata_Refresh();
    Proprietario_Refresh();
    // The formats are applied again on each move to another unit, after the boxes have taken the
    // new record's values.
    for (forms::TextBox* date : {txtDataDiInizio, txtDataDiFine, txtDataDiRegistrazione})
        data::FormatBoundControl(*date, kDateFormat);
    data::FormatBoundControl(*txtRenditaCatastale, QStringLiteral("#,###"));
    EnableOpeners();
}

// The database gives a new unit its counter as soon as it is started: a first
// owner row typed with the unit is tied to it here.
void frmAnaUnitaImmobiliareFull::DataUpdateBefore(int& Action, bool& Save) {
    (void)Action;
    (void)Save;
    // Cleared at the start of each save, so that a failure left by an earlier attempt cannot fail
    // this one. The owner row's write sets it and DataUpdateAfter reads it.
    ownerWriteFailed_ = false;
    // OwnerAddNew leaves the unit id blank in a row started while the unit had none. Without this
    // assignment the tie would be written without its unit.
    if (dbgProprietario->DataChanged() && !txtIdUnitaImmobiliare->Text().trimmed().isEmpty())
        OwnerRow(*dbgProprietario, dbgProprietario->EditRow())
            .setValue(col::IdUnitaImmobiliare, dao::Variant(txtIdUnitaImmobiliare->Text()));
}

// The pending owner row is written in the unit's save (it may have been
// written already by the reload that followed the unit's write); when it
// fails, the whole save goes back.
void frmAnaUnitaImmobiliareFull::DataUpdateAfter() {
    if (const dao::RecordsetPtr& rs = Data()->Recordset()) data::PrimaryKey_Refresh(*rs);
    // Proprietario_Update returns true on failure. When the row already failed during the reload,
    // the test stops at the flag and the write is not tried a second time.
    if (ownerWriteFailed_ || Proprietario_Update()) DataUpdateFailed();
    else dbgProprietario->ReBind();
}

// Other windows may have changed categories, persons or ties in the meantime, so all three are
// read again. Refreshing the owners first tries to write a pending row, and one that fails its
// checks stays in the grid as typed.
void frmAnaUnitaImmobiliareFull::Form_Activate() {
    RegistryForm::Form_Activate();
    data::SetDataDbComboRefresh(*dataCategoriaCatastale, *dbcmbCategoriaCatastale, false);
    Anagrafica_Refresh();
    Proprietario_Refresh();
}

// Shows building, staircase and unit in the heading. The building comes from palazzina_ and the
// staircase from the state, so both must be up to date before the call; an id that is blank or "*"
// gives an empty part.
void frmAnaUnitaImmobiliareFull::Testata_Refresh() {
    RegistryForm::Testata_Refresh(
        {Lookup(QStringLiteral("Ana_Palazzina"), QStringLiteral("Palazzina"), QStringLiteral("Id Palazzina"), palazzina_),
         Lookup(QStringLiteral("Ana_Scala"), QStringLiteral("Scala"), QStringLiteral("Id Scala"), State().IdScala),
         txtInterno->Text()});
}

// The reordering and category windows come with other parts of the program:
// their buttons work once those are registered. A unit being added has no
// place in the order yet.
void frmAnaUnitaImmobiliareFull::EnableOpeners() {
    // Adding() changes without any signal from the registry, which is why this method is also
    // called after a new record is started and after each move to another unit.
    cmdApriOrdinamento->setEnabled(data::Windows().IsRegistered(data::kScambiaProgressivo) && !Adding());
    cmdApriCategoriaCatastale->setEnabled(data::Windows().IsRegistered(kCategoryWindow));
}

// The reordering window exchanges the sequence numbers of the staircase's
// units; when the order changed the units are read again with the same unit current.
void frmAnaUnitaImmobiliareFull::cmdApriOrdinamento_Click() {
    // The rows carry the staircase id because exchanges are allowed only between rows that agree
    // on that column; the last argument is the message about that rule.
    data::ScambiaProgressivo_Show(
        *this,
        QStringLiteral("SELECT [Palazzina], [Ana_Scala].[Id Scala], [Scala], [Id Unità immobiliare], [Interno]"
                       " FROM ([Ana_Palazzina] INNER JOIN [Ana_Scala] ON [Ana_Palazzina].[Id Palazzina] = "
                       "[Ana_Scala].[Id Palazzina]) INNER JOIN [Ana_Unità immobiliare] ON [Ana_Scala].[Id Scala] = "
                       "[Ana_Unità immobiliare].[Id Scala]"
                       " WHERE [Ana_Unità immobiliare].[Id Scala] ") +
            Filter(State().IdScala) + QStringLiteral(" ORDER BY [Codice palazzina], [Codice scala], [Progressivo];"),
        QStringLiteral("Id Scala"),
        QStringLiteral("Lo scambio può essere eseguito solo tra unità immobiliari che hanno la stessa scala."));
}

void frmAnaUnitaImmobiliareFull::cmdApriCategoriaCatastale_Click() {
    // Both presets are "*", so the category window opens on its whole list. The unit's category is
    // only the record to start from, not a filter.
    data::Presets presets{{QStringLiteral("IdGruppoCatastale"), QStringLiteral("*")},
                          {QStringLiteral("IdCategoriaCatastale"), QStringLiteral("*")}};
    const QString category = dbcmbCategoriaCatastale->BoundText();
    // A unit without a category adds no search: the criterion would end at the equals sign.
    // Category 7 gives "[Id Categoria catastale]=7".
    if (!category.trimmed().isEmpty())
        presets.append({data::kDataFindFirstCriteria, QStringLiteral("[Id Categoria catastale]=") + category});
    data::Windows().Open(kCategoryWindow, data::OpenKind::ShowDirect, presets);
}

}  // namespace registry::windows
