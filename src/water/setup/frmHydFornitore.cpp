/*
 * Edits the water supplier records of the current condominium, with each supplier's bands and fees
 * in two grids on tabs. Showing a record copies the combo's key to IdFornitore, and both grids are
 * queried again on that key. A save checks the record and the typed rows, writes pending grid rows
 * ahead of the record, then stamps or creates the link to the condominium and copies default fees
 * and bands where the supplier has none. The checks share the flag data::flagFieldError, which is
 * cleared where a round of checks begins.
 */
#include "water/setup/frmHydFornitore.h"

#include "data/Criteria.h"
#include "data/DefaultDatabase.h"
#include "data/KeyParameter.h"
#include "data/PrimaryKey.h"
#include "data/Steps.h"
#include "data/ValueQueries.h"
#include "data/UnitOfWork.h"
#include "data/frmDatabase.h"
#include "data/ui/DbComboLookups.h"
#include "data/ui/FieldChecks.h"
#include "data/ui/FieldError.h"
#include "data/ui/GridRefresh.h"
#include "data/ui/GridCosmetics.h"
#include "data/ui/WindowRegistry.h"
#include "platform/dao/Constants.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbCombo.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/GridColumn.h"
#include "platform/forms/GridWidth.h"
#include "platform/forms/TextBox.h"
#include "registry/FieldBehaviour.h"
#include "registry/FieldRows.h"
#include "registry/state/CurrentIds.h"
#include "registry/suppliers/SupplierRemoval.h"
#include "water/setup/LookupRow.h"
#include "water/setup/TariffRows.h"
#include "water/setup/writers/DefaultStatements.h"

#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace water::setup {

namespace {

const QString kSubject = QStringLiteral("Fornitore acqua");
// The enumerators are grid positions and must follow the order of the AddColumn calls. Position 0
// comes from NewTariffGrid, the others from the constructor, and hidden columns count too: "Costo
// fascia" is 4 although three hidden columns precede "Fascia".
enum FasciaColumn { FIdFornitore, FIdFascia, FProgressivo, FFascia, FCosto, FRichiesta, FImpegno, FCoefficiente, FNota };
enum CanoneColumn { CIdFornitore, CIdCanone, CProgressivo, CCanone, CCosto, CNota };
// These indexes follow the order of the addTab calls in the constructor.
constexpr int kTabFasce = 0;
constexpr int kTabCanoni = 1;

// Read again on each use, so a query follows the condominium current at that moment.
QString IdCondominio() { return registry::frmAnaCondominio().IdCondominio; }
// Yields only the comparison half of a criterion; the caller puts the bracketed field name and a
// space before it.
QString Long(const QString& key) { return data::GetCriteriaEqual(dao::Variant(key), dao::dbLong); }

// The grid's current row when a check failed: its tab shown, the failing column current, the grid focused.
void ShowFailure(QTabWidget& tabs, int tab, forms::DbGrid& grid) {
    // The tab comes first, because a grid on a page not shown cannot hold the keyboard focus.
    tabs.setCurrentIndex(tab);
    data::FieldErrorFocusGrid(grid);
}

}  // namespace

