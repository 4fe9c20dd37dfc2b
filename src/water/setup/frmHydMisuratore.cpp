#include "water/setup/frmHydMisuratore.h"

#include "data/Conversions.h"
#include "data/Criteria.h"
#include "data/DefaultDatabase.h"
#include "data/KeyParameter.h"
#include "data/PrimaryKey.h"
#include "data/PrimoProprietario.h"
#include "data/Steps.h"
#include "data/ValueQueries.h"
#include "data/frmDatabase.h"
#include "data/ui/DbComboLookups.h"
#include "data/ui/FieldChecks.h"
#include "data/ui/FieldError.h"
#include "data/ui/GridCosmetics.h"
#include "data/ui/KeyFilters.h"
#include "data/ui/MainForm.h"
#include "data/ui/PendingRow.h"
#include "data/ui/WindowRegistry.h"
#include "platform/dao/Constants.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/BoundControl.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbCombo.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/GridColumn.h"
#include "platform/forms/GridDropDown.h"
#include "platform/forms/TextBox.h"
#include "registry/FieldRows.h"
#include "registry/GridRowButton.h"
#include "registry/state/CurrentIds.h"
#include "platform/forms/GridWidth.h"
#include "water/setup/LookupRow.h"

#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <memory>

namespace water::setup {

namespace {

const QString kIdScala = QStringLiteral("Id Scala");
const QString kIdUnita = QStringLiteral("Id Unità immobiliare");
const QString kIdMisuratore = QStringLiteral("Id Misuratore");
QString Long(const QString& id) { return data::GetCriteriaFilter(dao::Variant(id), dao::dbLong); }
QString IdCondominio() { return registry::frmAnaCondominio().IdCondominio; }
// Twips of the design as pixels.
int Pixels(int twips) { return twips / 15; }

}  // namespace

frmHydMisuratore::frmHydMisuratore(QWidget* parent)
    : RegistryForm(QStringLiteral("Ana_Scala"), QStringLiteral("Misuratori per scala"), {8325, 4950},
                   QStringLiteral("txtSysDataOra"), parent),
      dataScala(AddLookup(QStringLiteral("dataScala"), QStringLiteral("Ana_Scala"))),
      dataAmbiente(AddLookup(QStringLiteral("dataAmbiente"), QStringLiteral("Hyd_Ambiente"))),
      dataInterno(AddLookup(QStringLiteral("dataInterno"), QStringLiteral("Ana_Unità immobiliare"))) {
    KeepDesignCaption = true;
    Testata()->setToolTip(QStringLiteral("Palazzina/Scala/Interni"));
    Data()->setTag(QStringLiteral("Scala"));
    // The rows join the buildings for their codes and names; a save stamps the staircase.
    Data()->setUpdateTable(QStringLiteral("Ana_Scala"));

    auto* lists = new QWidget(Body());
    registry::FieldRows rows(*lists, *Data());
    txtIdScala = rows.HiddenId(QStringLiteral("txtIdScala"), kIdScala);
    const LookupRow scala = MakeLookupRow(*lists, *dataScala,
                                          {QStringLiteral("dbcmbScala"), QStringLiteral("Descrizione"), kIdScala,
                                           QStringLiteral("Elenco delle palazzine e delle scali"),
                                           QStringLiteral("cmdApriPalazzina"), QStringLiteral("Apri: PALAZZINA/SCALA")});
    dbcmbScala = scala.combo;
    cmdApriPalazzina = scala.button;
    rows.Add(QStringLiteral("Palazzina/Scala:"), scala.row);

    auto* layout = new QVBoxLayout(Body());
    layout->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(lists);
    layout->addWidget(BuildGrid(), 1);

    connect(dbcmbScala, &QComboBox::activated, this, [this] {
        if (dbcmbScala->MatchedWithList()) SelectScala(dbcmbScala->BoundText());
    });
    connect(cmdApriPalazzina, &QPushButton::clicked, this, [this] { cmdApriPalazzina_Click(); });
    connect(cmdApriUnitaImmobiliare, &QPushButton::clicked, this, [this] { cmdApriUnitaImmobiliare_Click(); });
}

QWidget* frmHydMisuratore::BuildGrid() {
    auto* frame = new QWidget(Body());
    grid = new forms::DbGrid(frame);
    grid->setObjectName(QStringLiteral("dbgData"));
    for (auto [caption, twips] : {std::pair{"Id Unità immobiliare", 0}, std::pair{"Interno", 1720},
                                  std::pair{"Proprietario", 2725}, std::pair{"Id Misuratore", 0},
                                  std::pair{"Ubicazione", 1773}, std::pair{"Matricola", 1588},
                                  std::pair{"Numero di cifre intere", 1826}, std::pair{"Nota", 3254}}) {
        forms::GridColumn* column = grid->AddColumn(QString::fromUtf8(caption));
        if (twips == 0) column->setVisible(false);
        else column->setWidth(Pixels(twips));
    }
    forms::GridColumn* owners = grid->Columns(ColProprietario);
    owners->setLocked(true);
    owners->setMultiLine(true);
    grid->Columns(ColCifre)->setDataWidth(1);
    // The units with their owners stay in place while the meters' columns scroll.
    grid->setFrozenColumns(ColProprietario + 1);
    grid->setBandCaptions(QStringLiteral("Unità immobiliari"), QStringLiteral("Misuratori"));
    forms::WideEnoughForColumns(*grid);

    dbddInterno = new forms::GridDropDown(this);
    dbddInterno->setObjectName(QStringLiteral("dbddInterno"));
    dbddInterno->setRowSource(dataInterno);
    dbddInterno->AddColumn(QStringLiteral("Interno"));
    dbddInterno->AddColumn(kIdUnita, false);
    dbddInterno->setListField(QStringLiteral("Interno"));
    dbddInterno->setColumnHeaders(false);
    // An Interno typed in full names its unit as a pick of it does.
    dbddInterno->setTypedTextPicks(true);
    grid->Columns(ColInterno)->setDropDown(dbddInterno);
    dbddAmbiente = new forms::GridDropDown(this);
    dbddAmbiente->setObjectName(QStringLiteral("dbddAmbiente"));
    dbddAmbiente->setRowSource(dataAmbiente);
    dbddAmbiente->setListField(QStringLiteral("Ambiente"));
    dbddAmbiente->setBoundField(QStringLiteral("Id Ambiente"));
    dbddAmbiente->setValueTranslate(true);
    dbddAmbiente->setColumnHeaders(false);
    grid->Columns(ColUbicazione)->setDropDown(dbddAmbiente);

    xarrMisuratori.ReDim(0, -1, 0, grid->ColumnCount() - 1);
    grid->setArray(&xarrMisuratori);
    data::DbGrid_Initialize(*grid);
    // Not the window's dbgData: the main window lets that grid add rows only
    // while "Nuovo" shows, and here rows start on the grid's new-row line.
    meters_ = new data::PendingRow(
        *this, *grid, [this](int) { return DataCheckError_Misuratore(); },
        [this](int row) { return !DbGridData_UpdateMisuratore(row); });
    meters_->WritesAsUnit(QStringLiteral("DbGridData_UpdateMisuratore"));
    // A meter goes with its unit; a stored row stands for its meter; its
    // location is an entry picked from a list.
    meters_->RefersTo(QStringLiteral("DbGridData_UpdateMisuratore"),
                      {{data::Reference::Kind::Row, ColIdUnita, QStringLiteral("Ana_Unità immobiliare"), kIdUnita},
                       {data::Reference::Kind::Row, ColIdMisuratore, QStringLiteral("Hyd_Misuratore"), kIdMisuratore},
                       {data::Reference::Kind::Entry, ColUbicazione, QStringLiteral("Hyd_Ambiente"),
                        QStringLiteral("Id Ambiente")}});
    cmdApriUnitaImmobiliare = registry::GridRowButton(*frame, *grid, QStringLiteral("cmdApriUnitàImmobiliare"),
                                                      QStringLiteral("Apri: UNITA' IMMOBILIARI"));

    connect(grid, &forms::DbGrid::OnAddNew, this,
            [this] { grid->setCellValue(grid->EditRow(), ColCifre, dao::Variant(QStringLiteral("4"))); });
    // A row the window deletes itself goes unasked.
    grid->setDeleteQuestion([this] { return !flagDeleteRow && data::DataDeleteCancel(this); });
    meters_->Deletes(QStringLiteral("DbGridData_DeleteRow"), [this](int row) { return DbGridData_DeleteRow(row); });
    connect(grid, &forms::DbGrid::KeyPress, this, [this](int& KeyAscii) { KeyPress(KeyAscii); });
    connect(grid, &forms::DbGrid::Change, this, [] { data::FieldErrorRestore(); });
    // The window's checks and messages stand in place of the grid's own.
    connect(grid, &forms::DbGrid::Error, this, [](int, int& Response) { Response = forms::vbDataErrContinue; });
    connect(grid, &forms::DbGrid::RowColChange, this, [this](int, int) { Testata_Refresh(); });
    connect(grid, &forms::DbGrid::DropDownChosen, this, [this](int col, const QHash<QString, dao::Variant>& unit) {
        if (col == ColInterno) grid->setCellValue(grid->EditRow(), ColIdUnita, unit.value(kIdUnita));
    });
    return frame;
}

QString frmHydMisuratore::DataRecordSource() const {
    return QStringLiteral("SELECT [Codice palazzina], [Palazzina], [Ana_Scala].* FROM [Ana_Palazzina] INNER JOIN "
                          "[Ana_Scala] ON [Ana_Palazzina].[Id Palazzina] = [Ana_Scala].[Id Palazzina]"
                          " WHERE [Ana_Palazzina].[Id Condominio] ") +
           Long(IdCondominio()) + QStringLiteral(" ORDER BY [Codice palazzina], [Codice scala];");
}

void frmHydMisuratore::DataSourceInitialize() {
    // An Interno typed names a unit; the meter's own cells are written to it.
    const QString meter = QStringLiteral("Hyd_Misuratore");
    data::SetMaxLength_DbGrid(*grid, {{ColInterno, QStringLiteral("Ana_Unità immobiliare"), QStringLiteral("Interno")},
                                      {ColUbicazione, meter, QStringLiteral("Id Ambiente")},
                                      {ColMatricola, meter, QStringLiteral("Matricola")},
                                      {ColCifre, meter, QStringLiteral("Numero di cifre intere")},
                                      {ColNota, meter, QStringLiteral("Nota")}});
    const QString path = data::DatabaseForm().NameDb();
    dataScala->setDatabaseName(path);
    data::SetDataDbComboSql(
        *dataScala, *dbcmbScala,
        QStringLiteral("SELECT Ana_Scala.[Id Scala], [Palazzina] & ' - ' & [Scala] AS Descrizione FROM Ana_Palazzina "
                       "INNER JOIN Ana_Scala ON Ana_Palazzina.[Id Palazzina] = Ana_Scala.[Id Palazzina]"
                       " WHERE Ana_Palazzina.[Id Condominio] ") +
            Long(IdCondominio()) + QStringLiteral(" ORDER BY Ana_Palazzina.[Codice palazzina], Ana_Scala.[Codice scala];"));
    dbcmbScala->setBoundColumn(kIdScala);
    dataAmbiente->setDatabaseName(path);
    dataAmbiente->setRecordSource(QStringLiteral("SELECT Hyd_Ambiente.* FROM Hyd_Ambiente ORDER BY [Ambiente];"));
    dataAmbiente->Refresh();
    dataInterno->setDatabaseName(path);
    RegistryForm::DataSourceInitialize();
}

// Only a row typed and not yet written is checked: a stored row passed its
// checks when it was written, and an empty grid has nothing to check.
bool frmHydMisuratore::DataCheckError() {
    data::flagFieldError = false;
    return false;
}

bool frmHydMisuratore::DataCheckError_Misuratore() {
    if (data::flagFieldError) return true;
    forms::GridColumn* interno = grid->Columns(ColInterno);
    forms::GridColumn* ubicazione = grid->Columns(ColUbicazione);
    forms::GridColumn* cifre = grid->Columns(ColCifre);
    data::FieldRequired(interno, this);
    // A text typed rather than picked names no row of its list: the unit
    // would have no key, the location a name where its key belongs.
    data::FieldMatchedWithList(interno, this);
    data::FieldMatchedWithList(ubicazione, this);
    data::FieldRequired(cifre, this);
    data::FieldNumeric(cifre, this);
    data::FieldRange(cifre, this, 1, 9);
    if (!data::flagFieldError) return false;
    data::FieldErrorFocusGrid(*grid);
    return true;
}

// "Elimina" deletes the meter of the grid's current row, never the staircase;
// the engine asked already.
void frmHydMisuratore::DataDeleteBefore(int& Action) {
    Action = 0;
    // However the grid's delete ends, a later delete of a row asks again.
    const QScopedValueRollback deleting(flagDeleteRow, true);
    grid->DeleteRow();
}

void frmHydMisuratore::DataRepositionAfter() {
    idScala_ = txtIdScala->Text();
    dbcmbScala->setBoundText(idScala_);
    Interno_Refresh();
    DbGridData_Refresh();
    // Built once the grid shows the staircase's rows, so that it names the current one.
    Testata_Refresh();
}

void frmHydMisuratore::DataUpdateAfter() {
    // The engine writes the pending row after this, through the pending row.
    if (const dao::RecordsetPtr& rs = Data()->Recordset()) data::PrimaryKey_Refresh(*rs);
}

void frmHydMisuratore::Menu_Activate() { HideRecordItems({data::frmMain().iRecAddNew}); }

void frmHydMisuratore::Form_Activate() {
    // A row typed before the window was left is written first, after its
    // checks; when it is refused the window stays where it is, and an
    // opener's find is dropped.
    if (!meters_->Commit()) DataFindFirstCriteria.clear();
    RegistryForm::Form_Activate();
    data::SetDataDbComboRefresh(*dataScala, *dbcmbScala, false);
    dataAmbiente->Refresh();
    dbddAmbiente->Reload();
    Interno_Refresh();
}

void frmHydMisuratore::SelectScala(const QString& idScala) {
    if (txtIdScala->Text().trimmed().isEmpty()) return;
    data::DataFindFromList(*Data(), *dbcmbScala, kIdScala, idScala, txtIdScala->Text());
}

void frmHydMisuratore::Interno_Refresh() {
    dataInterno->setRecordSource(QStringLiteral("SELECT [Id Unità immobiliare], [Interno] FROM [Ana_Unità immobiliare]"
                                                " WHERE [Id Scala] ") +
                                 Long(idScala_) + QStringLiteral(" ORDER BY [Progressivo];"));
    dataInterno->Refresh();
    dbddInterno->Reload();
}

void frmHydMisuratore::Testata_Refresh() {
    const QString scala = dbcmbScala->Text();
    const int row = grid->Row();
    const QString interno = row >= 0 ? grid->CellText(row, ColInterno) : QString();
    RegistryForm::Testata_Refresh({scala, interno.trimmed().isEmpty() ? QString() : interno});
}

// A row typed and not yet written is checked and written first; when it
// fails its checks the grid keeps it and is not read again.
void frmHydMisuratore::DbGridData_Refresh() { meters_->Refresh([this] { LoadRows(); }); }

// The owners of every unit of the staircase come in one read, not one per row.
void frmHydMisuratore::LoadRows() {
    dao::RecordsetPtr rs;
    QHash<QString, QString> owners;
    data::RunSteps(
        {QStringLiteral("DbGridData_Refresh")},
        {[&] { xarrMisuratori.ReDim(0, -1, 0, grid->ColumnCount() - 1); },
         [&] {
             if (idScala_.isEmpty()) return;
             rs = data::MainDatabase().OpenRecordset(
                 QStringLiteral("SELECT Hyd_Misuratore.*, [Ana_Unità immobiliare].[Interno] FROM [Ana_Unità immobiliare] "
                                "INNER JOIN Hyd_Misuratore ON [Ana_Unità immobiliare].[Id Unità immobiliare] = "
                                "Hyd_Misuratore.[Id Unità immobiliare] WHERE [Ana_Unità immobiliare].[Id Scala] ") +
                     Long(idScala_) + QStringLiteral(" ORDER BY [Ana_Unità immobiliare].Progressivo;"),
                 dao::dbOpenSnapshot);
         },
         [&] {
             if (rs) owners = data::ProprietariDellaScala(idScala_);
         },
         [&] {
             for (int row = 0; rs && !rs->Eof(); ++row, rs->MoveNext()) {
                 const QString unit = data::CnvNullInStr(rs->Value(kIdUnita));
                 const auto field = [&](const char* name) {
                     return dao::Variant(data::CnvNullInStr(rs->Value(QString::fromUtf8(name))));
                 };
                 xarrMisuratori.InsertRows(row);
                 xarrMisuratori.setValue(row, ColIdUnita, dao::Variant(unit));
                 xarrMisuratori.setValue(row, ColInterno, field("Interno"));
                 xarrMisuratori.setValue(row, ColProprietario, dao::Variant(owners.value(unit)));
                 xarrMisuratori.setValue(row, ColIdMisuratore, field("Id Misuratore"));
                 xarrMisuratori.setValue(row, ColUbicazione, field("Id Ambiente"));
                 xarrMisuratori.setValue(row, ColMatricola, field("Matricola"));
                 xarrMisuratori.setValue(row, ColCifre, field("Numero di cifre intere"));
                 xarrMisuratori.setValue(row, ColNota, field("Nota"));
             }
         }});
    data::CloseRecordset(rs);
    grid->ReBind();
}

bool frmHydMisuratore::DbGridData_UpdateMisuratore(int row) {
    const auto cell = [&](int col) { return grid->CellValue(row, col); };
    const QString key = data::CnvNullInStr(cell(ColIdMisuratore)).trimmed();
    dao::RecordsetPtr rs;
    QString written;
    // Written whole or not at all: Ignora never counts a meter as stored that is not.
    const data::StepsEnd end = data::RunStepsWhole(
        {QStringLiteral("DbGridData_UpdateMisuratore")},
        {[&] {
             rs = data::MainDatabase().OpenRecordset(QStringLiteral("SELECT * FROM [Hyd_Misuratore] WHERE [Id Misuratore] ") +
                                                     data::GetCriteriaEqual(dao::Variant(key), dao::dbLong) +
                                                     QStringLiteral(";"));
             // The row's stored meter, deleted since the rows were read, leaves nothing to write the row to.
             if (rs->Eof() && !key.isEmpty()) dao::Raise(dao::err::RecordDeleted, QStringLiteral("Hyd_Misuratore"));
             if (rs->Eof()) rs->AddNew();
             else rs->Edit();
         },
         [&] {
             rs->setValue(kIdUnita, data::KeyParameter(data::CnvNullInStr(cell(ColIdUnita))));
             rs->setValue(QStringLiteral("Id Ambiente"), data::CnvEmptyInNull(cell(ColUbicazione)));
             rs->setValue(QStringLiteral("Matricola"), data::CnvEmptyInNull(cell(ColMatricola)));
             rs->setValue(QStringLiteral("Numero di cifre intere"), data::CnvEmptyInNull(cell(ColCifre)));
             rs->setValue(QStringLiteral("Nota"), data::CnvEmptyInNull(cell(ColNota)));
             rs->setValue(QStringLiteral("SysUtente"), dao::Variant(data::DatabaseForm().Utente));
             rs->setValue(QStringLiteral("SysDataOra"), dao::Variant(QDateTime::currentDateTime()));
             written = rs->Value(kIdMisuratore).toString();
             rs->Update();
             // The row keeps its meter's key, so that writing it again updates that meter.
             grid->setCellValue(row, ColIdMisuratore, dao::Variant(written));
         }});
    data::CloseRecordset(rs);
    return end == data::StepsEnd::Left;
}

// The meter of the row; a row never written has none. False when a failure
// ended it.
bool frmHydMisuratore::DbGridData_DeleteRow(int row) {
    const QString key = data::CnvNullInStr(grid->CellValue(row, ColIdMisuratore)).trimmed();
    if (key.isEmpty()) return true;
    return data::RunStepsWhole({QStringLiteral("DbGridData_DeleteRow")},
                               {[&] {
                                   data::MainDatabase().Execute(
                                       QStringLiteral("DELETE FROM [Hyd_Misuratore] WHERE [Id Misuratore] = ?;"),
                                       {data::KeyParameter(key)}, dao::dbFailOnError);
                               }}) == data::StepsEnd::Completed;
}

void frmHydMisuratore::KeyPress(int& KeyAscii) {
    data::FieldErrorRestore();
    if (KeyAscii == forms::kKeyEscape) return;
    if (grid->Col() == ColMatricola) KeyAscii = QChar(KeyAscii).toUpper().unicode();
    else if (grid->Col() == ColCifre) data::KeyPressDecimal(KeyAscii);
}

void frmHydMisuratore::cmdApriPalazzina_Click() {
    data::Windows().Open(QStringLiteral("frmAnaPalazzina"), data::OpenKind::ShowDirect,
                         {{QStringLiteral("IdPalazzina"), QStringLiteral("*")}});
}

void frmHydMisuratore::cmdApriUnitaImmobiliare_Click() {
    const int row = grid->Row();
    const QString unit = row >= 0 && row < grid->RowCount() ? grid->CellText(row, ColIdUnita) : QString();
    if (unit.trimmed().isEmpty() || idScala_.trimmed().isEmpty()) return;
    data::Windows().Open(QStringLiteral("frmAnaUnitaImmobiliareFull"), data::OpenKind::ShowDirect,
                         {{QStringLiteral("IdScala"), idScala_},
                          {QStringLiteral("IdUnitaImmobiliare"), QStringLiteral("*")},
                          {data::kDataFindFirstCriteria, QStringLiteral("[Id Unità immobiliare]=") + unit}});
}

}  // namespace water::setup
