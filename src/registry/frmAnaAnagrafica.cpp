/*
 * Shows and edits the persons of the current condominium, together with a read-only list of the
 * units each one is tied to. Two data controls work side by side: the form's own one holds the
 * persons, and a hidden second one feeds the list with a query on the ids of the current
 * condominium and person. The person id lives in a shared state object, so it has to be updated
 * before the list is queried again; moving to a record and starting a new one both do so. The
 * button on the list passes the ids of the selected row to the unit window.
 */
#include "registry/frmAnaAnagrafica.h"

#include "data/Criteria.h"
#include "data/PrimaryKey.h"
#include "data/ValueQueries.h"
#include "data/frmDatabase.h"
#include "data/ui/FieldChecks.h"
#include "data/ui/FieldError.h"
#include "data/ui/GridCosmetics.h"
#include "data/ui/WindowRegistry.h"
#include "platform/dao/Constants.h"
#include "platform/dao/Recordset.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/BoundControl.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/GridColumn.h"
#include "platform/forms/GridWidth.h"
#include "platform/forms/TextBox.h"
#include "registry/FieldBehaviour.h"
#include "registry/GridRowButton.h"
#include "registry/state/CurrentIds.h"
#include "registry/state/RegistryPresets.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace registry::windows {

namespace {

const QString kTable = QStringLiteral("Ana_Anagrafica");
// These are positions in the grid, so they must follow the order of the first two AddColumn calls
// in NewUnitsList. The click handler reads the ids of a row through them.
enum UnitColumn { ColIdScala, ColIdUnita };

QString& IdAnagrafica() { return registry::frmAnaAnagrafica().IdAnagrafica; }
// Const, unlike the person id above: this window follows the current condominium and does not
// change it.
const QString& IdCondominio() { return registry::frmAnaCondominio().IdCondominio; }

// Builds the list of units, bound to the given data control. The second argument of AddColumn is
// the name of a field in the query of UnitaImmobiliare_Refresh, so a field renamed there must be
// renamed here too.
forms::DbGrid* NewUnitsList(QWidget& frame, forms::DataControl& data) {
    auto* grid = new forms::DbGrid(&frame);
    grid->setObjectName(QStringLiteral("dbgUnitàImmobiliare"));
    // The two ids are hidden from the user but have to be in the grid, because the button finds
    // the staircase and the unit to open in the cells of the row.
    grid->AddColumn(QStringLiteral("Id Scala"), QStringLiteral("Id Scala"))->setVisible(false);
    grid->AddColumn(QStringLiteral("Id Unità immobiliare"), QStringLiteral("Id Unità immobiliare"))->setVisible(false);
    grid->AddColumn(QStringLiteral("Palazzina"), QStringLiteral("Palazzina"))->setWidth(100);
    grid->AddColumn(QStringLiteral("Scala"), QStringLiteral("Scala"))->setWidth(80);
    grid->AddColumn(QStringLiteral("Interno"), QStringLiteral("Interno"))->setWidth(60);
    // The yes/no fields of the tie share one set-up: the same word is both caption and field name,
    // and the value is drawn as a check box.
    for (const char* flag : {"Proprietario", "Residente"}) {
        forms::GridColumn* column = grid->AddColumn(QString::fromUtf8(flag), QString::fromUtf8(flag));
        column->setCheckBox(true);
        column->setWidth(75);
    }
    grid->AddColumn(QStringLiteral("Possesso (%)"), QStringLiteral("Percentuale di possesso"))->setWidth(80);
    // The list is read from the database and never written through.
    grid->setAllowAddNew(false);
    grid->setAllowUpdate(false);
    grid->setAllowDelete(false);
    // The loop comes after the last AddColumn, since it locks the columns that exist at this
    // point; one added below it would stay unlocked.
    for (forms::GridColumn* column : grid->AllColumns()) column->setLocked(true);
    grid->setDataSource(&data);
    data::DbGrid_Initialize(*grid);
    // The window opens wide enough for every column without the scroll bar.
    forms::WideEnoughForColumns(*grid);
    return grid;
}

}  // namespace