// Four data controls work together here: Data() holds the supplier record, dataFornitore is
// read-only and only fills the combo's list, and dataCanone and dataFascia feed the two grids. The
// events are connected last, when the controls and columns they refer to exist.
frmHydFornitore::frmHydFornitore(QWidget* parent)
    : RegistryForm(QStringLiteral("Hyd_Fornitore"), kSubject, {7920, 4500}, QStringLiteral("txtSysUtente"), parent),
      dataFornitore(new forms::DataControl(this)), dataCanone(new forms::DataControl(this)),
      dataFascia(new forms::DataControl(this)) {
    Testata()->setToolTip(kSubject);
    Data()->setCaption(QStringLiteral("Fornitore"));
    dataFornitore->setObjectName(QStringLiteral("dataFornitore"));
    dataFornitore->setCaption(QStringLiteral("Fornitore"));
    dataFornitore->setReadOnly(true);
    for (forms::DataControl* data : {dataFornitore, dataCanone, dataFascia}) {
        data->setVisible(false);
        RegisterDataControl(data);
    }
    dataCanone->setObjectName(QStringLiteral("dataCanone"));
    dataCanone->setCaption(QStringLiteral("Canone"));
    dataFascia->setObjectName(QStringLiteral("dataFascia"));
    dataFascia->setCaption(QStringLiteral("Fascia"));

    registry::FieldRows rows(*Body(), *Data());
    const LookupRow supplier = MakeLookupRow(
        *Body(), *dataFornitore, *Data(),
        {QStringLiteral("dbcmbFornitore"), QStringLiteral("Fornitore"), QStringLiteral("Id Fornitore"),
         QStringLiteral("Elenco fornitori"), QStringLiteral("cmdApriFornitore"), QStringLiteral("Apri: FORNITORI")});
    dbcmbFornitore = supplier.combo;
    cmdApriFornitore = supplier.button;
    rows.Add(QStringLiteral("Fornitore:"), supplier.row, true);
    txtNota = rows.Text(QStringLiteral("txtNota"), QStringLiteral("Nota:"), QStringLiteral("Nota"), QStringLiteral("Nota"));
    registry::SetKeyFilter(*txtNota, registry::KeyFilter::RestoreOnly);

    SSTab = new QTabWidget(Body());
    SSTab->setObjectName(QStringLiteral("SSTab"));
    auto* fasce = new QWidget(SSTab);
    auto* canoni = new QWidget(SSTab);
    SSTab->addTab(fasce, QStringLiteral("Fasce"));
    SSTab->addTab(canoni, QStringLiteral("Canoni"));
    rows.Add(QString(), SSTab);

    dbgFascia = NewTariffGrid(*fasce, *dataFascia, QStringLiteral("dbgFascia"));
    dbgFascia->AddColumn(QStringLiteral("Id Fascia"), QStringLiteral("Id Fascia"))->setVisible(false);
    dbgFascia->AddColumn(QStringLiteral("Progressivo"), QStringLiteral("Progressivo"))->setVisible(false);
    dbgFascia->AddColumn(QStringLiteral("Fascia"), QStringLiteral("Fascia"))->setWidth(140);
    dbgFascia->AddColumn(QStringLiteral("Costo fascia"), QStringLiteral("Costo fascia"))->setNumberFormat(kTariffFormat);
    dbgFascia->AddColumn(QStringLiteral("Richiesta di impegno"), QStringLiteral("Richiesta di impegno"))->setCheckBox(true);
    dbgFascia->AddColumn(QStringLiteral("Impegno minimo"), QStringLiteral("Impegno minimo"));
    dbgFascia->AddColumn(QStringLiteral("Coefficiente"), QStringLiteral("Coefficiente"));
    dbgFascia->AddColumn(QStringLiteral("Nota"), QStringLiteral("Nota"))->setWidth(160);
    // An example for the legend: a coefficient of 1.5 with a total commitment of 200 puts the
    // upper limit of the band at 300 cubic metres.
    auto* lblMaschera = new QLabel(QStringLiteral("... Coefficiente x ImpegnoTotale = Limite superiore (in Mc) della fascia"),
                                   fasce);
    lblMaschera->setObjectName(QStringLiteral("lblMaschera(1)"));
    lblMaschera->setStyleSheet(QStringLiteral("color: #008000; font-style: italic;"));
    fasce->layout()->addWidget(lblMaschera);
    dbgCanone = NewTariffGrid(*canoni, *dataCanone, QStringLiteral("dbgCanone"));
    dbgCanone->AddColumn(QStringLiteral("Id Canone"), QStringLiteral("Id Canone"))->setVisible(false);
    dbgCanone->AddColumn(QStringLiteral("Progressivo"), QStringLiteral("Progressivo"))->setVisible(false);
    dbgCanone->AddColumn(QStringLiteral("Canone"), QStringLiteral("Canone"))->setWidth(180);
    dbgCanone->AddColumn(QStringLiteral("Costo canone"), QStringLiteral("Costo canone"))->setNumberFormat(kTariffFormat);
    dbgCanone->AddColumn(QStringLiteral("Nota"), QStringLiteral("Nota"))->setWidth(180);
    for (forms::DbGrid* grid : {dbgFascia, dbgCanone}) {
        data::DbGrid_Initialize(*grid);
        RegisterGrid(grid);
        // The window opens wide enough for every band's and fee's column without the scroll bar.
        forms::WideEnoughForColumns(*grid);
    }
    // The last argument lists the positions whose keys pass through the decimal filter, here 4, 6
    // and 7; typing in the name or the note is left alone.
    ConnectTariffGrid(*dbgFascia, QStringLiteral("Hyd_Fascia"), [this] { return DataCheckError_Fascia(); },
                      {FCosto, FImpegno, FCoefficiente});
    ConnectTariffGrid(*dbgCanone, QStringLiteral("Hyd_Canone"), [this] { return DataCheckError_Canone(); }, {CCosto});
    connect(cmdApriFornitore, &QPushButton::clicked, this, [this] { cmdApriFornitore_Click(); });
}

