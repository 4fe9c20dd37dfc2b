// The units-and-owners grid of the units-per-staircase editor: one row per
// unit and person tied to it, loaded into an array of the window's own and
// written row by row, each row as one unit of work.
#include "registry/frmAnaUnitaImmobiliare.h"

#include "data/Conversions.h"
#include "data/Criteria.h"
#include "data/DefaultDatabase.h"
#include "data/Steps.h"
#include "data/ValueQueries.h"
#include "data/frmDatabase.h"
#include "data/ui/DbComboLookups.h"
#include "data/ui/FieldChecks.h"
#include "data/ui/FieldError.h"
#include "data/ui/GridCosmetics.h"
#include "data/ui/KeyFilters.h"
#include "data/ui/PendingRow.h"
#include "data/ui/UniqueKeyChecks.h"
#include "platform/dao/Constants.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/GridColumn.h"
#include "platform/forms/GridDropDown.h"
#include "platform/forms/GridWidth.h"
#include "platform/forms/TextBox.h"
#include "registry/FieldBehaviour.h"
#include "registry/GridRowButton.h"
#include "registry/state/CurrentIds.h"
#include "water/setup/writers/SetupWriters.h"

#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>

#include <memory>
#include <vector>

namespace registry::windows {

namespace {

const QString kUnita = QStringLiteral("Ana_Unità immobiliare");
const QString kProprietario = QStringLiteral("Ana_Proprietario");
constexpr int kButtonRoom = 30;

QString Equal(const QString& value, std::int16_t type = dao::dbLong) {
    return data::GetCriteriaEqual(dao::Variant(value), type);
}

void Stamp(dao::Recordset& rs) {
    rs.setValue(QStringLiteral("SysUtente"), dao::Variant(data::DatabaseForm().Utente));
    rs.setValue(QStringLiteral("SysDataOra"), dao::Variant(QDateTime::currentDateTime()));
}

}  // namespace

void frmAnaUnitaImmobiliare::BuildGrid(QWidget& panel) {
    dbgUnitaImmobiliare = new forms::DbGrid(&panel);
    dbgUnitaImmobiliare->setObjectName(QStringLiteral("dbgUnitàImmobiliare"));
    dbgUnitaImmobiliare->AddColumns({QStringLiteral("Id Scala"), QStringLiteral("Id Unità immobiliare"),
                                     QStringLiteral("Interno"), QStringLiteral("Id Proprietario"),
                                     QStringLiteral("Id Anagrafica"), QStringLiteral("Cognome"), QStringLiteral("Nome"),
                                     QStringLiteral("Proprietario"), QStringLiteral("Residente"),
                                     QStringLiteral("Possesso (%)"), QStringLiteral("Data di inizio"),
                                     QStringLiteral("Data di fine")});
    for (int hidden : {ColIdScala, ColIdUnita, ColIdProprietario, ColIdAnagrafica, ColDataDiInizio, ColDataDiFine})
        dbgUnitaImmobiliare->Columns(hidden)->setVisible(false);
    for (int flag : {ColProprietario, ColResidente}) dbgUnitaImmobiliare->Columns(flag)->setCheckBox(true);
    // Wide enough for the caption of its band.
    dbgUnitaImmobiliare->Columns(ColInterno)->setWidth(130);
    dbgUnitaImmobiliare->Columns(ColCognome)->setWidth(140);
    dbgUnitaImmobiliare->Columns(ColNome)->setWidth(110);
    for (int narrow : {ColProprietario, ColResidente, ColPossesso}) dbgUnitaImmobiliare->Columns(narrow)->setWidth(80);

    dbddInterno = new forms::GridDropDown(this);
    dbddInterno->setObjectName(QStringLiteral("dbddInterno"));
    dbddInterno->setRowSource(dataInterno);
    dbddInterno->setListField(QStringLiteral("Interno"));
    dbddInterno->setColumnHeaders(false);
    dbddInterno->AddColumn(QStringLiteral("Interno"));
    dbddInterno->AddColumn(QStringLiteral("Id Unità immobiliare"), false);
    dbgUnitaImmobiliare->Columns(ColInterno)->setDropDown(dbddInterno);
    dbddAnagrafica = new forms::GridDropDown(this);
    dbddAnagrafica->setObjectName(QStringLiteral("dbddAnagrafica"));
    dbddAnagrafica->setRowSource(dataAnagrafica);
    dbddAnagrafica->setListField(QStringLiteral("Cognome"));
    dbddAnagrafica->setColumnHeaders(false);
    for (const char* field : {"Cognome", "Nome", "Indirizzo", "CAP", "Comune", "Provincia", "Stato"})
        dbddAnagrafica->AddColumn(QString::fromUtf8(field));
    dbddAnagrafica->AddColumn(QStringLiteral("Id Anagrafica"), false);
    dbgUnitaImmobiliare->Columns(ColCognome)->setDropDown(dbddAnagrafica);

    dbgUnitaImmobiliare->setArray(&rows_);
    // "Interno" stays while the person's columns scroll under their own caption.
    dbgUnitaImmobiliare->setFrozenColumns(ColInterno + 1);
    dbgUnitaImmobiliare->setBandCaptions(QStringLiteral("Unità immobiliari"), QStringLiteral("Proprietari/Inquilini"));
    dbgUnitaImmobiliare->setRowStyle([this](int row, forms::RowStyle& style) { RowStyleOf(row, style); });
    data::DbGrid_Initialize(*dbgUnitaImmobiliare);
    // The window opens wide enough for "Residente" and "Possesso (%)" without the scroll bar.
    forms::WideEnoughForColumns(*dbgUnitaImmobiliare);

    cmdApriUnitaImmobiliare =
        OpenerButton(panel, QStringLiteral("cmdApriUnitàImmobiliare"), QStringLiteral("Apri: UNITA' IMMOBILIARE"));
    cmdApriAnagrafica =
        OpenerButton(panel, QStringLiteral("cmdApriAnagrafica"), QStringLiteral("Apri: PROPRIETARIO/INQUILINO"));
    auto* layout = new QHBoxLayout(&panel);
    layout->setContentsMargins(kButtonRoom, 0, kButtonRoom, 0);
    layout->addWidget(dbgUnitaImmobiliare);

    // Every path that writes a row (leaving it, the grid's Update, a reload,
    // an activation, the staircase's save) runs the row's checks first.
    pending_ = new data::PendingRow(
        *this, *dbgUnitaImmobiliare, [this](int row) { return UnitaImmobiliare_CheckRow(row); },
        [this](int row) { return UnitaImmobiliare_UpdateRow(row); });
    // The staircase is the window's; a stored row stands for its unit and
    // its tie; a person picked from the list is an entry of it.
    pending_->RefersTo(QStringLiteral("UnitàImmobiliare_UpdateRow"),
                       {{data::Reference::Kind::Record, ColIdScala, QStringLiteral("Ana_Scala"), col::IdScala},
                        {data::Reference::Kind::Row, ColIdUnita, kUnita, col::IdUnitaImmobiliare},
                        {data::Reference::Kind::Row, ColIdProprietario, kProprietario, col::IdProprietario},
                        {data::Reference::Kind::Entry, ColIdAnagrafica, QStringLiteral("Ana_Anagrafica"), col::IdAnagrafica,
                         ColCognome}});
    // The labels offered for "Interno" go with the rows read again.
    connect(pending_, &data::PendingRow::RowGone, this, [this] { Interno_Refresh(); });
    connect(dbgUnitaImmobiliare, &forms::DbGrid::KeyPress, this, [this](int& KeyAscii) { GridKeyPress(KeyAscii); });
    connect(dbgUnitaImmobiliare, &forms::DbGrid::Change, this, [] { data::FieldErrorRestore(); });
    connect(dbgUnitaImmobiliare, &forms::DbGrid::OnAddNew, this, [this] { GridAddNew(); });
    pending_->Deletes(QStringLiteral("UnitàImmobiliare_DeleteRow"),
                      [this](int row) { return UnitaImmobiliare_DeleteRow(row); });
    connect(dbgUnitaImmobiliare, &forms::DbGrid::AfterDelete, this, [this] { Interno_Refresh(); });
    // The window's checks and messages stand in place of the grid's own.
    connect(dbgUnitaImmobiliare, &forms::DbGrid::Error, this, [](int, int& Response) { Response = forms::vbDataErrContinue; });
    connect(dbgUnitaImmobiliare, &forms::DbGrid::DropDownChosen, this,
            [this](int ColIndex, const QHash<QString, dao::Variant>& fields) {
                OwnerRow row(*dbgUnitaImmobiliare, dbgUnitaImmobiliare->Row());
                const QStringList chosen = ColIndex == ColInterno
                                               ? QStringList{col::IdUnitaImmobiliare, col::Interno}
                                               : QStringList{col::IdAnagrafica, col::Cognome, col::Nome};
                for (const QString& field : chosen) row.setValue(field, fields.value(field));
            });
    connect(dbgUnitaImmobiliare, &forms::DbGrid::RowColChange, this, [this](int, int) { RowColChange(); });
    connect(dbgUnitaImmobiliare, &forms::DbGrid::Scrolled, this, [this] { MoveButtons(); });
    OnEvent(*dbgUnitaImmobiliare, QEvent::Resize, [this] { MoveButtons(); });
    OnEvent(*dbgUnitaImmobiliare, QEvent::Move, [this] { MoveButtons(); });
    connect(cmdApriUnitaImmobiliare, &QPushButton::clicked, this, [this] { cmdApriUnitaImmobiliare_Click(); });
    connect(cmdApriAnagrafica, &QPushButton::clicked, this, [this] { cmdApriAnagrafica_Click(); });
}

// The unit's button at the grid's left edge, the person's at its right, both level with the current row.
void frmAnaUnitaImmobiliare::MoveButtons() {
    const QRect grid = dbgUnitaImmobiliare->geometry();
    data::DbGridButton_Move(*cmdApriUnitaImmobiliare, *dbgUnitaImmobiliare);
    cmdApriUnitaImmobiliare->move(grid.left() - cmdApriUnitaImmobiliare->width() - 2, cmdApriUnitaImmobiliare->y());
    data::DbGridButton_Move(*cmdApriAnagrafica, *dbgUnitaImmobiliare);
    cmdApriAnagrafica->move(grid.right() + 2, cmdApriAnagrafica->y());
}

void frmAnaUnitaImmobiliare::RowColChange() {
    MoveButtons();
    Testata_Refresh();
}

void frmAnaUnitaImmobiliare::GridKeyPress(int& KeyAscii) {
    data::FieldErrorRestore();
    if (KeyAscii != forms::kKeyEscape && dbgUnitaImmobiliare->Col() == ColPossesso) data::KeyPressDecimal(KeyAscii);
}

void frmAnaUnitaImmobiliare::GridAddNew() {
    OwnerRow(*dbgUnitaImmobiliare, dbgUnitaImmobiliare->EditRow()).setValue(col::IdScala, dao::Variant(txtIdScala->Text()));
}

void frmAnaUnitaImmobiliare::RowStyleOf(int row, forms::RowStyle& style) const {
    TieRowStyle(OwnerRow(*dbgUnitaImmobiliare, row), style);
}

void frmAnaUnitaImmobiliare::UnitaImmobiliare_Refresh() {
    // Rows are typed only into a stored staircase, the current record of Data.
    dbgUnitaImmobiliare->setEnabled(!txtIdScala->Text().trimmed().isEmpty());
    pending_->Refresh([this] { LoadRows(); });
}

// The units in their sequence; within a unit the ties without an end first,
// then by end, owners first, the larger share first, then by name. A unit
// without ties is one row with its "Interno" alone.
void frmAnaUnitaImmobiliare::LoadRows() {
    dao::RecordsetPtr rs;
    data::RunSteps(
        {QStringLiteral("UnitàImmobiliare_Refresh")},
        {[&] {
             rs = data::MainDatabase().OpenRecordset(
                 QStringLiteral(
                     "SELECT [Ana_Unità immobiliare].[Id Scala], [Ana_Unità immobiliare].[Id Unità immobiliare], "
                     "[Ana_Unità immobiliare].Interno, Ana_Proprietario.[Id Proprietario], Ana_Proprietario.[Id Anagrafica], "
                     "Ana_Anagrafica.Cognome, Ana_Anagrafica.Nome, Ana_Proprietario.Proprietario, Ana_Proprietario.Residente, "
                     "Ana_Proprietario.[Percentuale di possesso], Ana_Proprietario.[Data di inizio], "
                     "Ana_Proprietario.[Data di fine]"
                     " FROM (((Ana_Palazzina INNER JOIN Ana_Scala ON Ana_Palazzina.[Id Palazzina] = Ana_Scala.[Id Palazzina])"
                     " INNER JOIN [Ana_Unità immobiliare] ON Ana_Scala.[Id Scala] = [Ana_Unità immobiliare].[Id Scala])"
                     " LEFT JOIN Ana_Proprietario ON [Ana_Unità immobiliare].[Id Unità immobiliare] = "
                     "Ana_Proprietario.[Id Unità immobiliare])"
                     " LEFT JOIN Ana_Anagrafica ON Ana_Anagrafica.[Id Anagrafica] = Ana_Proprietario.[Id Anagrafica]"
                     " WHERE Ana_Palazzina.[Id Condominio] ") +
                 Filter(registry::frmAnaCondominio().IdCondominio) +
                 QStringLiteral(" AND [Ana_Unità immobiliare].[Id Scala] ") + Filter(txtIdScala->Text()) +
                 QStringLiteral(" ORDER BY [Ana_Unità immobiliare].Progressivo, [Ana_Unità immobiliare].[Id Unità immobiliare], "
                                "Ana_Proprietario.[Data di fine], Ana_Proprietario.[Proprietario], "
                                "Ana_Proprietario.[Percentuale di possesso] DESC, Ana_Anagrafica.Cognome;"),
                 dao::dbOpenSnapshot);
         },
         [&] { ReadRows(*rs, rows_, ColumnCount); },
         [&] {
             dbgUnitaImmobiliare->ReBind();
             // The row now current may stand for another unit: the header and
             // the buttons follow it, told by the grid when it moves. A freshly
             // read staircase stands on its first row, not on the new-row line.
             if (dbgUnitaImmobiliare->Row() < 0 && dbgUnitaImmobiliare->RowCount() > 0) dbgUnitaImmobiliare->setRow(0);
             else RowColChange();
             rowsRead_ = true;
         }});
    data::CloseRecordset(rs);
}

bool frmAnaUnitaImmobiliare::UnitaImmobiliare_CheckRow(int index) {
    if (data::flagFieldError) return true;
    const OwnerRow row(*dbgUnitaImmobiliare, index);
    const auto column = [&](int c) { return dbgUnitaImmobiliare->Columns(c); };
    data::FieldRequired(column(ColInterno), this);
    // A stored unit renamed onto the label of another unit of its staircase.
    if (!data::flagFieldError && !row.IsBlank(col::IdUnitaImmobiliare)) {
        const QString interno = row.Text(col::Interno);
        data::FieldUniqueKeyOnSet(QStringLiteral("[Id Scala] ") + Equal(row.Text(col::IdScala)) +
                                      QStringLiteral(" AND [Interno] ") + Equal(interno, dao::dbText),
                                  column(ColInterno), this,
                                  QStringLiteral("L'INTERNO   -> ") + interno +
                                      QStringLiteral(" <-   è già presente nella relativa scala"),
                                  {}, kUnita,
                                  QStringLiteral("[Id Unità immobiliare] ") + Equal(row.Text(col::IdUnitaImmobiliare)));
    }
    data::FieldRequired(column(ColCognome), this);
    Proprietario_CheckNominativo(*this, row);
    data::FieldNumeric(column(ColPossesso), this);
    data::FieldRange(column(ColPossesso), this, 0, 100);
    if (data::flagFieldError) data::FieldErrorFocusGrid(*dbgUnitaImmobiliare);
    return data::flagFieldError;
}

// Unit, person, tie and meter, each found or created and its id put into the
// row at once, all as one: a failure leaves none of them written and the row
// as it was before, so the next attempt creates each once.
bool frmAnaUnitaImmobiliare::UnitaImmobiliare_UpdateRow(int index) {
    OwnerRow row(*dbgUnitaImmobiliare, index);
    const bool written = WriteRowKeptAsTyped(*this, row, QStringLiteral("UnitàImmobiliare_UpdateRow"), [&] {
        const dao::Variant unit = UnitaImmobiliare_GetIdUnitaImmobiliare(index);
        if (unit.isNull()) return false;
        row.setValue(col::IdUnitaImmobiliare, unit);
        const dao::Variant person = DBGrid_GetIdAnagrafica(*this, row);
        if (person.isNull() || forms::TextOf(person).isEmpty()) return false;
        row.setValue(col::IdAnagrafica, person);
        const dao::Variant tie = UnitaImmobiliare_GetIdProprietario(index);
        if (tie.isNull()) return false;
        row.setValue(col::IdProprietario, tie);
        QString meter;
        return water::setup::Importa_PalazzinaScala_ScriviUIMisuratore(forms::TextOf(unit), meter);
    });
    if (written) Interno_Refresh();
    return written;
}

dao::Variant frmAnaUnitaImmobiliare::UnitaImmobiliare_GetIdUnitaImmobiliare(int index) {
    const OwnerRow row(*dbgUnitaImmobiliare, index);
    const QString id = row.Text(col::IdUnitaImmobiliare);
    const QString scala = row.Text(col::IdScala);
    const QString interno = row.Text(col::Interno);
    dao::Variant result = row.Value(col::IdUnitaImmobiliare);
    dao::RecordsetPtr rs;
    const data::StepsEnd end = data::RunStepsWhole(
        {QStringLiteral("UnitàImmobiliare_GetIdUnitàImmobiliare")},
        {[&] {
             // The label is the unit's identity within its staircase: exact, letter case aside.
             const QString criteria = id.isEmpty() ? QStringLiteral("[Id Scala] ") + Equal(scala) +
                                                         QStringLiteral(" AND [Interno] ") + Equal(interno, dao::dbText)
                                                   : QStringLiteral("[Id Unità immobiliare] ") + Equal(id);
             rs = data::MainDatabase().OpenRecordset(QStringLiteral("SELECT * FROM [Ana_Unità immobiliare] WHERE ") +
                                                     criteria + QStringLiteral(" ORDER BY [Id Unità immobiliare];"));
         },
         [&] {
             // Run again after a refused write, the step starts from the unit as
             // stored: the refused edit would otherwise read as the stored label.
             if (rs->EditMode() != dao::dbEditNone) rs->CancelUpdate();
             const QString ofScala = QStringLiteral("[Id Scala] ") + Equal(scala);
             // The row's unit, deleted since the rows were read, leaves nothing to write the row to.
             if (!id.isEmpty() && rs->Eof()) dao::Raise(dao::err::RecordDeleted, kUnita);
             if (id.isEmpty() && !rs->Eof()) {
                 result = rs->Value(QStringLiteral("Id Unità immobiliare"));
             } else if (id.isEmpty()) {
                 rs->AddNew();
                 result = rs->Value(QStringLiteral("Id Unità immobiliare"));
                 rs->setValue(QStringLiteral("Id Scala"), dao::Variant(scala));
                 rs->setValue(QStringLiteral("Codice unità immobiliare"),
                              dao::Variant(NextNumber(kUnita, QStringLiteral("Codice unità immobiliare"), ofScala)));
                 rs->setValue(QStringLiteral("Progressivo"), dao::Variant(NextNumber(kUnita, QStringLiteral("Progressivo"), ofScala)));
                 rs->setValue(QStringLiteral("Interno"), dao::Variant(interno));
                 Stamp(*rs);
                 rs->Update();
             } else if (const QString stored = forms::TextOf(rs->Value(QStringLiteral("Interno"))).trimmed();
                        !stored.isEmpty() && !interno.isEmpty() && stored.compare(interno, Qt::CaseInsensitive) != 0) {
                 rs->Edit();
                 rs->setValue(QStringLiteral("Interno"), dao::Variant(interno));
                 Stamp(*rs);
                 rs->Update();
             }
         }});
    data::CloseRecordset(rs);
    return end == data::StepsEnd::Left ? dao::Variant::Null() : result;
}

dao::Variant frmAnaUnitaImmobiliare::UnitaImmobiliare_GetIdProprietario(int index) {
    OwnerRow row(*dbgUnitaImmobiliare, index);
    const QString id = row.Text(col::IdProprietario);
    const QString unit = row.Text(col::IdUnitaImmobiliare);
    dao::Variant result = row.Value(col::IdProprietario);
    dao::RecordsetPtr rs;
    const data::StepsEnd end = data::RunStepsWhole(
        {QStringLiteral("UnitàImmobiliare_GetIdProprietario")},
        {[&] {
             const QString criteria = id.isEmpty() ? QStringLiteral("[Id Unità immobiliare] ") + Equal(unit) +
                                                         QStringLiteral(" AND [Id Anagrafica] ") +
                                                         Equal(row.Text(col::IdAnagrafica))
                                                   : QStringLiteral("[Id Proprietario] ") + Equal(id);
             rs = data::MainDatabase().OpenRecordset(QStringLiteral("SELECT * FROM [Ana_Proprietario] WHERE ") + criteria +
                                                     QStringLiteral(" ORDER BY [Id Proprietario];"));
         },
         [&] {
             // So does its tie.
             if (!id.isEmpty() && rs->Eof()) dao::Raise(dao::err::RecordDeleted, kProprietario);
             // The person's tie to the unit exists already: it stays as stored.
             if (id.isEmpty() && !rs->Eof()) {
                 result = rs->Value(QStringLiteral("Id Proprietario"));
                 return;
             }
             if (id.isEmpty()) {
                 rs->AddNew();
                 result = rs->Value(QStringLiteral("Id Proprietario"));
                 rs->setValue(QStringLiteral("Codice proprietario"),
                              dao::Variant(NextNumber(kProprietario, QStringLiteral("Codice proprietario"),
                                                      QStringLiteral("[Id Unità immobiliare] ") + Equal(unit))));
             } else {
                 rs->Edit();
             }
             rs->setValue(QStringLiteral("Id Unità immobiliare"), row.Value(col::IdUnitaImmobiliare));
             rs->setValue(QStringLiteral("Id Anagrafica"), row.Value(col::IdAnagrafica));
             rs->setValue(QStringLiteral("Proprietario"), dao::Variant(Proprietario_DefaultTipo(row)));
             rs->setValue(QStringLiteral("Residente"), dao::Variant(row.Ticked(col::Residente)));
             Proprietario_DefaultPossesso(row);
             rs->setValue(QStringLiteral("Percentuale di possesso"), data::CnvEmptyInNull(row.Value(col::Possesso)));
             Stamp(*rs);
             rs->Update();
         }});
    data::CloseRecordset(rs);
    return end == data::StepsEnd::Left ? dao::Variant::Null() : result;
}

// One of several ties of a unit goes alone; the last one (or none) takes
// the unit with it, and with the unit its meter and millesimal values. The
// person stays.
bool frmAnaUnitaImmobiliare::UnitaImmobiliare_DeleteRow(int index) {
    const OwnerRow row(*dbgUnitaImmobiliare, index);
    const QString unit = row.Text(col::IdUnitaImmobiliare);
    const QString tie = row.Text(col::IdProprietario);
    if (unit.isEmpty()) return true;
    dao::RecordsetPtr rs;
    const data::StepsEnd end = data::RunStepsWhole(
        {QStringLiteral("UnitàImmobiliare_DeleteRow")},
        {[&] {
             const bool several = data::GetValueCount(kProprietario, QStringLiteral("Id Unità immobiliare"),
                                                      QStringLiteral("[Id Unità immobiliare] ") + Equal(unit)) > 1;
             rs = data::MainDatabase().OpenRecordset(
                 several ? QStringLiteral("SELECT * FROM [Ana_Proprietario] WHERE [Id Proprietario] ") + Equal(tie)
                         : QStringLiteral("SELECT * FROM [Ana_Unità immobiliare] WHERE [Id Unità immobiliare] ") + Equal(unit));
         },
         [&] {
             if (!rs->Eof()) rs->Delete();
         }});
    data::CloseRecordset(rs);
    return end == data::StepsEnd::Completed;
}

}  // namespace registry::windows