frmAnaAnagrafica::frmAnaAnagrafica(QWidget* parent)
    : RegistryForm(kTable, QStringLiteral("Anagrafica proprietario"), {8880, 5265}, QStringLiteral("txtSysDataOra"),
                   parent),
      dataUnitaImmobiliare(new forms::DataControl(this)) {
    Testata()->setToolTip(QStringLiteral("Anagrafica proprietari"));
    const auto [essential, others] = AddTabs();

    FieldRows tab0(*essential, *Data());
    // The two hidden ids are working fields. The first gives the shared state the person shown;
    // the second ties a new person to the condominium and sets the scope of the check on duplicate
    // codes.
    txtIdAnagrafica = tab0.HiddenId(QStringLiteral("txtIdAnagrafica"), QStringLiteral("Id Anagrafica"));
    txtIdCondominio = tab0.HiddenId(QStringLiteral("txtIdCondominio"), QStringLiteral("Id Condominio"));
    txtCodiceAnagrafica = tab0.Text(QStringLiteral("txtCodiceAnagrafica"), QStringLiteral("Codice:"),
                                    QStringLiteral("Codice anagrafica"), QStringLiteral("Codice  (numerico da 1 a 99)"), true);
    txtCodiceAnagrafica->setMaxLength(5);
    txtCognome = tab0.Text(QStringLiteral("txtCognome"), QStringLiteral("Cognome:"), QStringLiteral("Cognome"),
                           QStringLiteral("Cognome"), true);
    txtNome = tab0.Text(QStringLiteral("txtNome"), QStringLiteral("Nome:"), QStringLiteral("Nome"), QStringLiteral("Nome"));
    txtNominativo = tab0.Text(QStringLiteral("txtNominativo"), QStringLiteral("Nominativo:"), QStringLiteral("Nominativo"),
                              QStringLiteral("Nominativo abbreviato"), true);
    Indirizzo = tab0.Address();

    auto* frame = new QGroupBox(QStringLiteral("Unità immobiliari"), essential);
    tab0.AddWide(frame);
    dataUnitaImmobiliare->setObjectName(QStringLiteral("dataUnitàImmobiliare"));
    dataUnitaImmobiliare->setCaption(QStringLiteral("Unità immobiliare"));
    // This control serves the list alone. It is read-only and out of sight, so the user moves
    // between persons with the form's own data control and not with this one.
    dataUnitaImmobiliare->setReadOnly(true);
    dataUnitaImmobiliare->setVisible(false);
    dbgUnitaImmobiliare = NewUnitsList(*frame, *dataUnitaImmobiliare);
    cmdApriUnitaImmobiliare = GridRowButton(*frame, *dbgUnitaImmobiliare, QStringLiteral("cmdApriUnitàImmobiliare"),
                                            QStringLiteral("Apri: UNITA' IMMOBILIARE"));
    RegisterDataControl(dataUnitaImmobiliare);

    FieldRows tab1(*others, *Data());
    Recapiti = tab1.Contacts();
    const TaxFields tax = tab1.Tax();
    txtPartitaIva = tax.txtPartitaIva;
    txtCodiceFiscale = tax.txtCodiceFiscale;
    txtNota = tab1.Memo(QStringLiteral("txtNota"), QStringLiteral("Note:"), QStringLiteral("Nota"));

    SetKeyFilter(*txtCodiceAnagrafica, KeyFilter::Digits);
    SetKeyFilter(*txtCognome, KeyFilter::RestoreOnly);
    SetKeyFilter(*txtNominativo, KeyFilter::RestoreOnly);
    // The index is that of the page holding the control, 0 for what was built through tab0 and 1
    // for tab1. The button over the list is included because it can take the focus as a field
    // does.
    SelectTabOnFocus(*txtCodiceAnagrafica, *SSTab, 0);
    SelectTabOnFocus(*cmdApriUnitaImmobiliare, *SSTab, 0);
    SelectTabOnFocus(*Recapiti.txtNumeroTelefonico, *SSTab, 1);
    SelectTabOnFocus(*txtNota, *SSTab, 1);
    // The rule runs on entering the short name and again in DataUpdateBefore, so a surname changed
    // without a visit to the short name still goes through it before the save.
    OnFocusIn(*txtNominativo, [this] { ShortName(); });
    connect(cmdApriUnitaImmobiliare, &QPushButton::clicked, this, [this] { cmdApriUnitaImmobiliare_Click(); });
}

void frmAnaAnagrafica::ShortName() { ShortNameRule(*txtNominativo, *txtCognome, *txtNome); }