// Adds the hidden key column before the caller adds its own, which puts it at position 0, where
// the handler for new rows writes the supplier. The constructor later appends the legend of the
// bands to the layout made here, so the tab must have one by then.
forms::DbGrid* frmHydFornitore::NewTariffGrid(QWidget& tab, forms::DataControl& data, const QString& name) {
    auto* grid = new forms::DbGrid(&tab);
    grid->setObjectName(name);
    grid->AddColumn(QStringLiteral("Id Fornitore"), QStringLiteral("Id Fornitore"))->setVisible(false);
    grid->setDataSource(&data);
    auto* layout = new QVBoxLayout(&tab);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(grid);
    return grid;
}

// Wires the events of one grid; the table, the row check and the decimal columns are what differ
// between the two. The lambdas hold copies of these and a plain pointer to the grid, because the
// parameters are gone by the time an event fires.
void frmHydFornitore::ConnectTariffGrid(forms::DbGrid& grid, const QString& table, std::function<bool()> rowCheck,
                                        QList<int> decimalColumns) {
    forms::DbGrid* g = &grid;
    connect(g, &forms::DbGrid::BeforeUpdate, this, [this, rowCheck](int& Cancel) {
        // The flag is shared by the checks, so it is cleared first: a failure left from an earlier
        // round would make rowCheck return true at once and block a correct row. The supplier
        // check, which may show a message, runs only when the row itself has passed.
        data::flagFieldError = false;
        if (rowCheck() || DataCheckError_ExistFornitore()) Cancel = 1;
    });
    // A new row belongs to the supplier shown and comes after its stored rows.
    connect(g, &forms::DbGrid::OnAddNew, this, [this, g, table] {
        // Positions 0 and 2 are "Id Fornitore" and "Progressivo" in both grids, which lets one
        // handler serve them. The criterion limits the numbering to this supplier's rows, so the
        // rows of other suppliers do not affect it.
        g->Columns(0)->setValue(dao::Variant(IdFornitore));
        g->Columns(2)->setValue(dao::Variant(
            NextNumber(table, QStringLiteral("Progressivo"), QStringLiteral("[Id Fornitore] ") + Long(IdFornitore))));
    });
    connect(g, &forms::DbGrid::KeyPress, this,
            [g, decimalColumns](int& KeyAscii) { TariffKeyFilter(*g, decimalColumns, KeyAscii); });
    connect(g, &forms::DbGrid::Change, this, [] { data::FieldErrorRestore(); });
}

// The water suppliers linked to the condominium, by short name. The link and
// the name are read in subqueries rather than joins, so that "Id Fornitore"
// names one field only and the engine's finds by key stay unambiguous.
QString frmHydFornitore::DataRecordSource() const {
    return QStringLiteral("SELECT Hyd_Fornitore.* FROM Hyd_Fornitore"
                          " WHERE Hyd_Fornitore.[Id Fornitore] IN (SELECT [Ana_Fornitore/Condominio].[Id Fornitore]"
                          " FROM [Ana_Fornitore/Condominio] WHERE [Ana_Fornitore/Condominio].[Id Condominio] ") +
           Filter(IdCondominio()) +
           QStringLiteral(") ORDER BY (SELECT Ana_Fornitore.Fornitore FROM Ana_Fornitore"
                          " WHERE Ana_Fornitore.[Id Fornitore] = Hyd_Fornitore.[Id Fornitore]);");
}

