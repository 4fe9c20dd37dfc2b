/*
 * Edits the buildings of the current condominium and, in a grid below them, the staircases of the
 * building shown. The id of that building is kept in state shared outside the window: it filters
 * the buildings read, then follows the record on display, and the staircase query is built from
 * it, so it has to be stored before Scala_Refresh runs. A staircase row is judged by
 * DataCheckError_Scala whether the grid writes it (BeforeUpdate) or the building is saved
 * (DataCheckError). The checks share the global data::flagFieldError, which the outermost check
 * clears first.
 */
#include "registry/frmAnaPalazzina.h"

#include "data/Criteria.h"
#include "data/PrimaryKey.h"
#include "data/ValueQueries.h"
#include "data/frmDatabase.h"
#include "data/ui/DbComboLookups.h"
#include "data/ui/FieldChecks.h"
#include "data/ui/FieldError.h"
#include "data/ui/GridCosmetics.h"
#include "data/ui/GridRefresh.h"
#include "data/ui/UniqueKeyChecks.h"
#include "data/ui/WindowRegistry.h"
#include "platform/dao/Constants.h"
#include "platform/dao/Recordset.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/GridColumn.h"
#include "platform/forms/TextBox.h"
#include "registry/FieldBehaviour.h"
#include "registry/FieldRows.h"
#include "registry/GridRowButton.h"
#include "registry/state/CodeSeries.h"
#include "registry/state/CurrentIds.h"
#include "registry/state/RegistryPresets.h"
#include "water/setup/writers/SetupWriters.h"

#include <QLabel>
#include <QGroupBox>
#include <QPushButton>

