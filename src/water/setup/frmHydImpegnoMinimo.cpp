/*
 * Edits the minimum commitment of each unit of a staircase, for one combination of general meter,
 * staircase and band at a time. The combinations are the records of a join: three combos move
 * between them by searching, and hidden id boxes hold the keys from which the grid is loaded.
 * Repositioning fills the grid's array, then the header, then the combos. A typed row is checked
 * and saved through the pending row before the grid is read again. While code fills the combos,
 * flagDbComboRefresh is set so that the change is not taken for a choice.
 */
#include "water/setup/frmHydImpegnoMinimo.h"

#include "data/Conversions.h"
#include "data/Criteria.h"
#include "data/DefaultDatabase.h"
#include "data/KeyParameter.h"
#include "data/PrimaryKey.h"
#include "data/PrimoProprietario.h"
#include "data/Steps.h"
#include "data/TableCaption.h"
#include "data/ValueQueries.h"
#include "data/frmDatabase.h"
#include "data/ui/DataEvents.h"
#include "data/ui/DbComboLookups.h"
#include "data/ui/FieldChecks.h"
#include "data/ui/FieldError.h"
#include "data/ui/GridCosmetics.h"
#include "data/ui/KeyFilters.h"
#include "data/ui/MainForm.h"
#include "data/ui/PendingRow.h"
#include "data/ui/RecordCommands.h"
#include "data/ui/WindowRegistry.h"
#include "platform/dao/Constants.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/BoundControl.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbCombo.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/GridColumn.h"
#include "platform/forms/TextBox.h"
#include "registry/FieldRows.h"
#include "registry/GridRowButton.h"
#include "registry/state/CurrentIds.h"
#include "platform/forms/GridWidth.h"
#include "water/setup/LookupRow.h"

#include <QDateTime>
#include <QLabel>
#include <QHash>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>
#include <utility>