// The combo's list is set before the base class does its own set-up, since showing a record reads
// the combo's text and key. The two grid queries come last because they filter on IdFornitore.
void frmHydFornitore::DataSourceInitialize() {
    dataFornitore->setDatabaseName(data::DatabaseForm().NameDb());
    dataFornitore->setTag(QStringLiteral("Ana_Fornitore"));
    // The list takes the suppliers linked to the condominium whether or not they have a water
    // record, so that a new record can be made for one that has none.
    data::SetDataDbComboSql(*dataFornitore, *dbcmbFornitore,
                            QStringLiteral("SELECT Ana_Fornitore.*"
                                           " FROM Ana_Fornitore INNER JOIN [Ana_Fornitore/Condominio] ON "
                                           "Ana_Fornitore.[Id Fornitore] = [Ana_Fornitore/Condominio].[Id Fornitore]"
                                           " WHERE [Ana_Fornitore/Condominio].[Id Condominio] ") +
                                Filter(IdCondominio()) + QStringLiteral(" ORDER BY Ana_Fornitore.Fornitore;"));
    RegistryForm::DataSourceInitialize();
    Canone_Refresh();
    Fascia_Refresh();
}

// Queries the fees of the supplier in IdFornitore again, so a caller must set that member first.
// The text limits of the columns come from the recordset and are applied only when there is one.
void frmHydFornitore::Canone_Refresh() {
    dataCanone->setDatabaseName(data::DatabaseForm().NameDb());
    dataCanone->setTag(QStringLiteral("Hyd_Canone"));
    dataCanone->setRecordSource(QStringLiteral("SELECT * FROM [Hyd_Canone] WHERE [Id Fornitore] ") + Filter(IdFornitore) +
                                QStringLiteral(" ORDER BY [Progressivo];"));
    dataCanone->Refresh();
    if (const dao::RecordsetPtr& rs = dataCanone->Recordset()) data::SetMaxLength_DbGrid(*dbgCanone, *rs);
}

// Does for the bands what Canone_Refresh does for the fees, with the same need for a current
// IdFornitore.
void frmHydFornitore::Fascia_Refresh() {
    dataFascia->setDatabaseName(data::DatabaseForm().NameDb());
    dataFascia->setTag(QStringLiteral("Hyd_Fascia"));
    dataFascia->setRecordSource(QStringLiteral("SELECT * FROM [Hyd_Fascia] WHERE [Id Fornitore] ") + Filter(IdFornitore) +
                                QStringLiteral(" ORDER BY [Progressivo];"));
    dataFascia->Refresh();
    if (const dao::RecordsetPtr& rs = dataFascia->Recordset()) data::SetMaxLength_DbGrid(*dbgFascia, *rs);
}

// Disabling a grid also switches off its row check, since both DataCheckError_Fascia and
// DataCheckError_Canone skip a grid that is not enabled.
void frmHydFornitore::EnableTariff(bool enabled) {
    dbgFascia->setEnabled(enabled);
    dbgCanone->setEnabled(enabled);
}

// On a new record the combo is unlocked for the choice of a supplier, and the grids are queried on
// the key it now holds, so that they do not go on showing the previous supplier's rows. They stay
// disabled until DataRepositionAfter shows a stored record, because a fee or band needs a supplier
// already saved.
void frmHydFornitore::DataAddNewAfter() {
    dbcmbFornitore->setLocked(false);
    IdFornitore = dbcmbFornitore->BoundText();
    Canone_Refresh();
    Fascia_Refresh();
    dbcmbFornitore->setFocus();
    EnableTariff(false);
}

// The supplier of a stored record cannot change: its tariff, its meters and
// the steps after a save all hang on that key.
void frmHydFornitore::DataRepositionAfter() {
    Testata_Refresh({dbcmbFornitore->Text()});
    IdFornitore = dbcmbFornitore->BoundText();
    // DataDeleteBefore works from this copy, which DataAddNewAfter does not touch.
    IdFornitoreDelete = IdFornitore;
    dbcmbFornitore->setLocked(true);
    Canone_Refresh();
    Fascia_Refresh();
    EnableTariff(true);
}

