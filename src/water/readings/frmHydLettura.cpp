/*
 * Keeps one reading on screen together with the lists and grids that hang on it. The record hooks
 * copy the record's key into IdLettura_, and the log's query, the lock on the meter and the delete
 * work from that copy, so it is set before they run. The meter chosen decides which staircases are
 * listed, and the staircase shown decides which register values the grid holds, so a change runs
 * from meter to staircase to grid. A new reading has no stored rows to show, so its tabs stay
 * disabled until DataRepositionAfter enables them.
 */
#include "water/readings/frmHydLettura.h"

#include "data/Criteria.h"
#include "data/PrimaryKey.h"
#include "data/ValueQueries.h"
#include "data/frmDatabase.h"
#include "data/ui/DbComboLookups.h"
#include "data/ui/FieldChecks.h"
#include "data/ui/FieldError.h"
#include "data/ui/GridCosmetics.h"
#include "data/ui/KeyFilters.h"
#include "data/ui/RecordCommands.h"
#include "data/ui/WindowRegistry.h"
#include "platform/dao/Constants.h"
#include "platform/dao/Recordset.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbCombo.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/GridColumn.h"
#include "platform/forms/NumberFormat.h"
#include "platform/forms/TextBox.h"
#include "platform/settings/Program.h"
#include "registry/FieldBehaviour.h"
#include "registry/FieldRows.h"
#include "registry/state/CurrentIds.h"
#include "water/readings/FattureDiRiferimento.h"
#include "water/readings/MisuratoriGenerali.h"
#include "water/readings/core/Letture.h"
#include "water/setup/LookupRow.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace water::readings {

