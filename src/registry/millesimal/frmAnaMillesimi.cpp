/*
 * Shows and edits the value each unit of one staircase has in one millesimal table, with totals
 * for the staircase, its building and the condominium. The staircase is the current record of the
 * form's data control, while the table is a separate choice kept in idTabella_. A move to a
 * staircase runs DataRepositionAfter, which copies the ids from the hidden fields, reloads the
 * grid and then recomputes the totals. Picking a table takes the same path, by finding the shown
 * staircase again once idTabella_ has changed. A typed value waits in values_, the pending row,
 * until it is checked and DbGridData_UpdateMillesimo writes it to Ana_Millesimo.
 */
#include "registry/millesimal/frmAnaMillesimi.h"

#include "data/Conversions.h"
#include "data/Criteria.h"
#include "data/DecimalFormat.h"
#include "data/DefaultDatabase.h"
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
#include "platform/dao/Database.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Rounding.h"
#include "platform/forms/BoundControl.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbCombo.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/GridColumn.h"
#include "platform/forms/NumberFormat.h"
#include "platform/forms/TextBox.h"
#include "registry/FieldBehaviour.h"
#include "registry/FieldRows.h"
#include "registry/state/CurrentIds.h"

#include <QDateTime>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>
#include <utility>

namespace registry::windows {

namespace {

const QString kTitolo = QStringLiteral("Millesimi per scala");
const QString kTestataTip = QStringLiteral("Palazzina/Scala");
const QString kIdScala = QStringLiteral("Id Scala");
const QString kIdPalazzina = QStringLiteral("Id Palazzina");
const QString kIdUnita = QStringLiteral("Id Unità immobiliare");
const QString kIdTabella = QStringLiteral("Id Tabella millesimale");
const QString kValore = QStringLiteral("Valore");

// Read at each call and not kept, so a query built here uses the condominium that is current at
// that moment.
QString IdCondominio() { return registry::frmAnaCondominio().IdCondominio; }
// Long and Equal both return the tail of a condition with its operator, so callers put just the
// field name and a space in front. The find criteria further down write their own "= " and append
// the bare id instead.
QString Long(const QString& id) { return data::GetCriteriaFilter(dao::Variant(id), dao::dbLong); }
QString Equal(const QString& id) { return data::GetCriteriaEqual(dao::Variant(id), dao::dbLong); }

// The joins and the condition that keep the units of a level, "" for a level
// that has none or whose id is missing.
QString LevelScope(const QString& level, const QString& idScala, const QString& idPalazzina) {
    // The inner join drops units without a stored value, which adds nothing wrong to a sum because
    // they count as 0. Each result must end inside its WHERE clause, since GetTotaleMillesimi
    // appends the table's condition with AND.
    const QString units = QStringLiteral("[Ana_Unità immobiliare] INNER JOIN [Ana_Millesimo] ON "
                                         "[Ana_Unità immobiliare].[Id Unità immobiliare] = [Ana_Millesimo].[Id Unità immobiliare]");
    // Access SQL wants the earlier join in parentheses before another one is added, so each wider
    // level wraps the text of the narrower one.
    const QString staircases = QStringLiteral("(") + units +
                               QStringLiteral(") INNER JOIN [Ana_Scala] ON [Ana_Scala].[Id Scala] = [Ana_Unità immobiliare].[Id Scala]");
    if (level == QStringLiteral("Scala") && !idScala.isEmpty())
        return units + QStringLiteral(" WHERE [Ana_Unità immobiliare].[Id Scala] ") + Equal(idScala);
    // The building's id is already a field of Ana_Scala, so this level needs two joins; the
    // condominium's id is only reached through Ana_Palazzina, which costs a third.
    if (level == QStringLiteral("Palazzina") && !idPalazzina.isEmpty())
        return staircases + QStringLiteral(" WHERE [Ana_Scala].[Id Palazzina] ") + Equal(idPalazzina);
    if (level == QStringLiteral("Condominio") && !IdCondominio().isEmpty())
        return QStringLiteral("(") + staircases +
               QStringLiteral(") INNER JOIN [Ana_Palazzina] ON [Ana_Palazzina].[Id Palazzina] = [Ana_Scala].[Id Palazzina]"
                              " WHERE [Ana_Palazzina].[Id Condominio] ") +
               Equal(IdCondominio());
    return {};
}

}  // namespace

// The order matters: ComboRow creates the combos before their row sources are set, and BuildGrid
// creates cmdApriUnitaImmobiliare and the panel's content before the layout and the connections at
// the end use them. BuildTotals likewise has to run before frameTotali is laid out.
frmAnaMillesimi::frmAnaMillesimi(QWidget* parent)
    : RegistryForm(QStringLiteral("Ana_Scala"), kTitolo, {8415, 5205}, QStringLiteral("txtSysDataOra"), parent),
      dataTabellaMillesimale(new forms::DataControl(this)), dataScala(new forms::DataControl(this)) {
    KeepDesignCaption = true;
    Testata()->setToolTip(kTestataTip);
    Data()->setTag(QStringLiteral("Scala"));
    // The rows join the buildings for their codes and names; a save stamps the staircase.
    Data()->setUpdateTable(QStringLiteral("Ana_Scala"));
    // These two controls just feed the combo lists, so they stay hidden; the user moves through
    // the staircases with the form's own data control.
    for (forms::DataControl* lookup : {dataTabellaMillesimale, dataScala}) {
        lookup->setVisible(false);
        RegisterDataControl(lookup);
    }
    dataTabellaMillesimale->setObjectName(QStringLiteral("dataTabellaMillesimale"));
    dataTabellaMillesimale->setTag(QStringLiteral("Ana_Tabella millesimale"));
    dataScala->setObjectName(QStringLiteral("dataScala"));
    dataScala->setTag(QStringLiteral("Ana_Scala"));

    // The two lists with their labels above the grid and the totals, which take the whole width.
    auto* lists = new QWidget(Body());
    FieldRows rows(*lists, *Data());
    // The hidden fields follow the current record, and DataRepositionAfter takes the staircase and
    // building ids from them.
    txtIdScala = rows.HiddenId(QStringLiteral("txtIdScala"), kIdScala);
    txtIdPalazzina = rows.HiddenId(QStringLiteral("txtIdPalazzina"), kIdPalazzina);
    rows.Add(QStringLiteral("Tabella millesimale:"),
             ComboRow(dbcmbTabellaMillesimale, cmdApriTabellaMillesimale, QStringLiteral("dbcmbTabellaMillesimale"),
                      QStringLiteral("Elenco tabelle millesimali"), QStringLiteral("cmdApriTabellaMillesimale"),
                      QStringLiteral("Apri: TABELLE MILLESIMALI")));
    dbcmbTabellaMillesimale->setRowSource(dataTabellaMillesimale);
    rows.Add(QStringLiteral("Palazzina/Scala:"),
             ComboRow(dbcmbScala, cmdApriPalazzina, QStringLiteral("dbcmbScala"),
                      QStringLiteral("Elenco delle palazzine e delle scali"), QStringLiteral("cmdApriPalazzina"),
                      QStringLiteral("Apri: PALAZZINA/SCALA")));
    dbcmbScala->setRowSource(dataScala);
    auto* panel = new QWidget(Body());
    BuildGrid(*panel);
    BuildTotals();
    auto* layout = new QVBoxLayout(Body());
    layout->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(lists);
    layout->addWidget(panel, 1);
    layout->addWidget(frameTotali);

    // Qt emits activated for a choice by the user and not for one set in code, so the setBoundText
    // calls in this class do not come back through SelectTabella or SelectScala. Text that matches
    // no entry of the list is ignored.
    connect(dbcmbTabellaMillesimale, &QComboBox::activated, this, [this] {
        if (dbcmbTabellaMillesimale->MatchedWithList()) SelectTabella(dbcmbTabellaMillesimale->BoundText());
    });
    connect(dbcmbScala, &QComboBox::activated, this, [this] {
        if (dbcmbScala->MatchedWithList()) SelectScala(dbcmbScala->BoundText());
    });
    connect(cmdApriTabellaMillesimale, &QPushButton::clicked, this, [this] { cmdApriTabellaMillesimale_Click(); });
    connect(cmdApriPalazzina, &QPushButton::clicked, this, [this] { cmdApriPalazzina_Click(); });
    connect(cmdApriUnitaImmobiliare, &QPushButton::clicked, this, [this] { cmdApriUnitaImmobiliare_Click(); });
}

// Fills the caller's combo and button members through the reference parameters and returns the row
// that holds them. The list shows the field Descrizione, so the queries in DataSourceInitialize
// have to supply a column with that alias.
QWidget* frmAnaMillesimi::ComboRow(forms::DbCombo*& combo, QPushButton*& button, const QString& name,
                                   const QString& tip, const QString& buttonName, const QString& buttonTip) {
    auto* row = new QWidget(Body());
    combo = new forms::DbCombo(row);
    combo->setObjectName(name);
    combo->setToolTip(tip);
    combo->setListField(QStringLiteral("Descrizione"));
    button = new QPushButton(QStringLiteral("..."), row);
    button->setObjectName(buttonName);
    button->setToolTip(buttonTip);
    button->setFixedWidth(24);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(combo, 1);
    layout->addWidget(button);
    return row;
}

// The checks, LoadRows and the write address columns through the Col constants, so the order of
// the AddColumn calls has to agree with them. The two id columns are hidden but needed: they tell
// the write which unit and table a row belongs to.
void frmAnaMillesimi::BuildGrid(QWidget& panel) {
    grid = new forms::DbGrid(&panel);
    grid->setObjectName(QStringLiteral("dbgData"));
    grid->AddColumn(kIdUnita)->setVisible(false);
    grid->AddColumn(kIdTabella)->setVisible(false);
    grid->AddColumn(QStringLiteral("Interno"))->setWidth(70);
    forms::GridColumn* owners = grid->AddColumn(QStringLiteral("Proprietario"));
    owners->setWidth(280);
    owners->setMultiLine(true);
    grid->AddColumn(QStringLiteral("Valore millesimale"))->setWidth(120);
    for (int column : {ColIdUnita, ColIdTabella, ColInterno, ColProprietario}) grid->Columns(column)->setLocked(true);
    // Only the value is typed: the grid never adds or deletes units.
    grid->setAllowAddNew(false);
    grid->setAllowDelete(false);
    // An upper bound of -1 means no rows yet. The column range comes from the grid, so this has to
    // follow the last AddColumn: five columns give 0 to 4.
    array_.ReDim(0, -1, 0, grid->ColumnCount() - 1);
    // The grid works on the member array itself, so LoadRows can change array_ and then only has
    // to call ReBind.
    grid->setArray(&array_);
    setDbgData(grid);
    data::DbGrid_Initialize(*grid);
    // The two callbacks answer in opposite senses: the check returns true when the value is
    // refused, the write returns true when it was stored.
    values_ = new data::PendingRow(
        *this, *grid, [this](int) { return DataCheckError_DbGrid(); },
        [this](int row) {
            // DbGridData_UpdateMillesimo returns true on failure, hence the negation. The totals
            // are summed by queries on Ana_Millesimo, so they are worth reading again only after
            // the value is stored.
            const bool written = !DbGridData_UpdateMillesimo(row);
            if (written) Totali_Refresh();
            return written;
        });
    values_->WritesAsUnit(QStringLiteral("DbGridData_UpdateMillesimo"));
    // A value is its unit's in its table: without either there is nothing to write it to.
    values_->RefersTo(QStringLiteral("DbGridData_UpdateMillesimo"),
                      {{data::Reference::Kind::Row, ColIdUnita, QStringLiteral("Ana_Unità immobiliare"), kIdUnita},
                       {data::Reference::Kind::Row, ColIdTabella, QStringLiteral("Ana_Tabella millesimale"), kIdTabella}});
    cmdApriUnitaImmobiliare = new QPushButton(QStringLiteral("..."), &panel);
    cmdApriUnitaImmobiliare->setObjectName(QStringLiteral("cmdApriUnitàImmobiliare"));
    cmdApriUnitaImmobiliare->setToolTip(QStringLiteral("Apri: UNITA' IMMOBILIARI"));
    cmdApriUnitaImmobiliare->setFixedWidth(24);
    auto* layout = new QHBoxLayout(&panel);
    // The right margin of 30 keeps room for the button that MoveButton places beside the grid: its
    // offset and its width of 24 fit inside it.
    layout->setContentsMargins(0, 0, 30, 0);
    layout->addWidget(grid);

    connect(grid, &forms::DbGrid::KeyPress, this, [this](int& KeyAscii) { KeyPress(KeyAscii); });
    connect(grid, &forms::DbGrid::Change, this, [] { data::FieldErrorRestore(); });
    // A refused value shows the check's message alone.
    connect(grid, &forms::DbGrid::Error, this, [](int, int& Response) { Response = forms::vbDataErrContinue; });
    // The button belongs to the current row but is not part of the grid, so it has to be placed
    // again whenever the row, the scroll position or the grid's geometry changes.
    connect(grid, &forms::DbGrid::RowColChange, this, [this](int, int) { MoveButton(); });
    connect(grid, &forms::DbGrid::Scrolled, this, [this] { MoveButton(); });
    OnEvent(*grid, QEvent::Resize, [this] { MoveButton(); });
    OnEvent(*grid, QEvent::Move, [this] { MoveButton(); });
}

void frmAnaMillesimi::BuildTotals() {
    frameTotali = new QGroupBox(QStringLiteral("Totali"), Body());
    frameTotali->setObjectName(QStringLiteral("frameTotali"));
    auto* layout = new QGridLayout(frameTotali);
    int column = 0;
    // Each entry pairs a heading with the address of the label member to create, so the loop can
    // assign the member through the pointer.
    for (auto [heading, label, name] : {std::tuple{"Scala", &lblTotaleScala, "lblTotaleScala"},
                                        std::tuple{"Palazzina", &lblTotalePalazzina, "lblTotalePalazzina"},
                                        std::tuple{"Condominio", &lblTotaleCondominio, "lblTotaleCondominio"}}) {
        layout->addWidget(new QLabel(QString::fromUtf8(heading), frameTotali), 0, column, Qt::AlignCenter);
        *label = new QLabel(frameTotali);
        (*label)->setObjectName(QString::fromUtf8(name));
        (*label)->setFrameShape(QFrame::Panel);
        (*label)->setFrameShadow(QFrame::Sunken);
        (*label)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The column advances only after the label is placed, which puts it under its own heading:
        // Scala in column 0, Palazzina in 1, Condominio in 2.
        layout->addWidget(*label, 1, column++);
    }
}

// Ana_Scala.* supplies the two ids the hidden fields are bound to. The order by building code and
// then staircase code decides which staircase is the first one, and it matches the order of the
// dataScala list.
QString frmAnaMillesimi::DataRecordSource() const {
    return QStringLiteral("SELECT [Codice palazzina], [Palazzina], [Ana_Scala].* FROM [Ana_Palazzina] INNER JOIN "
                          "[Ana_Scala] ON [Ana_Palazzina].[Id Palazzina] = [Ana_Scala].[Id Palazzina]"
                          " WHERE [Ana_Palazzina].[Id Condominio] ") +
           Long(IdCondominio()) + QStringLiteral(" ORDER BY [Codice palazzina], [Codice scala];");
}

void frmAnaMillesimi::DataSourceInitialize() {
    const QString criterion = Long(IdCondominio());
    dataTabellaMillesimale->setDatabaseName(data::DatabaseForm().NameDb());
    // In Access SQL the & operator treats Null as empty text, so a table with code A and no name
    // is still listed, as "A - ". The combo shows this text, while its bound column returns the
    // id.
    data::SetDataDbComboSql(
        *dataTabellaMillesimale, *dbcmbTabellaMillesimale,
        QStringLiteral("SELECT [Ana_Tabella millesimale].[Id Tabella millesimale], [Codice Tabella millesimale] & ' - ' & "
                       "[Tabella millesimale] AS Descrizione FROM [Ana_Tabella millesimale]"
                       " WHERE [Ana_Tabella millesimale].[Id Condominio] ") +
            criterion + QStringLiteral(" ORDER BY [Ana_Tabella millesimale].[Codice tabella millesimale];"));
    dbcmbTabellaMillesimale->setBoundColumn(kIdTabella);
    dataScala->setDatabaseName(data::DatabaseForm().NameDb());
    data::SetDataDbComboSql(
        *dataScala, *dbcmbScala,
        QStringLiteral("SELECT Ana_Scala.[Id Scala], [Palazzina] & ' - ' & [Scala] AS Descrizione FROM Ana_Palazzina "
                       "INNER JOIN Ana_Scala ON Ana_Palazzina.[Id Palazzina] = Ana_Scala.[Id Palazzina]"
                       " WHERE Ana_Palazzina.[Id Condominio] ") +
            criterion + QStringLiteral(" ORDER BY Ana_Palazzina.[Codice palazzina], Ana_Scala.[Codice scala];"));
    dbcmbScala->setBoundColumn(kIdScala);
    RegistryForm::DataSourceInitialize();
}

bool frmAnaMillesimi::DataCheckError() {
    // The flag is shared and DataCheckError_DbGrid gives up at once when it is set, so it is
    // cleared here to have the value really checked.
    data::flagFieldError = false;
    return DataCheckError_DbGrid();
}

bool frmAnaMillesimi::DataCheckError_DbGrid() {
    // An error already flagged counts as a refusal without a second check, so it is not reported
    // twice.
    if (data::flagFieldError) return true;
    forms::GridColumn* value = grid->Columns(ColValore);
    // The checks report through flagFieldError and not through a result, so the flag is read after
    // both. On a refusal the cursor goes back to the value column, the one column the user can
    // correct.
    data::FieldRequired(value, this);
    data::FieldNumeric(value, this);
    if (!data::flagFieldError) return false;
    grid->setCol(ColValore);
    grid->setFocus();
    return true;
}

// The ids are copied first because the heading, the grid and the totals all read them. Totals come
// last: DbGridData_Refresh may first write a pending value, and the sums must include it. The
// combo is set by code so that it follows a move made by other means than its own list.
void frmAnaMillesimi::DataRepositionAfter() {
    idPalazzina_ = txtIdPalazzina->Text();
    idScala_ = txtIdScala->Text();
    Testata_Refresh();
    DbGridData_Refresh();
    dbcmbScala->setBoundText(idScala_);
    Totali_Refresh();
}

void frmAnaMillesimi::DataUpdateAfter() {
    // The engine writes the pending value after this, through the pending row.
    if (const dao::RecordsetPtr& rs = Data()->Recordset()) data::PrimaryKey_Refresh(*rs);
}

// The records here are staircases, which this window neither creates nor removes, so the menu
// items for adding and deleting are hidden.
void frmAnaMillesimi::Menu_Activate() {
    HideRecordItems({data::frmMain().iRecAddNew, data::frmMain().iRecDelete});
    WithdrawInsert();
}

// The criteria an opener leaves (a tree's value leaf) name a stored value,
// not a staircase: the window finds that value's table, staircase and unit
// itself once it is back on the first staircase.
void frmAnaMillesimi::Form_Activate() {
    // Taken and emptied before the base class runs, because the criteria name fields of
    // Ana_Millesimo and would make no sense in a search among staircases.
    const QString value = std::exchange(DataFindFirstCriteria, QString());
    RegistryForm::Form_Activate();
    data::SetDataDbComboRefresh(*dataTabellaMillesimale, *dbcmbTabellaMillesimale, true);
    // Until the user picks a table the list shows none, as the grid lists no
    // value: a table shown there would seem picked with its values missing.
    if (idTabella_.isEmpty()) dbcmbTabellaMillesimale->setText(QString());
    data::SetDataDbComboRefresh(*dataScala, *dbcmbScala, true);
    // Back on the first staircase, with the table kept; a value that fails
    // its checks keeps the grid as it is.
    if (!values_->Commit()) return;
    Data()->Refresh();
    // With no staircase there is no record to move to, so the grid is refreshed directly.
    if (!Data()->Recordset() || Data()->Recordset()->RecordCount() == 0) DbGridData_Refresh();
    // This has to follow the refresh, which goes back to the first staircase and would undo the
    // find.
    if (!value.isEmpty()) DataFindValue(value);
}

// The first value of the current condominium that meets the criteria, on
// the fields of Ana_Millesimo: its table is picked, its staircase shown and
// its unit's row made current. A value not found leaves the first staircase.
void frmAnaMillesimi::DataFindValue(const QString& criteria) {
    QString table;
    QString unit;
    QString scala;
    data::RunSteps({QStringLiteral("DataFindFirst")},
                   {[&] {
                       // The criteria stand in parentheses so that an OR inside them cannot reach
                       // past the condition on the condominium: "a OR b AND c" would accept every
                       // value meeting a, whatever its condominium.
                       dao::RecordsetPtr rs = data::MainDatabase().OpenRecordset(
                           QStringLiteral("SELECT [Id Tabella millesimale], [Id Unità immobiliare] FROM [Ana_Millesimo] "
                                          "WHERE (") +
                               criteria +
                               QStringLiteral(") AND [Id Tabella millesimale] IN (SELECT [Id Tabella millesimale] "
                                              "FROM [Ana_Tabella millesimale] WHERE [Id Condominio] ") +
                               Equal(IdCondominio()) + QStringLiteral(");"),
                           dao::dbOpenSnapshot);
                       if (rs->Eof()) return;
                       table = data::CnvNullInStr(rs->Value(kIdTabella));
                       unit = data::CnvNullInStr(rs->Value(kIdUnita));
                       rs->Close();
                       scala = data::GetValueField(QStringLiteral("Ana_Unità immobiliare"), kIdScala,
                                                   QStringLiteral("[Id Unità immobiliare] ") + Equal(unit), QString());
                   }});
    // Both strings stay empty when no value was found, and up to here neither the combo nor
    // idTabella_ has been touched, so leaving now keeps the window as it was.
    if (table.isEmpty() || scala.isEmpty()) return;
    dbcmbTabellaMillesimale->setBoundText(table);
    // Setting the combo from code does not run SelectTabella, so the member is set by hand. It
    // must be set before FindFirst, whose reposition steps load the grid for this table.
    idTabella_ = table;
    // Finding the staircase runs the reposition steps with the table, also when it is the one shown.
    Data()->FindFirst(QStringLiteral("[Id Scala] = ") + scala);
    // The reposition has already filled the grid with the units of the staircase found, so the row
    // can be looked up by the unit's id.
    for (int row = 0; row < grid->RowCount(); ++row)
        if (grid->CellText(row, ColIdUnita) == unit) grid->setRow(row);
}

// Finding the staircase shown again reads its values for the table picked;
// a find the save prompt cancels keeps the table shown and the value typed.
void frmAnaMillesimi::SelectTabella(const QString& idTabella) {
    if (idTabella == idTabella_) return;
    // The new table goes in before the find because the reposition steps read idTabella_; the old
    // one is kept to be put back if the find does not go through.
    const QString shown = std::exchange(idTabella_, idTabella);
    const auto keepShown = [&] {
        idTabella_ = shown;
        dbcmbTabellaMillesimale->setBoundText(shown);
    };
    try {
        // Without a staircase there is nothing to reload, so the choice is simply kept for later.
        // Otherwise the find aims at the staircase already shown: with idScala_ 12 it looks for
        // "[Id Scala] = 12".
        if (idScala_.isEmpty() || data::DataFindAsked(*Data(), QStringLiteral("[Id Scala] = ") + idScala_)) return;
    } catch (...) {
        // An exception must not leave the new table selected above a grid that still holds the old
        // one's values, so the choice is put back before the error goes on.
        keepShown();
        throw;
    }
    keepShown();
}

void frmAnaMillesimi::SelectScala(const QString& idScala) {
    // A blank id means there is no current staircase to move from.
    if (txtIdScala->Text().trimmed().isEmpty()) return;
    data::DataFindFromList(*Data(), *dbcmbScala, kIdScala, idScala, txtIdScala->Text());
}

void frmAnaMillesimi::Testata_Refresh() {
    const auto name = [](const QString& table, const QString& field, const QString& key, const QString& id) {
        // An id that is missing gives an empty part of the heading, without a query whose
        // condition would lack its value.
        if (id.isEmpty()) return QString();
        return data::GetValueField(table, field, QStringLiteral("[") + key + QStringLiteral("] ") + Equal(id), QString());
    };
    // This method hides the base one of the same name, so the call has to be qualified. The parts
    // go in the order the heading's tooltip announces, building and then staircase.
    RegistryForm::Testata_Refresh({name(QStringLiteral("Ana_Palazzina"), QStringLiteral("Palazzina"), kIdPalazzina, idPalazzina_),
                                   name(QStringLiteral("Ana_Scala"), QStringLiteral("Scala"), kIdScala, idScala_)});
}

// A value typed and not yet written is checked and written first; when it
// fails its checks the grid keeps it and is not read again.
void frmAnaMillesimi::DbGridData_Refresh() {
    values_->Refresh([this] { LoadRows(); });
}

// The stored values of the staircase in the current table, by unit.
QHash<QString, double> frmAnaMillesimi::StoredValues() const {
    QHash<QString, double> values;
    dao::RecordsetPtr rs = data::MainDatabase().OpenRecordset(
        QStringLiteral("SELECT Ana_Millesimo.[Id Unità immobiliare], Ana_Millesimo.Valore FROM [Ana_Unità immobiliare] "
                       "INNER JOIN Ana_Millesimo ON [Ana_Unità immobiliare].[Id Unità immobiliare] = "
                       "Ana_Millesimo.[Id Unità immobiliare] WHERE [Ana_Unità immobiliare].[Id Scala] ") +
            Equal(idScala_) + QStringLiteral(" AND Ana_Millesimo.[Id Tabella millesimale] ") + Equal(idTabella_) +
            QStringLiteral(";"),
        dao::dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext())
        values.insert(data::CnvNullInStr(rs->Value(kIdUnita)), data::CnvNullInDbl(rs->Value(kValore)));
    rs->Close();
    return values;
}

// Values and owners are read once for the whole staircase and then looked up by unit, which avoids
// a query for each row. The steps run in order and share units, which stays null when a staircase
// or table is missing; the later steps test it.
void frmAnaMillesimi::LoadRows() {
    dao::RecordsetPtr units;
    QHash<QString, double> stored;
    QHash<QString, QString> owners;
    data::RunSteps(
        {QStringLiteral("DbGridData_Refresh")},
        {[&] { array_.Clear(); },
         [&] {
             if (idScala_.isEmpty() || idTabella_.isEmpty()) return;
             // The units are read without joining Ana_Millesimo, so those that have no value yet
             // still get a row in which one can be typed.
             units = data::MainDatabase().OpenRecordset(
                 QStringLiteral("SELECT [Ana_Unità immobiliare].[Id Unità immobiliare], [Ana_Unità immobiliare].Interno "
                                "FROM [Ana_Unità immobiliare] WHERE [Ana_Unità immobiliare].[Id Scala] ") +
                     Long(idScala_) + QStringLiteral(" ORDER BY [Ana_Unità immobiliare].Progressivo;"),
                 dao::dbOpenSnapshot);
         },
         [&] {
             if (!units) return;
             stored = StoredValues();
             owners = data::ProprietariDellaScala(idScala_);
         },
         [&] {
             // A unit without a stored value shows 0.
             for (int row = 0; units && !units->Eof(); ++row, units->MoveNext()) {
                 const QString unit = data::CnvNullInStr(units->Value(kIdUnita));
                 array_.InsertRows(row);
                 array_.setValue(row, ColIdUnita, dao::Variant(unit));
                 array_.setValue(row, ColIdTabella, dao::Variant(idTabella_));
                 array_.setValue(row, ColInterno, dao::Variant(data::CnvNullInStr(units->Value(QStringLiteral("Interno")))));
                 array_.setValue(row, ColProprietario, dao::Variant(owners.value(unit)));
                 array_.setValue(row, ColValore, dao::Variant(stored.value(unit, 0.0)));
             }
         }});
    if (units) units->Close();
    // Outside the steps, so the grid also takes over the array when it was only cleared.
    grid->ReBind();
}

// Returns true when the value was not stored, the same sense as the DataCheckError methods.
bool frmAnaMillesimi::DbGridData_UpdateMillesimo(int row) {
    // Unit and table come from the row and not from the members: SelectTabella and
    // DataRepositionAfter change idTabella_ and idScala_ before a pending value is written, and
    // the value still belongs to the table and unit it was typed for.
    const QString unit = data::CnvNullInStr(grid->CellValue(row, ColIdUnita));
    const QString table = data::CnvNullInStr(grid->CellValue(row, ColIdTabella));
    const dao::Variant value = grid->CellValue(row, ColValore);
    dao::RecordsetPtr rs;
    // Written whole or not at all: Ignora never counts a value as stored that is not.
    const data::StepsEnd end = data::RunStepsWhole(
        {QStringLiteral("DbGridData_UpdateMillesimo")},
        {[&] {
             // Opened without dbOpenSnapshot, unlike the reading queries, because a DAO snapshot
             // cannot be edited.
             rs = data::MainDatabase().OpenRecordset(
                 QStringLiteral("SELECT * FROM [Ana_Millesimo] WHERE [Id Unità immobiliare] ") + Equal(unit) +
                 QStringLiteral(" AND [Id Tabella millesimale] ") + Equal(table) + QStringLiteral(";"));
         },
         [&] {
             // A unit shown with 0 may have no record in this table yet. The first write then adds
             // one with both ids; a later write finds it and edits it, so the pair is not stored
             // twice.
             if (rs->Eof()) {
                 rs->AddNew();
                 rs->setValue(kIdUnita, dao::Variant(unit));
                 rs->setValue(kIdTabella, dao::Variant(table));
             } else {
                 rs->Edit();
             }
         },
         [&] {
             rs->setValue(kValore, dao::Variant(value.toDouble()));
             rs->setValue(QStringLiteral("SysUtente"), dao::Variant(data::DatabaseForm().Utente));
             rs->setValue(QStringLiteral("SysDataOra"), dao::Variant(QDateTime::currentDateTime()));
             rs->Update();
         }});
    if (rs) rs->Close();
    return end == data::StepsEnd::Left;
}

// The value column's format is derived from the values stored for this staircase and table, so it
// goes out of date with each write or reload; Totali_Refresh calls this for that reason. The
// second step reads the recordset the first one opened, which is why it is closed only after both.
void frmAnaMillesimi::FormattaMillesimi() {
    if (idScala_.isEmpty() || idTabella_.isEmpty()) return;
    dao::RecordsetPtr values;
    data::RunSteps({QStringLiteral("FormattaMillesimi")},
                   {[&] {
                        values = data::MainDatabase().OpenRecordset(
                            QStringLiteral("SELECT Ana_Millesimo.Valore FROM [Ana_Unità immobiliare] INNER JOIN Ana_Millesimo ON "
                                           "[Ana_Unità immobiliare].[Id Unità immobiliare] = Ana_Millesimo.[Id Unità immobiliare]"
                                           " WHERE [Ana_Unità immobiliare].[Id Scala] ") +
                            Long(idScala_) + QStringLiteral(" AND Ana_Millesimo.[Id Tabella millesimale] ") +
                            Long(idTabella_) + QStringLiteral(";"));
                    },
                    [&] { grid->Columns(ColValore)->setNumberFormat(data::GetDecimalFormat(*values, kValore, 4)); }});
    if (values) values->Close();
}

// An empty result means there is no total to show: the level has no id, no table is picked, no
// value is stored or the query failed.
QString frmAnaMillesimi::GetTotaleMillesimi(const QString& level) const {
    const QString scope = LevelScope(level, idScala_, idPalazzina_);
    if (scope.isEmpty() || idTabella_.isEmpty()) return {};
    try {
        dao::RecordsetPtr sum = data::MainDatabase().OpenRecordset(
            QStringLiteral("SELECT Sum([Ana_Millesimo].Valore) AS SommaDiValore FROM ") + scope +
            QStringLiteral(" AND [Ana_Millesimo].[Id Tabella millesimale] ") + Equal(idTabella_) +
            QStringLiteral(" GROUP BY [Ana_Millesimo].[Id Tabella millesimale];"),
            dao::dbOpenSnapshot);
        if (sum->Eof()) return {};
        // Adding doubles leaves tiny remainders, which rounding to 4 decimals removes: 0.1 and 0.2
        // add up to 0.30000000000000004, shown as 0.3.
        const double total = dao::RoundHalfEven(data::CnvNullInDbl(sum->Value(QStringLiteral("SommaDiValore"))), 4);
        return forms::FormatNumber(total, QString());
    } catch (const dao::DaoError&) {
        // The totals report nothing: a total that cannot be computed shows blank.
        return {};
    }
}

// Each total has its own query, so one can be blank while the others show a number.
void frmAnaMillesimi::Totali_Refresh() {
    FormattaMillesimi();
    lblTotaleScala->setText(GetTotaleMillesimi(QStringLiteral("Scala")));
    lblTotalePalazzina->setText(GetTotaleMillesimi(QStringLiteral("Palazzina")));
    lblTotaleCondominio->setText(GetTotaleMillesimi(QStringLiteral("Condominio")));
}

// The key is passed by reference so that KeyPressDecimal can change it. Escape leaves before that
// filter, and the filter applies to the value column alone.
void frmAnaMillesimi::KeyPress(int& KeyAscii) {
    data::FieldErrorRestore();
    if (KeyAscii == forms::kKeyEscape) return;
    if (grid->Col() == ColValore) data::KeyPressDecimal(KeyAscii);
}

void frmAnaMillesimi::MoveButton() {
    data::DbGridButton_Move(*cmdApriUnitaImmobiliare, *grid);
    // The shared helper's vertical position is kept and only x is replaced. QRect::right() is the
    // last pixel inside the grid, so adding 2 leaves one free pixel between grid and button.
    cmdApriUnitaImmobiliare->move(grid->geometry().right() + 2, cmdApriUnitaImmobiliare->y());
}

void frmAnaMillesimi::cmdApriTabellaMillesimale_Click() {
    data::Presets presets;
    // With a table picked, the window opens on it; with none, no criteria are passed.
    if (!idTabella_.isEmpty())
        presets.append({data::kDataFindFirstCriteria, QStringLiteral("[Id Tabella millesimale]=") + idTabella_});
    data::Windows().Open(QStringLiteral("frmAnaTabellaMillesimale"), data::OpenKind::ShowDirect, presets);
}

void frmAnaMillesimi::cmdApriPalazzina_Click() {
    data::Presets presets{{QStringLiteral("IdPalazzina"), QStringLiteral("*")}};
    if (!txtIdPalazzina->Text().trimmed().isEmpty())
        presets.append({data::kDataFindFirstCriteria, QStringLiteral("[Id Palazzina]=") + txtIdPalazzina->Text()});
    data::Windows().Open(QStringLiteral("frmAnaPalazzina"), data::OpenKind::ShowDirect, presets);
}

void frmAnaMillesimi::cmdApriUnitaImmobiliare_Click() {
    // The current row can lie outside the rows present, as in an empty grid, so it is tested
    // before its cell is read; the unit is then passed as an empty id.
    const int row = grid->Row();
    ApriUnitaImmobiliare(txtIdScala->Text(),
                         row >= 0 && row < grid->RowCount() ? grid->CellText(row, ColIdUnita) : QString());
}

}  // namespace registry::windows