// Returns true when the save must stop. The record's own fields are checked first and then the
// typed row of each grid; as the grid checks do nothing once the flag is set, the first failure
// keeps the focus.
bool frmHydFornitore::DataCheckError() {
    data::flagFieldError = false;
    data::FieldRequired(dbcmbFornitore, this);
    data::FieldMatchedWithList(dbcmbFornitore, this);
    // The search for a duplicate needs a usable key, so it waits until the combo is filled and
    // matches its list.
    if (!data::flagFieldError)
        UniqueKey(QStringLiteral("[Id Fornitore] ") + Long(dbcmbFornitore->BoundText()), dbcmbFornitore,
                  QStringLiteral("Il FORNITORE   -> ") + dbcmbFornitore->Text() + QStringLiteral(" <-   è già presente"),
                  QStringLiteral("Hyd_Fornitore"));
    DataCheckError_Fascia();
    DataCheckError_Canone();
    return data::flagFieldError;
}

// Returns true when the typed row must not be written. With nothing typed, a disabled grid or a
// failure already flagged, it hands back the flag as it stands, so an earlier failure is neither
// lost nor replaced by another.
bool frmHydFornitore::DataCheckError_Fascia() {
    if (!dbgFascia->DataChanged() || !dbgFascia->isEnabled() || data::flagFieldError) return data::flagFieldError;
    data::FieldRequired(dbgFascia->Columns(FFascia), this);
    data::FieldRequired(dbgFascia->Columns(FCosto), this);
    data::FieldNumeric(dbgFascia->Columns(FCosto), this);
    // This call also changes the row: with the box ticked, a coefficient of 2 is emptied; with it
    // clear, a minimum commitment of 80 is.
    CommitmentRule(this, *dbgFascia, {FRichiesta, FImpegno, FCoefficiente});
    if (data::flagFieldError) ShowFailure(*SSTab, kTabFasce, *dbgFascia);
    return data::flagFieldError;
}

// Works as the band check does, without the commitment rule. When the bands have failed just
// before, the flag stops it here, so their tab stays in front.
bool frmHydFornitore::DataCheckError_Canone() {
    if (!dbgCanone->DataChanged() || !dbgCanone->isEnabled() || data::flagFieldError) return data::flagFieldError;
    data::FieldRequired(dbgCanone->Columns(CCanone), this);
    data::FieldRequired(dbgCanone->Columns(CCosto), this);
    data::FieldNumeric(dbgCanone->Columns(CCosto), this);
    if (data::flagFieldError) ShowFailure(*SSTab, kTabCanoni, *dbgCanone);
    return data::flagFieldError;
}

// Lets a fee or band be written only when its supplier has a row in Hyd_Fornitore; true means
// refused. A failure already flagged refuses the row without a further message, and a blank key
// skips the lookup and goes straight to the message.
bool frmHydFornitore::DataCheckError_ExistFornitore() {
    if (data::flagFieldError) return true;
    if (!IdFornitore.trimmed().isEmpty() &&
        !data::GetValueField(QStringLiteral("Hyd_Fornitore"), QStringLiteral("Id Fornitore"),
                             QStringLiteral("[Id Fornitore] ") + Long(IdFornitore), QString())
             .isEmpty())
        return false;
    dialogs::MsgBox(QStringLiteral("ATTENZIONE!\r\nPrima di inserire gli altri canoni e fasce è indispensabile salvare i "
                                   "dati del fornitore"),
                    dialogs::Buttons::Ok, dialogs::Icon::Critical);
    return true;
}

// A fee or band typed for a stored supplier is written with its record, before
// it: the save reads the records again (and copies the defaults into a supplier
// without bands), which dropped the row from the grid unwritten.
void frmHydFornitore::DataUpdateBefore(int& Action, bool& Save) {
    RegistryForm::DataUpdateBefore(Action, Save);
    // Kept for DataUpdateAfter. On a new record IdFornitore was read when the record was started,
    // before the user chose the supplier, so it cannot stand in for this key.
    savedId_ = dbcmbFornitore->BoundText();
    // A new supplier's grids are disabled and hold no typed rows to write.
    if (Data()->EditMode() == dao::dbEditAdd) return;
    for (forms::DbGrid* grid : {dbgCanone, dbgFascia}) {
        // A grid is passed over when nothing was typed or when its row was written. Otherwise the
        // supplier's save is cancelled too, and a refused fee keeps the bands from being tried.
        if (!grid->DataChanged() || grid->Update()) continue;
        Action = forms::vbDataActionCancel;
        Save = false;
        return;
    }
}