namespace {

// Also the description a new reading starts with, so a change here reaches stored data as well as
// captions.
const QString kTitolo = QStringLiteral("Lettura");
// Must match the alias in the query of Scala_Refresh, because the staircase list shows the field
// of this name.
const QString kDescrizione = QStringLiteral("Descrizione");

// Read again at each call, so a query is built for the condominium current at that moment.
QString IdCondominio() { return registry::frmAnaCondominio().IdCondominio; }

// The click is left unconnected here; the constructor wires the openers once the widgets their
// handlers read exist.
QPushButton* NewOpener(QWidget* parent, const QString& name, const QString& tip) {
    auto* button = new QPushButton(QStringLiteral("..."), parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setFixedWidth(24);
    QFont bold = button->font();
    bold.setBold(true);
    button->setFont(bold);
    return button;
}

}  // namespace

// The three lists are made before the body because the meter row and the pages built there bind to
// them. The signals are connected at the end, when the widgets they name have been created.
frmHydLettura::frmHydLettura(QWidget* parent)
    : RegistryForm(QStringLiteral("Hyd_Lettura"), kTitolo, {8400, 4875}, QStringLiteral("txtSysDataOra"), parent),
      dataMisuratoreGenerale(NewList(this, QStringLiteral("dataMisuratoreGenerale"), QStringLiteral("Misuratore generale"))),
      dataScala(NewList(this, QStringLiteral("dataScala"), QStringLiteral("Scala"))),
      dataOperazione(NewList(this, QStringLiteral("dataOperazione"), QStringLiteral("Operazioni"))) {
    Testata()->setToolTip(kTitolo);
    Data()->setCaption(kTitolo);
    // The readings are kept to the condominium's meters through a join; a save writes the reading alone.
    Data()->setUpdateTable(QStringLiteral("Hyd_Lettura"));
    // These two only fill drop-down lists. The log's list is kept from edits by its grid instead,
    // in BuildOperazioni.
    dataMisuratoreGenerale->setReadOnly(true);
    dataScala->setReadOnly(true);
    for (forms::DataControl* list : {dataMisuratoreGenerale, dataScala, dataOperazione}) RegisterDataControl(list);

    registry::FieldRows rows(*Body(), *Data());
    // Hidden but needed: IdLettura_ is taken from its text whenever the record changes.
    txtIdLettura = rows.HiddenId(QStringLiteral("txtIdLettura"), QStringLiteral("Id Lettura"));
    const setup::LookupRow meter = MisuratoreGeneraleRow(*Body(), *dataMisuratoreGenerale, *Data());
    dbcmbMisuratoreGenerale = meter.combo;
    cmdApriMisuratoreGenerale = meter.button;
    rows.Add(QStringLiteral("Misuratore:"), meter.row, true);
    txtLettura = rows.Text(QStringLiteral("txtLettura"), QStringLiteral("Descrizione:"), QStringLiteral("Lettura"));
    txtData = rows.Text(QStringLiteral("txtData"), QStringLiteral("Data:"), QStringLiteral("Data"), {}, true);
    txtCostoDelServizio = rows.Text(QStringLiteral("txtCostoDelServizio"), QStringLiteral("Costo del servizio:"),
                                    QStringLiteral("Costo del servizio"), {}, true);
    txtNota = rows.Text(QStringLiteral("txtNota"), QStringLiteral("Nota:"), QStringLiteral("Nota"));

    // Comes before its pages, which take it as their parent.
    SSTabLettura = new QTabWidget(Body());
    SSTabLettura->setObjectName(QStringLiteral("SSTabLettura"));
    SSTabLettura->addTab(BuildConsumo(), QStringLiteral("Consumi per scala"));
    Fatture = new FattureDiRiferimento(*this, SSTabLettura);
    SSTabLettura->addTab(Fatture, QStringLiteral("Fatture di riferimento"));
    SSTabLettura->addTab(BuildOperazioni(), QStringLiteral("Riepilogo operazioni"));
    rows.AddWide(SSTabLettura);

    for (forms::TextBox* box : {txtLettura, txtData}) registry::SetKeyFilter(*box, registry::KeyFilter::RestoreOnly);
    connect(txtCostoDelServizio, &forms::TextBox::KeyPress, this, [](int& KeyAscii) {
        data::FieldErrorRestore();
        data::KeyPressDecimal(KeyAscii);
    });
    // Qt emits activated for a choice made by the user and not for text set by code, so the
    // setText calls in the refreshes do not come back through these handlers.
    connect(dbcmbMisuratoreGenerale, &QComboBox::activated, this,
            [this] { SelectMisuratoreGenerale(dbcmbMisuratoreGenerale->Text()); });
    connect(dbcmbScala, &QComboBox::activated, this, [this] { SelectScala(dbcmbScala->Text()); });
    connect(cmdApriMisuratoreGenerale, &QPushButton::clicked, this, [this] { cmdApriMisuratoreGenerale_Click(); });
    connect(cmdApriPalazzina, &QPushButton::clicked, this, [this] { cmdApriPalazzina_Click(); });
    connect(cmdApriMisuratore, &QPushButton::clicked, this, [this] { cmdApriMisuratore_Click(); });
    // A value typed or an invoice linked, written or still pending, ties the
    // reading to its meter at once, whichever way the row came.
    for (forms::DbGrid* grid : {dbgConsumo, Fatture->dbgFatturaRiferimento}) {
        // Change catches a row still being typed; the other three catch a row written, deleted or
        // given up. The lock can therefore open again as well as close.
        connect(grid, &forms::DbGrid::Change, this, [this] { MisuratoreGenerale_Lock(); });
        connect(grid, &forms::DbGrid::AfterUpdate, this, [this] { MisuratoreGenerale_Lock(); });
        connect(grid, &forms::DbGrid::AfterDelete, this, [this] { MisuratoreGenerale_Lock(); });
        connect(grid, &forms::DbGrid::EditDropped, this, [this] { MisuratoreGenerale_Lock(); });
    }
}

// The meter of a reading changes only while the reading has no register value
// and no invoice, stored or being typed: otherwise its rows would stay on one
// meter and the reading go to another.
void frmHydLettura::MisuratoreGenerale_Lock() {
    // Rows being typed are tested first because the tables do not hold them yet, and a hit here
    // also spares the two counts below.
    bool rows = dbgConsumo->DataChanged() || Fatture->dbgFatturaRiferimento->DataChanged();
    // Without a key there are no stored rows to count, and the criteria would end at the equals
    // sign.
    if (!rows && !IdLettura_.isEmpty()) {
        const QString criteria = QStringLiteral("[Id Lettura]=") + IdLettura_;
        // Either table is enough to lock the meter: with 0 register values and 1 invoice the first
        // test is false, the second true, and the list is disabled.
        rows = data::GetValueCount(QStringLiteral("Hyd_Consumo"), QStringLiteral("Id Lettura"), criteria) != 0 ||
               data::GetValueCount(QStringLiteral("Hyd_Fattura"), QStringLiteral("Id Lettura"), criteria) != 0;
    }
    dbcmbMisuratoreGenerale->setEnabled(!rows);
}

// Needs dataScala and SSTabLettura to exist already. The opener beside the grid is not put in the
// layout, since MoveButton places it by hand.
QWidget* frmHydLettura::BuildConsumo() {
    auto* page = new QWidget(SSTabLettura);
    page->setObjectName(QStringLiteral("tabConsumo"));
    auto* row = new QWidget(page);
    dbcmbScala = new forms::DbCombo(row);
    dbcmbScala->setObjectName(QStringLiteral("dbcmbScala"));
    dbcmbScala->setToolTip(QStringLiteral("Elenco delle palazzine e delle scali"));
    dbcmbScala->setListField(kDescrizione);
    dbcmbScala->setBoundColumn(QStringLiteral("Id Scala"));
    dbcmbScala->setRowSource(dataScala);
    cmdApriPalazzina = NewOpener(row, QStringLiteral("cmdApriPalazzina"), QStringLiteral("Apri: PALAZZINA/SCALA"));
    cmdApriPalazzina->setFixedHeight(dbcmbScala->sizeHint().height());
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(new QLabel(QStringLiteral("Palazzina/Scala:"), row));
    line->addWidget(dbcmbScala, 1);
    line->addWidget(cmdApriPalazzina);

    auto* panel = new QWidget(page);
    dbgConsumo = new forms::DbGrid(panel);
    dbgConsumo->setObjectName(QStringLiteral("dbgConsumo"));
    cmdApriMisuratore = NewOpener(panel, QStringLiteral("cmdApriMisuratore"), QStringLiteral("Apri: MISURATORE"));
    auto* grid = new QHBoxLayout(panel);
    // The 30 pixels kept free on the right are where the 24 pixel wide opener sits.
    grid->setContentsMargins(0, 0, 30, 0);
    grid->addWidget(dbgConsumo);
    // Runs once dbgConsumo exists and before the signals below are connected.
    Consumo_Initialize();

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(row);
    layout->addWidget(panel, 1);
    // The opener stands beside the grid's current row, so it has to follow a change of row, a
    // scroll and a resize.
    connect(dbgConsumo, &forms::DbGrid::RowColChange, this, [this](int, int) { MoveButton(); });
    connect(dbgConsumo, &forms::DbGrid::Scrolled, this, [this] { MoveButton(); });
    registry::OnEvent(*dbgConsumo, QEvent::Resize, [this] { MoveButton(); });
    return page;
}

// The log is only read here: the apportionment writes it.
QWidget* frmHydLettura::BuildOperazioni() {
    auto* page = new QWidget(SSTabLettura);
    page->setObjectName(QStringLiteral("tabOperazioni"));
    dbgOperazioni = new forms::DbGrid(page);
    dbgOperazioni->setObjectName(QStringLiteral("dbgOperazioni"));
    dbgOperazioni->setToolTip(QStringLiteral("Operazioni eseguite"));
    for (const char* field : {"Id Lettura", "Progressivo", "Operazione", "Data"})
        dbgOperazioni->AddColumn(QString::fromUtf8(field), QString::fromUtf8(field))->setLocked(true);
    // The numbers follow the order of the field list above: 0 and 1 are the key and Progressivo,
    // loaded but hidden, 2 is the operation and 3 its date. Reordering that list means changing
    // these numbers too.
    dbgOperazioni->Columns(0)->setVisible(false);
    dbgOperazioni->Columns(1)->setVisible(false);
    dbgOperazioni->Columns(2)->setWidth(320);
    dbgOperazioni->Columns(3)->setWidth(130);
    dbgOperazioni->setAllowAddNew(false);
    dbgOperazioni->setAllowUpdate(false);
    dbgOperazioni->setAllowDelete(false);
    dbgOperazioni->setDataSource(dataOperazione);
    data::DbGrid_Initialize(*dbgOperazioni);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(dbgOperazioni);
    return page;
}

// Filter supplies the operator along with the value, which is why the text before it stops at the
// field name. The ascending date order matters to DataSourceInitialize, which moves to the last
// record to open on the latest reading.
QString frmHydLettura::DataRecordSource() const {
    return QStringLiteral("SELECT Hyd_Lettura.* FROM [Hyd_Misuratore generale] INNER JOIN Hyd_Lettura"
                          " ON [Hyd_Misuratore generale].[Id Misuratore generale] = Hyd_Lettura.[Id Misuratore generale]"
                          " WHERE [Hyd_Misuratore generale].[Id Condominio] ") +
           Filter(IdCondominio()) + QStringLiteral(" ORDER BY Hyd_Lettura.[Data];");
}

// The lists get their database and the meters are read before the base class loads the readings,
// so a record finds its lists ready when it is shown.
void frmHydLettura::DataSourceInitialize() {
    const QString consumo = QStringLiteral("Hyd_Consumo");
    data::SetMaxLength_DbGrid(*dbgConsumo, {{ColLetturaAttuale, consumo, QStringLiteral("Lettura attuale")},
                                            {ColNota, consumo, QStringLiteral("Nota")}});
    Fatture->SetMaxLength();
    const QString database = data::DatabaseForm().NameDb();
    MisuratoriGenerali_Initialize(*dataMisuratoreGenerale, *dbcmbMisuratoreGenerale, database, Filter(IdCondominio()));
    dataOperazione->setDatabaseName(database);
    dataScala->setDatabaseName(database);
    dataScala->setTag(QStringLiteral("Ana_Scala"));
    // Returns without a query when no meter is shown yet; DataRepositionAfter calls it again for
    // the record on screen.
    Scala_Refresh();
    RegistryForm::DataSourceInitialize();
    data::DataMoveLast(*this);
}

// The staircases the chosen meter serves; the one shown stays when the
// meter serves it too, otherwise the first is shown.
void frmHydLettura::Scala_Refresh() {
    const QString meter = dbcmbMisuratoreGenerale->BoundText();
    // With no meter there is no key to filter on, so the list stays as it was.
    if (meter.trimmed().isEmpty()) return;
    // Kept before the list is refilled, to look for the same staircase among the new ones.
    const QString shown = dbcmbScala->Text();
    data::SetDataDbComboSql(
        *dataScala, *dbcmbScala,
        QStringLiteral("SELECT Ana_Scala.[Id Scala], [Palazzina] & ' - ' & [Scala] AS Descrizione"
                       " FROM (Ana_Palazzina INNER JOIN Ana_Scala ON Ana_Palazzina.[Id Palazzina] = Ana_Scala.[Id Palazzina])"
                       " INNER JOIN [Hyd_Misuratore generale/Scala] ON Ana_Scala.[Id Scala] = "
                       "[Hyd_Misuratore generale/Scala].[Id Scala]"
                       " WHERE Ana_Palazzina.[Id Condominio] ") +
            Filter(IdCondominio()) + QStringLiteral(" AND [Hyd_Misuratore generale/Scala].[Id Misuratore generale] ") +
            Filter(meter) + QStringLiteral(" ORDER BY Ana_Palazzina.[Codice palazzina], Ana_Scala.[Codice scala];"));
    // A meter that serves no staircase gets a blank text, so that a staircase of the meter before
    // it does not stay on show.
    if (dbcmbScala->count() == 0) {
        dbcmbScala->setText(QString());
        return;
    }
    // The match is on the whole text, ignoring case. With "A - 1" and "A - 2" listed, a shown "A -
    // 2" gives 1 and stays, while "B - 1" gives -1 and falls back to row 0. The grid is not
    // reloaded here; that is left to the caller.
    const int kept = dbcmbScala->findText(shown, Qt::MatchFixedString);
    dbcmbScala->setText(dbcmbScala->itemText(kept >= 0 ? kept : 0));
}

// The key is part of the query's text, so the source is set anew for each reading. Form_Activate
// can do with a plain Refresh, as the source it finds already carries the key. The order comes
// from Progressivo, which the grid hides.
void frmHydLettura::Operazione_Refresh() {
    dataOperazione->setRecordSource(
        QStringLiteral("SELECT [Hyd_Lettura/Operazione].* FROM [Hyd_Lettura/Operazione] WHERE [Id Lettura] ") +
        Filter(IdLettura_) + QStringLiteral(" ORDER BY [Progressivo];"));
    dataOperazione->Refresh();
}

// Covers the controls that work with a stored reading. The meter list is left out on purpose:
// MisuratoreGenerale_Lock and DataAddNewAfter decide on it by other rules.
void frmHydLettura::EnableSavedReading(bool enabled) {
    for (QWidget* control : std::initializer_list<QWidget*>{cmdApriMisuratoreGenerale, dbcmbScala, cmdApriPalazzina,
                                                            cmdApriMisuratore, dbgConsumo})
        control->setEnabled(enabled);
    Fatture->EnableSavedReading(enabled);
}

// The choice is taken here, while the earlier record is still on screen, and DataAddNewAfter puts
// it into the new one.
bool frmHydLettura::DataAddNewBefore() {
    misuratoreNuovo_ = dbcmbMisuratoreGenerale->CurrentChoice();
    return true;
}

void frmHydLettura::DataAddNewAfter() {
    // Replaces the key of the reading left behind before the tabs are refreshed; otherwise the log
    // would still be filtered on that reading.
    IdLettura_ = txtIdLettura->Text();
    Scala_Refresh();
    Consumo_Refresh();
    Fatture->FatturaRiferimento_Refresh();
    Operazione_Refresh();
    // With no meter carried over, the first in the list is taken. If the list is empty the field
    // stays blank and the required check in DataCheckError stops the save.
    if (!misuratoreNuovo_.text.isEmpty()) dbcmbMisuratoreGenerale->setChoice(misuratoreNuovo_);
    else if (dbcmbMisuratoreGenerale->count() > 0) dbcmbMisuratoreGenerale->setText(dbcmbMisuratoreGenerale->itemText(0));
    // Starting values for the fields, with 0 as a cost that already passes the numeric check. A
    // meter that has a reading for today still fails the unique check until the date is changed.
    txtLettura->setText(kTitolo);
    txtData->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    txtCostoDelServizio->setText(QStringLiteral("0"));
    // The reading shown before may have left the list locked. A new one has no rows, so it is
    // opened without the counts of MisuratoreGenerale_Lock.
    dbcmbMisuratoreGenerale->setEnabled(true);
    EnableSavedReading(false);
    txtLettura->setFocus();
}

void frmHydLettura::DataRepositionAfter() {
    // Comes first, because the log's query and the lock below read this copy of the key.
    IdLettura_ = txtIdLettura->Text();
    Testata_Refresh({txtLettura->Text(), forms::FormatText(txtData->Text(), QStringLiteral("d mmm yyyy"))});
    Scala_Refresh();
    Consumo_Refresh();
    Fatture->FatturaRiferimento_Refresh();
    Operazione_Refresh();
    EnableSavedReading(true);
    // Runs after both grids are refreshed, since it asks them for pending edits, and after the key
    // is set, since it counts the stored rows by it.
    MisuratoreGenerale_Lock();
    // These patterns are for the platform's own formatter, where mm is the month. The QDate
    // pattern in DataAddNewAfter has to say MM, because Qt keeps mm for minutes.
    data::FormatBoundControl(*txtData, QStringLiteral("dd/mm/yyyy"));
    data::FormatBoundControl(*txtCostoDelServizio, QStringLiteral("#,##0.00"));
}

// The checks in their order; the pending rows of the grids are checked by the
// engine right after these, and a failing row refuses the save too.
bool frmHydLettura::DataCheckError() {
    // The flag is shared with the checks called below, so what an earlier run left in it is
    // cleared first. It is also the result: true refuses the save.
    data::flagFieldError = false;
    data::FieldRequired(dbcmbMisuratoreGenerale, this);
    data::FieldMatchedWithList(dbcmbMisuratoreGenerale, this);
    data::FieldRequired(txtData, this);
    data::FieldDate(txtData, this);
    // Runs only when meter and date have passed, as the criteria are built from both. One meter
    // cannot have two readings on the same day, but two meters can each have one: meters 7 and 8
    // may share a date, meter 7 may not use it twice.
    if (!data::flagFieldError && !dbcmbMisuratoreGenerale->Text().isEmpty())
        UniqueKey(QStringLiteral("[Id Misuratore generale] ") +
                      data::GetCriteriaEqual(dao::Variant(dbcmbMisuratoreGenerale->BoundText()), dao::dbLong) +
                      QStringLiteral(" AND [Data] ") + data::GetCriteriaEqual(dao::Variant(txtData->Text()), dao::dbDate),
                  txtData, QStringLiteral("Una lettura per questa data  -> ") + txtData->Text() +
                               QStringLiteral(" <-  è già presente"));
    data::FieldRequired(txtCostoDelServizio, this);
    data::FieldNumeric(txtCostoDelServizio, this);
    return data::flagFieldError;
}

void frmHydLettura::DataUpdateAfter() {
    if (const dao::RecordsetPtr& rs = Data()->Recordset()) data::PrimaryKey_Refresh(*rs);
}

// After the engine's own question: a reading that invoices refer to asks
// again, then the invoices are unlinked and the reading deleted in one
// transaction (its register values and log go with it); the engine only
// reads the readings again.
void frmHydLettura::DataDeleteBefore(int& Action) {
    // Cleared before the question, so the engine deletes nothing itself whatever the answer. After
    // a No the method just returns; otherwise EliminaLettura does the work.
    Action = 0;
    const QString criteria = QStringLiteral("[Id Lettura]=") + IdLettura_;
    // With no linked invoice the count is 0 and the question is skipped.
    if (data::GetValueCount(QStringLiteral("Hyd_Fattura"), QStringLiteral("Id Lettura"), criteria) != 0 &&
        dialogs::MsgBox(QStringLiteral("ATTENZIONE!\r\nLa lettura corrente è collegata ad una o più fatture\r\n\r\n"
                                       "Vuoi continuare l'eliminazione?"),
                        dialogs::Buttons::YesNo, dialogs::Icon::Question, settings::kProgramTitle) != dialogs::Answer::Yes)
        return;
    DataDeleteDone = EliminaLettura(IdLettura_);
    DataDeleteRefresh = true;
}

// Meters, staircases, invoices and the log can be changed from other windows while this one is in
// the background, so they are read again on return.
void frmHydLettura::Form_Activate() {
    RegistryForm::Form_Activate();
    data::SetDataDbComboRefresh(*dataMisuratoreGenerale, *dbcmbMisuratoreGenerale, false);
    data::SetDataDbComboRefresh(*dataScala, *dbcmbScala, false);
    Consumo_Refresh();
    Fatture->FatturaRiferimento_Refresh();
    dataOperazione->Refresh();
}

void frmHydLettura::SelectMisuratoreGenerale(const QString& descrizione) {
    data::FieldErrorRestore();
    dbcmbMisuratoreGenerale->setText(descrizione);
    // The choice is compared with the meter saved in the table and not with what the screen showed
    // before. A new reading has none saved, so the comparison is with an empty text.
    const QString stored =
        IdLettura_.isEmpty() ? QString()
                             : data::GetValueField(QStringLiteral("Hyd_Lettura"), QStringLiteral("Id Misuratore generale"),
                                                   QStringLiteral("[Id Lettura]=") + IdLettura_, QString());
    if (dbcmbMisuratoreGenerale->BoundText() == stored || !dbcmbMisuratoreGenerale->MatchedWithList()) return;
    // The staircases are refilled first, because AfterScalaChange compares the text they leave in
    // the list with the staircase already loaded.
    Scala_Refresh();
    AfterScalaChange();
}

void frmHydLettura::SelectScala(const QString& descrizione) {
    // After a click the text is already there; a call from code needs it set before the grid is
    // loaded.
    dbcmbScala->setText(descrizione);
    AfterScalaChange();
}

// A staircase shown in the list is loaded into the grid; when a pending row
// fails its checks the grid keeps it and the list goes back to its staircase.
void frmHydLettura::AfterScalaChange() {
    // Equal texts mean the grid already holds this staircase. With "A - 1" loaded and "A - 2"
    // picked, Consumo_Refresh tries the load; if it returns false the list is set back to "A - 1",
    // and as code sets it, no new selection is signalled.
    if (dbcmbScala->Text() == scalaCaricata_) return;
    if (!Consumo_Refresh()) dbcmbScala->setText(scalaCaricata_);
}

void frmHydLettura::MoveButton() {
    data::DbGridButton_Move(*cmdApriMisuratore, *dbgConsumo);
    // Only the horizontal place is set here; the height found by the call above is kept. right()
    // is the last pixel inside the grid, so adding 2 leaves a gap of one: a grid 400 wide at 0
    // ends at 399 and the opener covers 401 to 424, within a margin that ends at 429.
    cmdApriMisuratore->move(dbgConsumo->geometry().right() + 2, cmdApriMisuratore->y());
}

void frmHydLettura::cmdApriMisuratoreGenerale_Click() {
    data::Presets presets;
    const QString meter = dbcmbMisuratoreGenerale->BoundText();
    // With no meter chosen no search is passed, and the window opens without a record to look for.
    if (!meter.isEmpty())
        presets.append({data::kDataFindFirstCriteria, QStringLiteral("[Id Misuratore generale]=") + meter});
    data::Windows().Open(QStringLiteral("frmHydMisuratoreGenerale"), data::OpenKind::ShowDirect, presets);
}

void frmHydLettura::cmdApriPalazzina_Click() {
    data::Presets presets{{QStringLiteral("IdPalazzina"), QStringLiteral("*")}};
    const QString scala = dbcmbScala->BoundText();
    // The list holds staircases but the window to open is searched by building, so the building is
    // looked up first: a staircase 12 belonging to building 4 gives "[Id Palazzina]=4". If none is
    // found, the search is left out.
    const QString palazzina =
        scala.isEmpty() ? QString()
                        : data::GetValueField(QStringLiteral("Ana_Scala"), QStringLiteral("Id Palazzina"),
                                              QStringLiteral("[Id Scala]=") + scala, QString());
    if (!palazzina.isEmpty()) presets.append({data::kDataFindFirstCriteria, QStringLiteral("[Id Palazzina]=") + palazzina});
    data::Windows().Open(QStringLiteral("frmAnaPalazzina"), data::OpenKind::ShowDirect, presets);
}

// The search uses the staircase shown in the list, not the grid's current row.
void frmHydLettura::cmdApriMisuratore_Click() {
    data::Presets presets;
    const QString scala = dbcmbScala->BoundText();
    if (!scala.isEmpty()) presets.append({data::kDataFindFirstCriteria, QStringLiteral("[Id Scala]=") + scala});
    data::Windows().Open(QStringLiteral("frmHydMisuratore"), data::OpenKind::ShowDirect, presets);
}

}  // namespace water::readings