namespace registry::windows {

namespace {

const QString kSubject = QStringLiteral("Palazzina");
// Positions of the columns in dbgScala, in the order of the AddColumn calls in the constructor.
// Cells are addressed by these numbers, so the two orders have to change together.
enum Column { ColIdPalazzina, ColIdScala, ColCodice, ColScala };

// Returns a reference: assigning to it changes the shared state that the queries below read.
QString& IdPalazzina() { return registry::frmAnaPalazzina().IdPalazzina; }

}  // namespace

frmAnaPalazzina::frmAnaPalazzina(QWidget* parent)
    : RegistryForm(QStringLiteral("Ana_Palazzina"), kSubject, {8670, 3840}, QStringLiteral("txtSysUtente"), parent),
      dataScala(new forms::DataControl(this)) {
    Testata()->setToolTip(kSubject);
    FieldRows rows(*Body(), *Data());
    txtIdPalazzina = rows.HiddenId(QStringLiteral("txtIdPalazzina"), QStringLiteral("Id Palazzina"));
    txtIdCondominio = rows.HiddenId(QStringLiteral("txtIdCondominio"), QStringLiteral("Id Condominio"));
    txtCodicePalazzina = rows.Text(QStringLiteral("txtCodicePalazzina"), QStringLiteral("Codice:"),
                                   QStringLiteral("Codice palazzina"), QStringLiteral("codice palazzina"), true);
    txtPalazzina = rows.Text(QStringLiteral("txtPalazzina"), QStringLiteral("Descrizione:"), QStringLiteral("Palazzina"),
                             QStringLiteral("Descrizione della palazzina"), true);

    auto* frame = new QGroupBox(QStringLiteral("Scale"), Body());
    rows.Add(QString(), frame);
    dataScala->setObjectName(QStringLiteral("dataScala"));
    dataScala->setCaption(QStringLiteral("Scala"));
    dataScala->setVisible(false);
    dbgScala = new forms::DbGrid(frame);
    dbgScala->setObjectName(QStringLiteral("dbgScala"));
    // The two id columns are hidden but in use: one ties a new row to its building, the other
    // tells a stored staircase from a new one in DataCheckError_Scala.
    dbgScala->AddColumn(QStringLiteral("Id Palazzina"), QStringLiteral("Id Palazzina"))->setVisible(false);
    dbgScala->AddColumn(QStringLiteral("Id Scala"), QStringLiteral("Id Scala"))->setVisible(false);
    dbgScala->AddColumn(QStringLiteral("Codice"), QStringLiteral("Codice scala"))->setWidth(60);
    dbgScala->AddColumn(QStringLiteral("Scala"), QStringLiteral("Scala"))->setWidth(300);
    dbgScala->setDataSource(dataScala);
    cmdApriScala = GridRowButton(*frame, *dbgScala, QStringLiteral("cmdApriScala"),
                                 QStringLiteral("Apri Scala di condominio"));
    data::DbGrid_Initialize(*dbgScala);
    RegisterGrid(dbgScala);
    RegisterDataControl(dataScala);

    SetKeyFilter(*txtCodicePalazzina, KeyFilter::UpperCase);
    SetKeyFilter(*txtPalazzina, KeyFilter::RestoreOnly);
    // A row begun in the grid has no building yet. It gets the id of the building shown, which the
    // duplicate check needs as well as the stored row.
    connect(dbgScala, &forms::DbGrid::OnAddNew, this, [this] {
        dbgScala->Columns(ColIdPalazzina)->setValue(dao::Variant(txtIdPalazzina->Text()));
    });
    connect(dbgScala, &forms::DbGrid::KeyPress, this, [this](int& KeyAscii) { KeyPress(KeyAscii); });
    connect(dbgScala, &forms::DbGrid::Change, this, [] { data::FieldErrorRestore(); });
    connect(dbgScala, &forms::DbGrid::BeforeUpdate, this, [this](int& Cancel) { BeforeUpdate(Cancel); });
    // Runs after the write and not before it, so that the staircase is already stored when the
    // linking to the general meters looks for it.
    connect(dbgScala, &forms::DbGrid::AfterUpdate, this, [] { water::setup::Insert_ScalaIntoMisuratoreGenerale(); });
    connect(cmdApriScala, &QPushButton::clicked, this, [this] { cmdApriScala_Click(); });
}

// Filter supplies the comparison operator together with the value, which is why the text before
// each call stops at the field name.
QString frmAnaPalazzina::DataRecordSource() const {
    return QStringLiteral("SELECT * FROM [Ana_Palazzina] WHERE [Id Palazzina] ") + Filter(IdPalazzina()) +
           QStringLiteral(" AND [Id Condominio] ") + Filter(registry::frmAnaCondominio().IdCondominio) +
           QStringLiteral(" ORDER BY [Codice palazzina];");
}

// The length limits come last because they are taken from the fields of the staircase recordset,
// which Scala_Refresh opens. Without a recordset the columns keep the limits they have.
void frmAnaPalazzina::DataSourceInitialize() {
    RegistryForm::DataSourceInitialize();
    Scala_Refresh();
    if (const dao::RecordsetPtr& rs = dataScala->Recordset()) data::SetMaxLength_DbGrid(*dbgScala, *rs);
}

// Rebuilds the query from the shared id at each call. Called before the id is stored, it would
// fill the grid with the staircases of the previous building.
void frmAnaPalazzina::Scala_Refresh() {
    dataScala->setDatabaseName(data::DatabaseForm().NameDb());
    dataScala->setTag(QStringLiteral("Ana_Scala"));
    dataScala->setRecordSource(QStringLiteral("SELECT * FROM [Ana_Scala] WHERE [Id Palazzina] ") + Filter(IdPalazzina()) +
                               QStringLiteral(" ORDER BY [Codice scala];"));
    dataScala->Refresh();
}

// Disabling the grid does more than block typing: DataCheckError_Scala skips a disabled grid, so
// its row takes no part in the building's checks.
void frmAnaPalazzina::EnableStaircases(bool enabled) {
    dbgScala->setEnabled(enabled);
    cmdApriScala->setEnabled(enabled);
}

// The order counts: the shared id is replaced before Scala_Refresh reads it, and the code is set
// before the description built from it. A proposed code "C" gives "Palazzina C".
void frmAnaPalazzina::DataAddNewAfter() {
    txtIdCondominio->setText(registry::frmAnaCondominio().IdCondominio);
    IdPalazzina() = txtIdPalazzina->Text();
    txtCodicePalazzina->setText(GetCodicePalazzina(registry::frmAnaCondominio().IdCondominio));
    txtPalazzina->setText(QStringLiteral("Palazzina ") + txtCodicePalazzina->Text());
    Scala_Refresh();
    txtCodicePalazzina->setFocus();
    // A staircase written now would point to a building not stored yet. DataRepositionAfter
    // enables the grid again.
    EnableStaircases(false);
}

// Returns true when something is wrong. The flag is cleared first, since one left raised by an
// earlier check would pass for an error found here.
bool frmAnaPalazzina::DataCheckError() {
    data::flagFieldError = false;
    data::FieldRequired(txtCodicePalazzina, this);
    const QString code = txtCodicePalazzina->Text();
    // Codes and descriptions are unique within one condominium only: code "A" in condominium 3
    // does not clash with "A" in condominium 7.
    const QString condominio =
        QStringLiteral(" AND [Id Condominio] ") + data::GetCriteriaEqual(dao::Variant(txtIdCondominio->Text()), dao::dbLong);
    UniqueKey(QStringLiteral("[Codice palazzina] ") + Same(code) + condominio, txtCodicePalazzina,
              QStringLiteral("Il CODICE PALAZZINA   -> ") + code + QStringLiteral(" <-   è già presente"));
    data::FieldRequired(txtPalazzina, this);
    const QString name = txtPalazzina->Text();
    UniqueKey(QStringLiteral("[Palazzina] ") + Same(name) + condominio, txtPalazzina,
              QStringLiteral("La descrizione dell PALAZZINA   -> ") + name + QStringLiteral(" <-   è già presente"));
    // Last, because it gives way when the flag is already raised: errors of the building are shown
    // before those of the grid. Its result is in the flag too.
    DataCheckError_Scala();
    return data::flagFieldError;
}

// Leaves clearing the flag to its callers, so that an error they have already found survives.
bool frmAnaPalazzina::DataCheckError_Scala() {
    // A stored building without staircases has no row to check.
    const bool hasRow = dbgScala->Row() >= 0 && (dbgScala->Row() < dbgScala->RowCount() || dbgScala->DataChanged());
    // With three rows, indexes 0 to 2 count as rows to check, while index 3, the new row, counts
    // only once something has been changed in it.
    if (!dbgScala->isEnabled() || data::flagFieldError || !hasRow) return data::flagFieldError;
    forms::GridColumn* code = dbgScala->Columns(ColCodice);
    data::FieldRequired(code, this);
    if (!data::flagFieldError) {
        const QString typed = code->Text();
        const QString id = dbgScala->Columns(ColIdScala)->Text();
        // The building is read from the row itself, so the code is compared with the staircases of
        // the building the row belongs to.
        const QString criteria = QStringLiteral("[Codice scala] ") + Same(typed) + QStringLiteral(" AND [Id Palazzina] ") +
                                 data::GetCriteriaEqual(dbgScala->Columns(ColIdPalazzina)->Value(), dao::dbLong);
        const QString message =
            QStringLiteral("Il CODICE DELLA SCALA  -> ") + typed + QStringLiteral(" ") + QStringLiteral(" <-   è già presente");
        // A row without an id is not stored yet, so a match in the table is another staircase. A
        // stored row, say id 12, can find itself by its own code, so "[Id Scala]=12" is passed
        // along to identify it.
        if (id.trimmed().isEmpty()) data::FieldUniqueKey(criteria, code, this, message, {}, QStringLiteral("Ana_Scala"));
        else
            data::FieldUniqueKeyOnSet(criteria, code, this, message, {}, QStringLiteral("Ana_Scala"),
                                      QStringLiteral("[Id Scala]=") + id);
    }
    data::FieldRequired(dbgScala->Columns(ColScala), this);
    if (data::flagFieldError) data::FieldErrorFocusGrid(*dbgScala);
    return data::flagFieldError;
}

// Looks the id up in the table: an empty answer means that no such building is stored. With the
// flag already raised it returns true silently, so that the user gets one message and not two.
bool frmAnaPalazzina::DataCheckError_ExistPalazzina() {
    if (data::flagFieldError) return true;
    const QString stored = data::GetValueField(
        QStringLiteral("Ana_Palazzina"), QStringLiteral("Id Palazzina"),
        QStringLiteral("[Id Palazzina] ") + data::GetCriteriaEqual(dao::Variant(IdPalazzina()), dao::dbLong), QString());
    if (!stored.isEmpty()) return false;
    dialogs::MsgBox(
        QStringLiteral("ATTENZIONE! Prima di inserire le altre scale è indispensabile salvare la Palazzina corrente"),
        dialogs::Buttons::Ok, dialogs::Icon::Critical);
    return true;
}

// The grid can write a row without a save of the building, so the flag is cleared here too. The
// row's own errors come first, and when there are some the database lookup is skipped. Cancel is
// left alone when both checks pass.
void frmAnaPalazzina::BeforeUpdate(int& Cancel) {
    data::flagFieldError = false;
    if (DataCheckError_Scala() || DataCheckError_ExistPalazzina()) Cancel = 1;
}

// Typing takes away the error mark. Escape reads the staircases again, which drops the row being
// typed.
void frmAnaPalazzina::KeyPress(int& KeyAscii) {
    data::FieldErrorRestore();
    if (KeyAscii == forms::kKeyEscape) {
        dataScala->Refresh();
        return;
    }
    // The key is passed by reference, so changing it changes the character entered: "b" (98)
    // becomes "B" (66), in the code column alone.
    if (dbgScala->Col() == ColCodice && KeyAscii > 0) KeyAscii = QChar(KeyAscii).toUpper().unicode();
}

void frmAnaPalazzina::DataRepositionAfter() {
    // Has to be worked out while the shared state still holds the previous building. After the
    // next assignment the two ids would be equal whatever the move was.
    const bool keepRow = KeepsTypedRow(txtIdPalazzina->Text(), IdPalazzina(), *dbgScala);
    IdPalazzina() = txtIdPalazzina->Text();
    Testata_Refresh({txtCodicePalazzina->Text(), txtPalazzina->Text()});
    // A fresh read would discard a row still being typed, hence the exception.
    if (!keepRow) Scala_Refresh();
    EnableStaircases(true);
}

void frmAnaPalazzina::DataUpdateAfter() {
    if (const dao::RecordsetPtr& rs = Data()->Recordset()) data::PrimaryKey_Refresh(*rs);
    // A row still being typed is written with the building. If the grid refuses it, the failure is
    // passed on to the save through DataUpdateFailed.
    if (dbgScala->DataChanged() && !dbgScala->Update()) DataUpdateFailed();
}

// Staircases changed in the staircase window show; one typed here is written first.
void frmAnaPalazzina::Form_Activate() {
    RegistryForm::Form_Activate();
    data::RefreshRows(*this, *dataScala);
}

// A staircase row being typed is a change of the building: leaving the
// building asks to save it, or saves it at once from the grid.
void frmAnaPalazzina::OnValidate(int& Action, bool& Save) {
    // The typed row can turn Save on but not off, and must do so before the base class acts on it.
    if (!Save) Save = dbgScala->DataChanged();
    RegistryForm::OnValidate(Action, Save);
}

// Opens the staircases of this building, "*" standing for all of them, placed on the grid's
// current one.
void frmAnaPalazzina::cmdApriScala_Click() {
    data::Presets presets{{QStringLiteral("IdPalazzina"), IdPalazzina()}, {QStringLiteral("IdScala"), QStringLiteral("*")}};
    const int row = dbgScala->Row();
    // The new row and an empty grid give an empty code, and then no search is passed. Quotes in
    // the code are doubled, so "A'1" is searched as 'A''1' and does not end the text early.
    const QString code = row >= 0 && row < dbgScala->RowCount() ? dbgScala->CellText(row, ColCodice) : QString();
    if (!code.isEmpty())
        presets.append({data::kDataFindFirstCriteria, QStringLiteral("[Codice Scala]='") +
                                                           QString(code).replace(QLatin1Char('\''), QStringLiteral("''")) +
                                                           QStringLiteral("'")});
    data::Windows().Open(QStringLiteral("frmAnaScala"), data::OpenKind::ShowDirect, presets);
}

}  // namespace registry::windows