// The steps after a save act on the supplier just saved, whatever record the
// engine moves to afterwards.
void frmHydFornitore::DataUpdateAfter() {
    if (const dao::RecordsetPtr& rs = Data()->Recordset()) data::PrimaryKey_Refresh(*rs);
    const QString id = savedId_.isEmpty() ? IdFornitore : savedId_;
    // Each step runs only if the one before it succeeded: the link, the default rows, then what is
    // still pending in the grids. Whichever fails, the outcome is a single call of
    // DataUpdateFailed.
    bool kept = DataUpdateAfter_Fornitore(id) && DataUpdateAfter_CanoniFasce(id);
    for (forms::DbGrid* grid : {dbgCanone, dbgFascia})
        if (kept && grid->DataChanged()) kept = grid->Update();
    if (!kept) DataUpdateFailed();
}

// Stamps the link between condominium and supplier with the user and the time, and creates it when
// the update finds no row. Saving the same pair again therefore updates its row instead of adding
// another.
bool frmHydFornitore::DataUpdateAfter_Fornitore(const QString& id) {
    bool failed = false;
    // An error inside the steps arrives at this handler, which sets `failed`; that is how it
    // becomes the method's return value.
    const data::Trap trap{QStringLiteral("DataUpdateAfter_Fornitore"), data::kDisplayDialog,
                          [&](const data::ErrInfo&) { failed = true; }};
    data::RunSteps(trap, {[&] {
                       const std::vector<dao::Variant> pair{data::KeyParameter(IdCondominio()), data::KeyParameter(id)};
                       const dao::Variant user(data::DatabaseForm().Utente);
                       const dao::Variant now(QDateTime::currentDateTime());
                       dao::Database& db = data::MainDatabase();
                       // Values are bound in the order of the question marks: user and time lead
                       // in the update, while in the insert they follow the two keys.
                       // dbFailOnError makes a failed statement raise an error for the trap.
                       const int stamped = db.Execute(
                           QStringLiteral("UPDATE [Ana_Fornitore/Condominio] SET [SysUtente] = ?, [SysDataOra] = ?"
                                          " WHERE [Id Condominio] = ? AND [Id Fornitore] = ?;"),
                           {user, now, pair[0], pair[1]}, dao::dbFailOnError);
                       if (stamped == 0)
                           db.Execute(QStringLiteral("INSERT INTO [Ana_Fornitore/Condominio] ([Id Condominio], "
                                                     "[Id Fornitore], [SysUtente], [SysDataOra]) VALUES (?, ?, ?, ?);"),
                                      {pair[0], pair[1], user, now}, dao::dbFailOnError);
                   }});
    return !failed;
}

// Fees and bands are decided apart: a supplier without fees gets the default
// fees, one without bands the default bands. No row is pending in either grid
// here: DataUpdateBefore wrote both, and a new supplier's grids take no typing.
bool frmHydFornitore::DataUpdateAfter_CanoniFasce(const QString& id) {
    // Without a key there is no supplier to copy defaults for; this counts as success, so the save
    // is not reported as failed.
    if (id.trimmed().isEmpty()) return true;
    bool failed = false;
    const data::Trap trap{QStringLiteral("DataUpdateAfter_CanoniFasce"), data::kDisplayDialog,
                          [&](const data::ErrInfo&) { failed = true; }};
    const QString criteria = QStringLiteral("[Id Fornitore] ") + Long(id);
    // Each `return` leaves only its own step, so the bands are looked at even when fees exist.
    // With 3 fees and no bands, the first step ends at its count and the second copies the default
    // bands.
    data::RunSteps(trap, {[&] {
                              if (data::GetValueCount(QStringLiteral("Hyd_Canone"), QStringLiteral("Id Fornitore"), criteria) > 0)
                                  return;
                              CopiaCanoniPredefiniti(id);
                              // Reads the fees again, so that the copied rows appear in the grid.
                              dataCanone->Refresh();
                          },
                          [&] {
                              if (data::GetValueCount(QStringLiteral("Hyd_Fascia"), QStringLiteral("Id Fornitore"), criteria) > 0)
                                  return;
                              CopiaFascePredefinite(id);
                              dataFascia->Refresh();
                          }});
    return !failed;
}