QString frmAnaAnagrafica::DataRecordSource() const {
    // The condominium condition stands beside the person one, so the two ids must agree: with
    // condominium 3 current, the id of a person of condominium 4 finds no row.
    return QStringLiteral("SELECT * FROM [Ana_Anagrafica] WHERE [Id Anagrafica] ") + Filter(IdAnagrafica()) +
           QStringLiteral(" AND [Id Condominio] ") + Filter(IdCondominio()) + QStringLiteral(" ORDER BY [Nominativo];");
}

void frmAnaAnagrafica::DataSourceInitialize() {
    // The persons come first, because the list depends on the person id in the shared state, which
    // DataRepositionAfter rewrites when a record becomes current.
    RegistryForm::DataSourceInitialize();
    UnitaImmobiliare_Refresh();
}

// One row per tie of the person shown, past ties too, in the order of the
// buildings, staircases and units.
void frmAnaAnagrafica::UnitaImmobiliare_Refresh() {
    // Database and query are both set again before the closing Refresh, so the list is read with
    // the ids held in the shared state at this moment.
    dataUnitaImmobiliare->setDatabaseName(data::DatabaseForm().NameDb());
    dataUnitaImmobiliare->setTag(QStringLiteral("Ana_Unità immobiliare"));
    // A tie names a unit and not a condominium, so the joins climb from the tie to the unit, its
    // staircase and its building, where [Id Condominio] is found. Being inner joins, they leave
    // out units without a tie to the person, and a person tied twice to one unit gets two rows.
    // The rows are sorted by the codes of building and staircase and by the unit's Progressivo,
    // not by the names on view.
    dataUnitaImmobiliare->setRecordSource(
        QStringLiteral(
            "SELECT [Ana_Unità immobiliare].[Id Scala], [Ana_Unità immobiliare].[Id Unità immobiliare], "
            "Ana_Palazzina.Palazzina, Ana_Scala.Scala, [Ana_Unità immobiliare].Interno, Ana_Proprietario.Proprietario, "
            "Ana_Proprietario.Residente, Ana_Proprietario.[Percentuale di possesso], Ana_Proprietario.[Data di inizio], "
            "Ana_Proprietario.[Data di fine]"
            " FROM ((Ana_Palazzina INNER JOIN Ana_Scala ON Ana_Palazzina.[Id Palazzina] = Ana_Scala.[Id Palazzina])"
            " INNER JOIN [Ana_Unità immobiliare] ON Ana_Scala.[Id Scala] = [Ana_Unità immobiliare].[Id Scala])"
            " INNER JOIN Ana_Proprietario ON [Ana_Unità immobiliare].[Id Unità immobiliare] = "
            "Ana_Proprietario.[Id Unità immobiliare]"
            " WHERE Ana_Palazzina.[Id Condominio] ") +
        Filter(IdCondominio()) + QStringLiteral(" AND Ana_Proprietario.[Id Anagrafica] ") + Filter(IdAnagrafica()) +
        QStringLiteral(" ORDER BY Ana_Palazzina.[Codice palazzina], Ana_Scala.[Codice scala], "
                       "[Ana_Unità immobiliare].Progressivo;"));
    dataUnitaImmobiliare->Refresh();
}

void frmAnaAnagrafica::DataAddNewAfter() {
    // The condominium id is written into the new record first: without it the person would fall
    // outside the filter of DataRecordSource, and the check on duplicates would have no
    // condominium to look in.
    txtIdCondominio->setText(IdCondominio());
    // Codes are counted within the condominium, so persons of two condominiums may both have code
    // 5. DataCheckError uses the same scope.
    txtCodiceAnagrafica->setText(NextNumber(kTable, QStringLiteral("Codice anagrafica"),
                                            QStringLiteral("[Id Condominio] ") +
                                                data::GetCriteriaEqual(dao::Variant(IdCondominio()), dao::dbLong)));
    // The new person has no ties yet: the list of its id is empty.
    IdAnagrafica() = txtIdAnagrafica->Text();
    UnitaImmobiliare_Refresh();
    // With no rows there is no unit to open. DataRepositionAfter enables the button again.
    cmdApriUnitaImmobiliare->setEnabled(false);
    SSTab->setCurrentIndex(0);
    txtCodiceAnagrafica->setFocus();
}