namespace water::setup {

// Stands in the note of a unit that has no stored commitment, where the amount shown is the band's
// own. The save compares the note with this text and stores an empty note in its place, so the
// marker itself does not reach the table.
const QString frmHydImpegnoMinimo::kImpegnoDiDefault = QStringLiteral("<-- Impegno di default (vedi scheda fornitore)");

namespace {

const QString kIdMisuratore = QStringLiteral("Id Misuratore generale");
const QString kIdScala = QStringLiteral("Id Scala");
const QString kIdFascia = QStringLiteral("Id Fascia");
const QString kIdUnita = QStringLiteral("Id Unità immobiliare");
// Names a field of two tables: the band's default in Hyd_Fascia and the unit's own value in
// Hyd_Impegno minimo.
const QString kImpegno = QStringLiteral("Impegno minimo");

// The result brings its own operator, so the SQL it is appended to ends with the field name and a
// space.
QString Long(const QString& id) { return data::GetCriteriaFilter(dao::Variant(id), dao::dbLong); }
QString Equal(const QString& id) { return data::GetCriteriaEqual(dao::Variant(id), dao::dbLong); }
// Read at each call rather than kept, so a source built again follows the condominium that is
// current by then.
QString IdCondominio() { return registry::frmAnaCondominio().IdCondominio; }
// Design widths are in twips, 15 to a pixel at 96 dpi. The division drops the remainder: 1667
// twips give 111 pixels.
int Pixels(int twips) { return twips / 15; }

}  // namespace

// Builds the window in dependency order: the three lookup controls first, since the combo rows
// take them, then the lists, then the grid. The signals come last because they need the combos and
// buttons already made.
frmHydImpegnoMinimo::frmHydImpegnoMinimo(QWidget* parent)
    : RegistryForm(QStringLiteral("Hyd_Misuratore generale; Hyd_Fascia; Ana_Scala"), QStringLiteral("Impegno minimo"),
                   {7515, 4710}, QStringLiteral("txtSysDataOra"), parent),
      dataMisuratoreGenerale(AddLookup(QStringLiteral("dataMisuratoreGenerale"), QStringLiteral("Hyd_Misuratore generale"))),
      dataScala(AddLookup(QStringLiteral("dataScala"), QStringLiteral("Ana_Scala"))),
      dataFascia(AddLookup(QStringLiteral("dataFascia"), QStringLiteral("Hyd_Fascia"))) {
    // The caption is that of the commitments' table, not of the window's tables.
    KeepDesignCaption = true;
    setCaption(data::GetTableCaption(QStringLiteral("Hyd_Impegno minimo"), QString(), Caption()));
    Testata()->setToolTip(QStringLiteral("Interno/Nominativo"));
    // The combinations are a join that cannot be written; Data is not marked
    // read-only, since the main window would then hide "Salva" and lock the grid.
    Data()->setTag(QStringLiteral("Misuratore generale/Scala/Fascia"));

    auto* lists = new QWidget(Body());
    registry::FieldRows rows(*lists, *Data());
    // These boxes are bound to the key fields of the current combination. The rest of the class
    // reads the combination from them and not from the combos, which may already show a choice
    // that has not been reached yet.
    txtIdMisuratoreGenerale = rows.HiddenId(QStringLiteral("txtIdMisuratoreGenerale"), kIdMisuratore);
    txtIdScala = rows.HiddenId(QStringLiteral("txtIdScala"), kIdScala);
    txtIdFascia = rows.HiddenId(QStringLiteral("txtIdFascia"), kIdFascia);
    const auto lookup = [&](forms::DataControl& list, const LookupFields& fields) {
        return MakeLookupRow(*lists, list, fields);
    };
    const LookupRow meter = lookup(*dataMisuratoreGenerale,
                                   {QStringLiteral("dbcmbMisuratoreGenerale"), QStringLiteral("Descrizione"), kIdMisuratore,
                                    QStringLiteral("Misuratore generale"), QStringLiteral("cmdApriMisuratoreGenerale"),
                                    QStringLiteral("Apri:  MISURATORE GENERALE")});
    const LookupRow scala = lookup(*dataScala, {QStringLiteral("dbcmbScala"), QStringLiteral("Descrizione"), kIdScala,
                                                QStringLiteral("Elenco delle palazzine e delle scali"),
                                                QStringLiteral("cmdApriPalazzina"), QStringLiteral("Apri: PALAZZINA/SCALA")});
    const LookupRow fascia = lookup(*dataFascia, {QStringLiteral("dbcmbFascia"), QStringLiteral("Descrizione"), kIdFascia,
                                                  QString(), QStringLiteral("cmdApriFascia"), QStringLiteral("Apri: FASCIA")});
    dbcmbMisuratoreGenerale = meter.combo;
    cmdApriMisuratoreGenerale = meter.button;
    dbcmbScala = scala.combo;
    cmdApriPalazzina = scala.button;
    dbcmbFascia = fascia.combo;
    cmdApriFascia = fascia.button;
    rows.Add(QStringLiteral("Misuratore:"), meter.row);
    rows.Add(QStringLiteral("Palazzina/Scala:"), scala.row);
    rows.Add(QStringLiteral("Fascia:"), fascia.row);

    auto* frame = new QWidget(Body());
    // Must run before the connections below, since it also creates cmdApriUnitaImmobiliare.
    BuildGrid(*frame);
    auto* layout = new QVBoxLayout(Body());
    layout->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(lists);
    layout->addWidget(frame, 1);

    // Each combo is paired with the method that handles its choice. The lambda copies both into
    // captures of its own, because the loop variables are gone by the time the signal arrives.
    for (auto [combo, select] : {std::pair{dbcmbMisuratoreGenerale, &frmHydImpegnoMinimo::SelectMisuratoreGenerale},
                                 std::pair{dbcmbScala, &frmHydImpegnoMinimo::SelectScala},
                                 std::pair{dbcmbFascia, &frmHydImpegnoMinimo::SelectFascia}})
        connect(combo, &QComboBox::activated, this, [this, combo = combo, select = select] {
            // Text that matches no entry of the list is ignored, so no search starts on an id that
            // the user did not pick.
            if (!flagDbComboRefresh && combo->MatchedWithList()) (this->*select)(combo->BoundText());
        });
    connect(cmdApriMisuratoreGenerale, &QPushButton::clicked, this, [this] { cmdApriMisuratoreGenerale_Click(); });
    connect(cmdApriPalazzina, &QPushButton::clicked, this, [this] { cmdApriPalazzina_Click(); });
    connect(cmdApriFascia, &QPushButton::clicked, this, [this] { cmdApriFascia_Click(); });
    connect(cmdApriUnitaImmobiliare, &QPushButton::clicked, this, [this] { cmdApriUnitaImmobiliare_Click(); });
}

// Sets up the grid over xarrImpegniMinimi and the pending row that checks and writes its edits.
// The grid is given a pointer to the array, so the rows are changed in the array and shown by a
// rebind in LoadRows.
void frmHydImpegnoMinimo::BuildGrid(QWidget& frame) {
    grid = new forms::DbGrid(&frame);
    grid->setObjectName(QStringLiteral("dbgData"));
    // The other methods reach the columns by their Col indexes, so the order here must agree with
    // those. A width of 0 hides a column: the three ids stay in the row unseen, because the save
    // and the check on deleted records read them from there.
    for (auto [caption, twips] : {std::pair{"Id Misuratore generale", 0}, std::pair{"Id Unità immobiliare", 0},
                                  std::pair{"Id Fascia", 0}, std::pair{"Interno", 1667}, std::pair{"Proprietario", 4683},
                                  std::pair{"Impegno minimo", 1958}, std::pair{"Nota", 1773}}) {
        // The captions are narrow literals and one holds an accented letter, hence the conversion
        // from UTF-8.
        forms::GridColumn* column = grid->AddColumn(QString::fromUtf8(caption));
        if (twips == 0) column->setVisible(false);
        else column->setWidth(Pixels(twips));
    }
    for (int locked : {ColInterno, ColProprietario}) grid->Columns(locked)->setLocked(true);
    grid->Columns(ColProprietario)->setMultiLine(true);
    // The default marker is longer than the notes column was designed for, so the column is
    // widened to show it whole before the grid is fitted to its columns.
    forms::WideEnoughForText(*grid, ColNota, kImpegnoDiDefault);
    forms::WideEnoughForColumns(*grid);
    // One row per unit: the grid never adds or deletes rows.
    grid->setAllowAddNew(false);
    grid->setAllowDelete(false);
    // An upper bound of -1 under a lower bound of 0 means no rows, while the columns are already
    // dimensioned for the first load.
    xarrImpegniMinimi.ReDim(0, -1, 0, grid->ColumnCount() - 1);
    grid->setArray(&xarrImpegniMinimi);
    setDbgData(grid);
    data::DbGrid_Initialize(*grid);
    // The two callbacks answer in opposite senses. The check returns true when the row is refused,
    // while the write must return true when the row was stored; the save method returns true on
    // failure, hence the negation.
    commitments_ = new data::PendingRow(
        *this, *grid, [this](int) { return DataCheckError_DbGrid(); },
        [this](int row) { return !DbGridData_UpdateImpegniMinimi(row); });
    commitments_->WritesAsUnit(QStringLiteral("DbGridData_UpdateImpegniMinimi"));
    // A row stands for its unit under the band and the meter of its
    // combination: with any of them deleted elsewhere it is let go, and the
    // combinations are read again once the grid has let it go (an activation
    // reads them itself), so that a combination that is gone is not offered.
    commitments_->RefersTo(QStringLiteral("DbGridData_UpdateImpegniMinimi"),
                           {{data::Reference::Kind::Row, ColIdFascia, QStringLiteral("Hyd_Fascia"), kIdFascia},
                            {data::Reference::Kind::Row, ColIdMisuratore, QStringLiteral("Hyd_Misuratore generale"),
                             kIdMisuratore},
                            {data::Reference::Kind::Row, ColIdUnita, QStringLiteral("Ana_Unità immobiliare"), kIdUnita}});
    connect(commitments_, &data::PendingRow::RowGone, this, [this] {
        // Two paths can answer this flag: the queued reload below or an activation that comes
        // before it. Whichever runs first clears it, so the combinations are not read twice for
        // one lost row.
        vanished_ = true;
        QMetaObject::invokeMethod(this, [this] { Combinations_Reload(); }, Qt::QueuedConnection);
    });
    cmdApriUnitaImmobiliare = registry::GridRowButton(frame, *grid, QStringLiteral("cmdApriUnitàImmobiliare"),
                                                      QStringLiteral("Apri: UNITA' IMMOBILIARI"));
    connect(grid, &forms::DbGrid::KeyPress, this, [this](int& KeyAscii) {
        data::FieldErrorRestore();
        // The decimal filter applies to the commitment alone, as the note is free text. The key is
        // passed by reference, so the filter can change it; Escape is kept out of its reach.
        if (KeyAscii != forms::kKeyEscape && grid->Col() == ColImpegno) data::KeyPressDecimal(KeyAscii);
    });
    connect(grid, &forms::DbGrid::Change, this, [] { data::FieldErrorRestore(); });
    // The window's checks and messages stand in place of the grid's own.
    connect(grid, &forms::DbGrid::Error, this, [](int, int& Response) { Response = forms::vbDataErrContinue; });
    // Moving to another unit changes no record, so the header has to be refreshed from the grid's
    // own event.
    connect(grid, &forms::DbGrid::RowColChange, this, [this](int, int) { Testata_Refresh(); });
}

// Yields one record for each meter, linked staircase and band of the meter's supplier that asks
// for a commitment. A meter linked to 2 staircases, with 3 such bands, gives 6 records. The outer
// joins keep a meter that has no staircase: its record has a null Id Scala, and the grid then
// stays empty.
QString frmHydImpegnoMinimo::DataRecordSource() const {
    return QStringLiteral(
               "SELECT [Hyd_Misuratore generale].[Id Condominio], Ana_Fornitore.Fornitore, [Hyd_Misuratore generale].[Numero "
               "utente], [Hyd_Misuratore generale].Matricola, Hyd_Ambiente.Ambiente, Ana_Palazzina.[Codice palazzina], "
               "Ana_Palazzina.Palazzina, Ana_Scala.[Codice scala], Ana_Scala.Scala, Hyd_Fascia.Fascia, [Hyd_Misuratore "
               "generale].[Id Misuratore generale], Ana_Scala.[Id Scala], Hyd_Fascia.[Id Fascia]"
               " FROM (Ana_Palazzina RIGHT JOIN Ana_Scala ON Ana_Palazzina.[Id Palazzina] = Ana_Scala.[Id Palazzina]) RIGHT "
               "JOIN (Ana_Fornitore INNER JOIN (((Hyd_Fornitore INNER JOIN Hyd_Fascia ON Hyd_Fornitore.[Id Fornitore] = "
               "Hyd_Fascia.[Id Fornitore]) INNER JOIN (Hyd_Ambiente RIGHT JOIN [Hyd_Misuratore generale] ON "
               "Hyd_Ambiente.[Id Ambiente] = [Hyd_Misuratore generale].[Id Ambiente]) ON Hyd_Fornitore.[Id Fornitore] = "
               "[Hyd_Misuratore generale].[Id Fornitore]) LEFT JOIN [Hyd_Misuratore generale/Scala] ON [Hyd_Misuratore "
               "generale].[Id Misuratore generale] = [Hyd_Misuratore generale/Scala].[Id Misuratore generale]) ON "
               "Ana_Fornitore.[Id Fornitore] = Hyd_Fornitore.[Id Fornitore]) ON Ana_Scala.[Id Scala] = [Hyd_Misuratore "
               "generale/Scala].[Id Scala]"
               " WHERE [Hyd_Misuratore generale].[Id Condominio] ") +
           Long(IdCondominio()) +
           QStringLiteral(" AND Hyd_Fascia.[Richiesta di impegno] = True"
                          " ORDER BY Ana_Palazzina.[Codice palazzina], Ana_Scala.[Codice scala], Hyd_Fascia.Progressivo;");
}

// Sets the field lengths and the three lists, then lets the base class go on with the
// combinations. It runs again when a combination has vanished, so it must not rely on being called
// once.
void frmHydImpegnoMinimo::DataSourceInitialize() {
    const QString commitment = QStringLiteral("Hyd_Impegno minimo");
    data::SetMaxLength_DbGrid(*grid, {{ColImpegno, commitment, QStringLiteral("Impegno minimo")},
                                      {ColNota, commitment, QStringLiteral("Nota")}});
    const QString path = data::DatabaseForm().NameDb();
    // The lookups need their database before any SQL is set on them below.
    for (forms::DataControl* lookup : {dataMisuratoreGenerale, dataScala, dataFascia}) lookup->setDatabaseName(path);
    flagDbComboRefresh = true;
    // Each meter is described by its supplier, followed by user number, location and serial
    // number. A part whose field is null drops out together with its label.
    data::SetDataDbComboSql(
        *dataMisuratoreGenerale, *dbcmbMisuratoreGenerale,
        QStringLiteral("SELECT [Hyd_Misuratore generale].[Id Misuratore generale], '(' & Ana_Fornitore.Fornitore & ') ' & "
                       "IIf(IsNull([Numero utente]),'','UTENZA: ' & [Numero utente] & ' - ') & "
                       "IIf(IsNull([Ambiente]),'',', UBICATO IN ' & [Ambiente]) & "
                       "IIf(IsNull([Matricola]),'',', MATRICOLA ' & [Matricola]) AS Descrizione"
                       " FROM Hyd_Ambiente RIGHT JOIN ((Ana_Fornitore INNER JOIN Hyd_Fornitore ON Ana_Fornitore.[Id Fornitore] "
                       "= Hyd_Fornitore.[Id Fornitore]) INNER JOIN [Hyd_Misuratore generale] ON Hyd_Fornitore.[Id Fornitore] = "
                       "[Hyd_Misuratore generale].[Id Fornitore]) ON Hyd_Ambiente.[Id Ambiente] = [Hyd_Misuratore "
                       "generale].[Id Ambiente]"
                       " WHERE [Hyd_Misuratore generale].[Id Condominio] ") +
            Long(IdCondominio()) + QStringLiteral(";"));
    dbcmbMisuratoreGenerale->setBoundColumn(kIdMisuratore);
    // The first meter is chosen before the other two lists are filled, because both filter on the
    // meter that the combo holds.
    if (const dao::RecordsetPtr& meters = dataMisuratoreGenerale->Recordset(); meters && meters->RecordCount() > 0) {
        meters->MoveFirst();
        dbcmbMisuratoreGenerale->setBoundText(meters->Value(kIdMisuratore).toString());
    }
    flagDbComboRefresh = false;
    Scala_Refresh();
    Fascia_Refresh();
    RegistryForm::DataSourceInitialize();
}

// A source with no combination left (their supplier, meter or band deleted
// elsewhere, the last of them included) leaves nothing current: the window
// shows no units and no lists rather than the combination it showed before.
bool frmHydImpegnoMinimo::DataAddNewBefore() {
    // An absent recordset is not taken for an empty one: the window is cleared just when a source
    // was read and gave no records.
    if (const dao::RecordsetPtr& rs = Data()->Recordset(); rs && rs->RecordCount() == 0) ShowNoCombination();
    return false;
}

void frmHydImpegnoMinimo::ShowNoCombination() {
    // Comes first because it ends by binding the combos to the id boxes and filling the lists;
    // clearing the combos before it would be undone.
    DataRepositionAfter();
    flagDbComboRefresh = true;
    for (forms::DbCombo* list : {dbcmbMisuratoreGenerale, dbcmbScala, dbcmbFascia}) {
        // The text is cleared as well as the bound value, so that no description stays readable
        // without an id behind it.
        list->setText(QString());
        list->setBoundText(QString());
    }
    flagDbComboRefresh = false;
    data::DataPosition_Refresh(*this, false);
}

// Only a row typed and not yet written is checked (through the pending row).
bool frmHydImpegnoMinimo::DataCheckError() {
    // The flag is shared, and DataCheckError_DbGrid refuses a row at once while it is set.
    // Clearing it here lets the pending row be judged on its own content.
    data::flagFieldError = false;
    return false;
}

// Returns true when the row is refused. The commitment must be present and numeric; on failure the
// cursor is put back on that cell, so the user can correct it straight away. The note has no check
// here.
bool frmHydImpegnoMinimo::DataCheckError_DbGrid() {
    if (data::flagFieldError) return true;
    forms::GridColumn* impegno = grid->Columns(ColImpegno);
    // Both checks report through the shared flag instead of a return value, which is why it is
    // read after them.
    data::FieldRequired(impegno, this);
    data::FieldNumeric(impegno, this);
    if (!data::flagFieldError) return false;
    grid->setCol(ColImpegno);
    grid->setFocus();
    return true;
}

// The header follows the grid's current row, so it is built once the grid
// holds the rows of the combination now shown.
void frmHydImpegnoMinimo::DataRepositionAfter() {
    DbGridData_Refresh();
    Testata_Refresh();
    ShowCombination();
}

// The combos show the current combination, the staircases and bands listed
// for its meter.
void frmHydImpegnoMinimo::ShowCombination() {
    flagDbComboRefresh = true;
    // The meter goes first: Scala_Refresh and Fascia_Refresh read it from this combo. The
    // staircase and the band are bound afterwards, once their lists hold the entries of that
    // meter.
    dbcmbMisuratoreGenerale->setBoundText(txtIdMisuratoreGenerale->Text());
    Scala_Refresh();
    Fascia_Refresh();
    dbcmbScala->setBoundText(txtIdScala->Text());
    dbcmbFascia->setBoundText(txtIdFascia->Text());
    flagDbComboRefresh = false;
}

void frmHydImpegnoMinimo::DataUpdateAfter() {
    // The engine writes the pending row after this, through the pending row.
    if (const dao::RecordsetPtr& rs = Data()->Recordset()) data::PrimaryKey_Refresh(*rs);
}

// Combinations arise from meters, staircases and bands kept elsewhere, so the commands to add and
// delete a record are withdrawn here.
void frmHydImpegnoMinimo::Menu_Activate() {
    HideRecordItems({data::frmMain().iRecAddNew, data::frmMain().iRecDelete});
    WithdrawInsert();
}

void frmHydImpegnoMinimo::Form_Activate() {
    // A row typed before the window was left is written first, after its
    // checks; when it is refused the window stays where it is.
    if (!commitments_->Commit()) DataFindFirstCriteria.clear();
    else if (std::exchange(vanished_, false) || FormDeactivate) Combinations_Reread();
    RegistryForm::Form_Activate();
    // The lists are read again after the base activation, so they also take in descriptions
    // changed in the windows opened from here.
    flagDbComboRefresh = true;
    data::SetDataDbComboRefresh(*dataMisuratoreGenerale, *dbcmbMisuratoreGenerale, true);
    data::SetDataDbComboRefresh(*dataScala, *dbcmbScala, true);
    data::SetDataDbComboRefresh(*dataFascia, *dbcmbFascia, true);
    flagDbComboRefresh = false;
}

// Back from another window, the combinations are read again on the one shown:
// a supplier, a meter or a band may have been deleted there meanwhile, and a
// combination that is gone must not be offered for editing.
void frmHydImpegnoMinimo::Combinations_Reread() {
    // A criterion already set, such as one passed by the window that opened this one, wins over
    // returning to the current combination.
    if (DataFindFirstCriteria.isEmpty()) {
        QStringList keys;
        for (const auto& [field, box] : {std::pair{kIdMisuratore, txtIdMisuratoreGenerale}, std::pair{kIdScala, txtIdScala},
                                         std::pair{kIdFascia, txtIdFascia}})
            if (!box->Text().trimmed().isEmpty()) keys << QStringLiteral("[%1] %2").arg(field, Equal(box->Text()));
        DataFindFirstCriteria = keys.join(QStringLiteral(" AND "));
    }
    flagDataInitialize = true;
}

// Lists the staircases linked to the meter in the combo, within the current condominium. The meter
// is taken from the combo and not from the record, so callers bind the combo first.
void frmHydImpegnoMinimo::Scala_Refresh() {
    data::SetDataDbComboSql(
        *dataScala, *dbcmbScala,
        QStringLiteral("SELECT DISTINCTROW Ana_Scala.[Id Scala], [Palazzina] & ' - ' & [Scala] AS Descrizione FROM "
                       "(Ana_Palazzina INNER JOIN Ana_Scala ON Ana_Palazzina.[Id Palazzina] = Ana_Scala.[Id Palazzina]) "
                       "INNER JOIN [Hyd_Misuratore generale/Scala] ON Ana_Scala.[Id Scala] = [Hyd_Misuratore "
                       "generale/Scala].[Id Scala] WHERE Ana_Palazzina.[Id Condominio] ") +
            Long(IdCondominio()) + QStringLiteral(" AND [Hyd_Misuratore generale/Scala].[Id Misuratore generale] ") +
            Long(dbcmbMisuratoreGenerale->BoundText()) +
            QStringLiteral(" ORDER BY Ana_Palazzina.[Codice palazzina], Ana_Scala.[Codice scala];"));
    dbcmbScala->setBoundColumn(kIdScala);
}

// Lists the bands of the supplier of the meter in the combo. Bands belong to a supplier and not to
// a meter, so the supplier is looked up first; with no meter there is no lookup and the supplier
// stays empty.
void frmHydImpegnoMinimo::Fascia_Refresh() {
    const QString meter = dbcmbMisuratoreGenerale->BoundText();
    const QString supplier =
        meter.isEmpty() ? QString()
                        : data::GetValueField(QStringLiteral("Hyd_Misuratore generale"), QStringLiteral("Id Fornitore"),
                                              QStringLiteral("[Id Misuratore generale] ") + Equal(meter),
                                              QString());
    data::SetDataDbComboSql(*dataFascia, *dbcmbFascia,
                            QStringLiteral("SELECT Hyd_Fascia.[Id Fascia], [Fascia] AS Descrizione FROM Hyd_Fascia"
                                           " WHERE [Hyd_Fascia].[Id Fornitore] ") +
                                Long(supplier) +
                                QStringLiteral(" AND Hyd_Fascia.[Richiesta di impegno] = True ORDER BY Hyd_Fascia.Progressivo;"));
    dbcmbFascia->setBoundColumn(kIdFascia);
}

// Fills the other two lists for the new meter, then searches on the meter alone, since the old
// staircase and band may not belong to it. Going from meter 4 to 7, any combination of meter 7
// satisfies the search. If the move fails, FindCombination puts the lists of meter 4 back.
void frmHydImpegnoMinimo::SelectMisuratoreGenerale(const QString& id) {
    if (id == txtIdMisuratoreGenerale->Text()) return;
    flagDbComboRefresh = true;
    dbcmbMisuratoreGenerale->setBoundText(id);
    Scala_Refresh();
    Fascia_Refresh();
    flagDbComboRefresh = false;
    FindCombination(QStringLiteral("[Id Misuratore generale] = ") + id);
}

void frmHydImpegnoMinimo::SelectScala(const QString& id) {
    const QString meter = txtIdMisuratoreGenerale->Text();
    const QString fascia = txtIdFascia->Text();
    // Nothing is searched when the same staircase is picked again or when the current record lacks
    // a key. An empty id would leave the criterion with a comparison that has no right-hand side.
    if (id == txtIdScala->Text() || meter.isEmpty() || txtIdScala->Text().isEmpty() || fascia.isEmpty()) return;
    // Meter and band are held fixed and the staircase alone changes: from 7/3/2 to staircase 5 the
    // search is for meter 7, staircase 5 and band 2.
    FindCombination(QStringLiteral("[Id Misuratore generale] = ") + meter + QStringLiteral(" AND [Id Scala] = ") + id +
                    QStringLiteral(" AND [Id Fascia] = ") + fascia);
}

// Mirrors SelectScala with the band as the changing key, while meter and staircase stay as they
// are in the record.
void frmHydImpegnoMinimo::SelectFascia(const QString& id) {
    const QString meter = txtIdMisuratoreGenerale->Text();
    const QString scala = txtIdScala->Text();
    if (id == txtIdFascia->Text() || meter.isEmpty() || scala.isEmpty() || txtIdFascia->Text().isEmpty()) return;
    FindCombination(QStringLiteral("[Id Misuratore generale] = ") + meter + QStringLiteral(" AND [Id Scala] = ") + scala +
                    QStringLiteral(" AND [Id Fascia] = ") + id);
}

// A pending row that is refused, or Annulla to the save question, cancels the
// move: the window stays on its combination, and the combos show it again.
void frmHydImpegnoMinimo::FindCombination(const QString& criteria) {
    bool found = false;
    try {
        found = data::DataFindAsked(*Data(), criteria);
    } catch (...) {
        // The combos already show the choice that was not reached, so they are put back before the
        // error goes on to the caller.
        ShowCombination();
        throw;
    }
    if (!found) ShowCombination();
}

// The owners stand on one line, so that the header keeps its height; with no
// unit current the header names none, not a bare "Interno:".
void frmHydImpegnoMinimo::Testata_Refresh() {
    const int row = grid->Row();
    // The grid may have no current row, or one beyond the rows it now holds, while it is being
    // reloaded; no cell may be read then.
    if (row < 0 || row >= grid->RowCount()) return RegistryForm::Testata_Refresh({});
    RegistryForm::Testata_Refresh(
        {QStringLiteral("Interno: ") + grid->CellText(row, ColInterno),
         data::CnvNullInStr(grid->CellValue(row, ColProprietario)).replace(QStringLiteral("\r\n"), QStringLiteral(", "))});
}

// A row typed and not yet written is checked and written first; when it
// fails its checks the grid keeps it and is not read again.
void frmHydImpegnoMinimo::DbGridData_Refresh() { commitments_->Refresh([this] { LoadRows(); }); }

// Rebuilds the array with one row for every unit of the staircase, whether or not it has a
// commitment stored. It is reached through DbGridData_Refresh, which deals with a pending row
// first; called directly it would overwrite what the user has typed.
void frmHydImpegnoMinimo::LoadRows() {
    const QString meter = txtIdMisuratoreGenerale->Text();
    const QString scala = txtIdScala->Text();
    const QString fascia = txtIdFascia->Text();
    // These outlive the single steps because each step leaves its result for the next: the units
    // and the band's default from one, the stored commitments from another, and the last merges
    // them.
    dao::RecordsetPtr units;
    QHash<QString, std::pair<double, QString>> stored;
    double byDefault = 0;
    data::RunSteps(
        {QStringLiteral("DbGridData_Refresh")},
        {[&] { xarrImpegniMinimi.ReDim(0, -1, 0, grid->ColumnCount() - 1); },
         [&] {
             // Leaves units null, which the later steps take as nothing to show: the array stays
             // empty.
             if (scala.isEmpty() || fascia.isEmpty()) return;
             byDefault = data::CnvNullInDbl(dao::Variant(data::GetValueField(
                 QStringLiteral("Hyd_Fascia"), kImpegno, QStringLiteral("[Id Fascia] ") + Equal(fascia),
                 QString())));
             units = data::MainDatabase().OpenRecordset(
                 QStringLiteral("SELECT [Ana_Unità immobiliare].[Id Unità immobiliare], [Ana_Unità immobiliare].Interno"
                                " FROM [Ana_Unità immobiliare] WHERE [Ana_Unità immobiliare].[Id Scala] ") +
                     Long(scala) + QStringLiteral(" ORDER BY [Ana_Unità immobiliare].Progressivo;"),
                 dao::dbOpenSnapshot);
         },
         [&] {
             // The staircase's stored commitments of this band and meter, in one read.
             if (!units) return;
             auto rows = data::MainDatabase().OpenRecordset(
                 QStringLiteral("SELECT i.[Id Unità immobiliare], i.[Impegno minimo], i.Nota FROM [Hyd_Impegno minimo] AS i"
                                " INNER JOIN [Ana_Unità immobiliare] AS u ON u.[Id Unità immobiliare] = i.[Id Unità immobiliare]"
                                " WHERE u.[Id Scala] = ? AND i.[Id Fascia] = ? AND i.[Id Misuratore generale] = ?;"),
                 {data::KeyParameter(scala), data::KeyParameter(fascia), data::KeyParameter(meter)}, dao::dbOpenSnapshot);
             for (; !rows->Eof(); rows->MoveNext())
                 stored.insert(rows->Value(kIdUnita).toString(),
                               {data::CnvNullInDbl(rows->Value(kImpegno)), data::CnvNullInStr(rows->Value(QStringLiteral("Nota")))});
         },
         [&] {
             for (int row = 0; units && !units->Eof(); ++row, units->MoveNext()) {
                 const QString unit = data::CnvNullInStr(units->Value(kIdUnita));
                 const auto own = stored.constFind(unit);
                 // Whether a value is stored is decided by the key being present, not by the
                 // amount, so a stored 0 shows as 0 and not as the default.
                 const bool found = own != stored.constEnd();
                 xarrImpegniMinimi.InsertRows(row);
                 xarrImpegniMinimi.setValue(row, ColIdMisuratore, dao::Variant(meter));
                 xarrImpegniMinimi.setValue(row, ColIdUnita, dao::Variant(unit));
                 xarrImpegniMinimi.setValue(row, ColIdFascia, dao::Variant(fascia));
                 xarrImpegniMinimi.setValue(row, ColInterno,
                                            dao::Variant(data::CnvNullInStr(units->Value(QStringLiteral("Interno")))));
                 xarrImpegniMinimi.setValue(row, ColProprietario, dao::Variant(data::GetPrimoProprietario(unit, true)));
                 // With a band default of 100, a unit stored at 80 shows 80 and its own note,
                 // while a unit with nothing stored shows 100 and the marker.
                 xarrImpegniMinimi.setValue(row, ColImpegno, dao::Variant(found ? own->first : byDefault));
                 xarrImpegniMinimi.setValue(row, ColNota, dao::Variant(found ? own->second : kImpegnoDiDefault));
             }
         }});
    data::CloseRecordset(units);
    // The array was changed behind the grid's back; without the rebind the grid would go on
    // showing the rows it had.
    grid->ReBind();
    // A combination opens on its first unit, which the header and the unit's button follow.
    if (grid->Row() < 0 && grid->RowCount() > 0) grid->setRow(0);
}

void frmHydImpegnoMinimo::Combinations_Reload() {
    // An activation that ran before this queued call has already cleared the flag and read the
    // combinations, so there is nothing left to do.
    if (!std::exchange(vanished_, false)) return;
    // The criterion is built while the id boxes still hold the old combination. The sources are
    // then read again, and DataFindFirst looks for that combination among the new records.
    Combinations_Reread();
    DataSourceInitialize();
    data::DataFindFirst(*this);
    // The main window's menu belongs to whichever window is active, so it is refreshed just when
    // that is this one.
    if (data::frmMain().ActiveForm() == this) data::frmMain().Menu_Activate();
}

// Stores one grid row under its unit, band and meter, and returns true when it could not be
// written. The keys come from the row and not from the id boxes, so the row goes to the
// combination it was loaded for.
bool frmHydImpegnoMinimo::DbGridData_UpdateImpegniMinimi(int row) {
    // Reads the grid at each call, so a cell changed during the save is seen with its new value.
    const auto cell = [&](int col) { return grid->CellValue(row, col); };
    dao::RecordsetPtr rs;
    // Written whole or not at all: Ignora never counts a commitment as stored that is not.
    const data::StepsEnd end = data::RunStepsWhole(
        {QStringLiteral("DbGridData_UpdateImpegniMinimi")},
        {[&] {
             rs = data::MainDatabase().OpenRecordset(
                 QStringLiteral("SELECT * FROM [Hyd_Impegno minimo] WHERE [Id Unità immobiliare] = ? AND [Id Fascia] = ?"
                                " AND [Id Misuratore generale] = ?;"),
                 {data::KeyParameter(data::CnvNullInStr(cell(ColIdUnita))),
                  data::KeyParameter(data::CnvNullInStr(cell(ColIdFascia))),
                  data::KeyParameter(data::CnvNullInStr(cell(ColIdMisuratore)))});
             // A unit that was showing the default has no record yet and gets one here. From then
             // on the amount is its own: saved at 100, it stays 100 even if the band's default
             // later becomes 120.
             if (rs->Eof()) rs->AddNew();
             else rs->Edit();
         },
         [&] {
             rs->setValue(kIdFascia, cell(ColIdFascia));
             rs->setValue(kIdUnita, cell(ColIdUnita));
             rs->setValue(kIdMisuratore, cell(ColIdMisuratore));
             rs->setValue(kImpegno, dao::Variant(cell(ColImpegno).toDouble()));
             // The marker kept as it was shown is no note of the user's.
             if (data::CnvNullInStr(cell(ColNota)).compare(kImpegnoDiDefault, Qt::CaseInsensitive) == 0)
                 grid->setCellValue(row, ColNota, dao::Variant(QString()));
             rs->setValue(QStringLiteral("Nota"), data::CnvEmptyInNull(cell(ColNota)));
             rs->setValue(QStringLiteral("SysUtente"), dao::Variant(data::DatabaseForm().Utente));
             rs->setValue(QStringLiteral("SysDataOra"), dao::Variant(QDateTime::currentDateTime()));
             rs->Update();
         }});
    data::CloseRecordset(rs);
    return end == data::StepsEnd::Left;
}

void frmHydImpegnoMinimo::cmdApriMisuratoreGenerale_Click() {
    // The meter is taken from the combo. With none chosen, the window is opened without a search
    // criterion.
    data::Presets presets;
    if (!dbcmbMisuratoreGenerale->BoundText().isEmpty())
        presets.append({data::kDataFindFirstCriteria, QStringLiteral("[Id Misuratore generale]=") + dbcmbMisuratoreGenerale->BoundText()});
    data::Windows().Open(QStringLiteral("frmHydMisuratoreGenerale"), data::OpenKind::ShowDirect, presets);
}

void frmHydImpegnoMinimo::cmdApriPalazzina_Click() {
    data::Presets presets{{QStringLiteral("IdPalazzina"), QStringLiteral("*")}};
    const QString scala = dbcmbScala->BoundText();
    // The combo holds a staircase, while the window to open is searched by building, so the
    // building is looked up from the staircase first. If none is found, the search criterion is
    // left out and the window still opens.
    const QString building =
        scala.isEmpty() ? QString()
                        : data::GetValueField(QStringLiteral("Ana_Scala"), QStringLiteral("Id Palazzina"),
                                              QStringLiteral("[Id Scala] ") + Equal(scala), QString());
    if (!building.isEmpty()) presets.append({data::kDataFindFirstCriteria, QStringLiteral("[Id Palazzina]=") + building});
    data::Windows().Open(QStringLiteral("frmAnaPalazzina"), data::OpenKind::ShowDirect, presets);
}

// The bands are edited in a grid of the supplier's window, so that is the window this button
// opens. With no meter in the combo it gets no search criterion.
void frmHydImpegnoMinimo::cmdApriFascia_Click() {
    data::Presets presets;
    const QString meter = dbcmbMisuratoreGenerale->BoundText();
    if (!meter.isEmpty())
        presets.append({data::kDataFindFirstCriteria,
                        QStringLiteral("[Id Fornitore]=") +
                            data::GetValueField(QStringLiteral("Hyd_Misuratore generale"), QStringLiteral("Id Fornitore"),
                                                QStringLiteral("[Id Misuratore generale]=") +
                                                    Equal(meter),
                                                QString())});
    data::Windows().Open(QStringLiteral("frmHydFornitore"), data::OpenKind::ShowDirect, presets);
}

void frmHydImpegnoMinimo::cmdApriUnitaImmobiliare_Click() {
    const int row = grid->Row();
    // The staircase is passed even when no row is current; the unit is then empty instead of being
    // read from a row that does not exist.
    ApriUnitaImmobiliare(txtIdScala->Text(),
                         row >= 0 && row < grid->RowCount() ? grid->CellText(row, ColIdUnita) : QString());
}

}  // namespace water::setup