// Carries out the deletion itself, because it spans several tables, and sets Action to 0 whatever
// the answer, so that the engine deletes nothing on its own. DataDeleteDone is set only after a
// Yes and a successful removal; the combo's list is then read again, as the supplier may no longer
// belong in it.
void frmHydFornitore::DataDeleteBefore(int& Action) {
    const dialogs::Answer answer = dialogs::MsgBox(
        QStringLiteral("ATTENZIONE!\r\n\r\nL'eliminazione del fornitore dell'acqua, comporta la\r\nperdita di tutti i dati "
                       "collegati ad esso, relativi al\r\ncondominio corrente.\r\n\r\nVuoi ELIMINARE IL FORNITORE in "
                       "questo condominio?"),
        dialogs::Buttons::YesNo, dialogs::Icon::Question, settings::kProgramTitle, 1);
    if (answer == dialogs::Answer::Yes && DeleteFromCondominium(IdFornitoreDelete)) {
        DataDeleteDone = true;
        data::SetDataDbComboRefresh(*dataFornitore, *dbcmbFornitore, false);
    }
    // The rows went (or stayed) here: the engine only reads the records again.
    Action = 0;
    DataDeleteRefresh = true;
}

// The supplier leaves the condominium with this condominium's meters of it,
// in one transaction: the registry's removal (the link, and the supplier when
// no other condominium uses it, whose cascade takes its water record and
// tariff) and the meters, all or nothing.
bool frmHydFornitore::DeleteFromCondominium(const QString& id) {
    const QString procedura = QStringLiteral("DataDeleteBefore_Fornitore");
    return data::RunUnit({procedura, [&] {
        // The registry's removal goes first; if it fails, the meters are not touched and the unit
        // ends as failed.
        bool done = registry::suppliers::DataDeleteBefore_Fornitore(id) != registry::suppliers::Removal::Failed;
        if (!done) return false;
        const data::Trap trap{procedura, data::kDisplayDialog, [&](const data::ErrInfo&) { done = false; }};
        // The unit succeeds only if the steps reached their end and the trap saw no error. `done`
        // stands to the right of &&, so it is read after RunSteps and holds what the handler set.
        return data::RunSteps(trap, {[&] {
                   // Both keys are in the condition, so meters of the same supplier in other
                   // condominiums stay.
                   data::MainDatabase().Execute(
                       QStringLiteral("DELETE [Hyd_Misuratore generale].* FROM [Hyd_Misuratore generale]"
                                      " WHERE [Hyd_Misuratore generale].[Id Condominio] = ?"
                                      " AND [Hyd_Misuratore generale].[Id Fornitore] = ?;"),
                       {data::KeyParameter(IdCondominio()), data::KeyParameter(id)}, dao::dbFailOnError);
               }}) == data::StepsEnd::Completed &&
               done;
    }}).Written();
}

// Suppliers may have been changed in another window, such as the one cmdApriFornitore_Click opens,
// so the combo's list and both grids are refreshed on return.
void frmHydFornitore::Form_Activate() {
    RegistryForm::Form_Activate();
    data::SetDataDbComboRefresh(*dataFornitore, *dbcmbFornitore, false);
    data::RefreshRows(*this, *dataCanone);
    data::RefreshRows(*this, *dataFascia);
}

// Rows typed in either grid are a change of the supplier's record.
void frmHydFornitore::OnValidate(int& Action, bool& Save) {
    // Save is only ever raised here, and before the base class sees it. Otherwise a row typed
    // while the supplier's own fields are unchanged would not count as something to save.
    if (!Save) Save = dbgCanone->DataChanged() || dbgFascia->DataChanged();
    RegistryForm::OnValidate(Action, Save);
}

void frmHydFornitore::cmdApriFornitore_Click() {
    data::Presets presets;
    // The supplier window is given a record to find only when the combo has a key and its text
    // matches the list: key 12 gives [Id Fornitore]=12. An empty or unmatched combo opens it
    // without a preset, which also keeps an incomplete criterion from being built.
    if (!dbcmbFornitore->BoundText().isEmpty() && dbcmbFornitore->MatchedWithList())
        presets.append({data::kDataFindFirstCriteria, QStringLiteral("[Id Fornitore]=") + dbcmbFornitore->BoundText()});
    data::Windows().Open(QStringLiteral("frmAnaFornitore"), data::OpenKind::ShowDirect, presets);
}

}  // namespace water::setup