bool frmAnaAnagrafica::DataCheckError() {
    return CheckTabs(
        [this] {
            data::FieldRequired(txtCodiceAnagrafica, this);
            data::FieldNumeric(txtCodiceAnagrafica, this);
            const QString code = txtCodiceAnagrafica->Text();
            // The table is asked only while no error is flagged, because an empty or non-numeric
            // code cannot form a dbLong criterion. The condominium comes from the record's own
            // field and not from the shared state, so the check concerns the row being saved: code
            // 12 in condominium 3 does not clash with code 12 in condominium 4.
            if (!data::flagFieldError)
                UniqueKey(QStringLiteral("[Codice anagrafica] ") + data::GetCriteriaEqual(dao::Variant(code), dao::dbLong) +
                              QStringLiteral(" AND [Id Condominio] ") +
                              data::GetCriteriaEqual(dao::Variant(txtIdCondominio->Text()), dao::dbLong),
                          txtCodiceAnagrafica,
                          QStringLiteral("Il CODICE ANAGRAFICA   -> ") + code + QStringLiteral(" <-   è già presente"));
            data::FieldRequired(txtCognome, this);
            data::FieldNumeric(Indirizzo.txtCAP, this);
        },
        [this] {
            data::FieldPartitaIva(txtPartitaIva, this);
            data::FieldCodiceFiscale(txtCodiceFiscale, this);
        });
}

// The database refuses to delete a person that a tie still names; the user is
// told why before being asked to confirm a deletion that cannot happen.
bool frmAnaAnagrafica::DataDeleteRefused() {
    // The search is by person id alone, with no condition on dates, so a tie that has ended blocks
    // the deletion as well.
    return RefuseDeleteInUse(QStringLiteral("Ana_Proprietario"), QStringLiteral("Id Anagrafica"), txtIdAnagrafica->Text(),
                             kPersonaConUnita);
}

void frmAnaAnagrafica::DataRepositionAfter() {
    // The id must be stored before the list is refreshed below, as the list's query reads it from
    // the shared state; the other way round the list would show the units of the person just left.
    IdAnagrafica() = txtIdAnagrafica->Text();
    Testata_Refresh({txtNominativo->Text()});
    UnitaImmobiliare_Refresh();
    // Undoes the disabling done for a new person. The button is enabled for a person without units
    // too, and the click handler then finds no valid row and returns.
    cmdApriUnitaImmobiliare->setEnabled(true);
}

// Neither argument is changed, so the save goes on as the caller decided, with the short name
// settled first.
void frmAnaAnagrafica::DataUpdateBefore(int& Action, bool& Save) {
    (void)Action;
    (void)Save;
    ShortName();
}

void frmAnaAnagrafica::DataUpdateAfter() {
    // Without a record set there is no key to refresh.
    if (const dao::RecordsetPtr& rs = Data()->Recordset()) data::PrimaryKey_Refresh(*rs);
}

// Ties saved in the unit windows meanwhile show when the user comes back.
void frmAnaAnagrafica::Form_Activate() {
    RegistryForm::Form_Activate();
    // This reads again the query last set by UnitaImmobiliare_Refresh. The text is not rebuilt, so
    // it keeps the condominium and person it was made with.
    dataUnitaImmobiliare->Refresh();
}

void frmAnaAnagrafica::cmdApriUnitaImmobiliare_Click() {
    const int row = dbgUnitaImmobiliare->Row();
    // An empty list or no current row ends here. With three rows, 0 to 2 pass and -1 or 3 do not.
    if (row < 0 || row >= dbgUnitaImmobiliare->RowCount()) return;
    const dao::Variant scala = dbgUnitaImmobiliare->CellValue(row, ColIdScala);
    // The staircase id is the filter the unit window is opened with, so a row without one opens
    // nothing.
    if (scala.isNull() || scala.isEmpty()) return;
    // For a row with staircase 4 and unit 27 the window gets IdScala 4 and the criterion [Id Unità
    // immobiliare]=27. The unit preset is "*" and not 27: the unit is reached by the search, not
    // by the filter.
    data::Windows().Open(QStringLiteral("frmAnaUnitaImmobiliareFull"), data::OpenKind::ShowDirect,
                         {{QStringLiteral("IdScala"), forms::TextOf(scala)},
                          {QStringLiteral("IdUnitaImmobiliare"), QStringLiteral("*")},
                          {data::kDataFindFirstCriteria,
                           QStringLiteral("[Id Unità immobiliare]=") +
                               forms::TextOf(dbgUnitaImmobiliare->CellValue(row, ColIdUnita))}});
}

}  // namespace registry::windows
