/*
 * Runs a registry window whose records are edited in a grid bound to the form's data control. The
 * constructor wires the grid's signals: keys go through KeyPress to the code column's filter, a
 * finished row goes through PendingRow to DataCheckError, and scrolling, resizing or a change of
 * cell moves the "..." button. Uniqueness checks report through the shared data::flagFieldError,
 * which CheckResult reads afterwards. Deleting from the grid and deleting from the menu both ask
 * DeleteRefused first.
 */
#include "registry/GridRegistryForm.h"

#include "data/Conversions.h"
#include "data/PrimaryKey.h"
#include "data/ui/DbComboLookups.h"
#include "data/ui/FieldError.h"
#include "data/ui/GridCosmetics.h"
#include "data/ui/MainForm.h"
#include "data/ui/PendingRow.h"
#include "data/ui/UniqueKeyChecks.h"
#include "platform/dao/Constants.h"
#include "platform/dao/Recordset.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/BoundControl.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/GridColumn.h"
#include "registry/FieldBehaviour.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace registry {

GridRegistryForm::GridRegistryForm(const QString& tableName, const QString& caption, TwipsSize size,
                                   const QString& buttonName, const QString& buttonTip, QWidget* parent)
    : RegistryForm(tableName, caption, size, QStringLiteral("txtSysDataOra"), parent), grid(new forms::DbGrid(Body())),
      cmdApri(new QPushButton(QStringLiteral("..."), Body())) {
    Testata()->setToolTip(caption);
    grid->setObjectName(QStringLiteral("dbgData"));
    cmdApri->setObjectName(buttonName);
    cmdApri->setToolTip(buttonTip);
    cmdApri->setFixedWidth(24);
    auto* layout = new QHBoxLayout(Body());
    // The right margin of 30 leaves room for the button, 24 wide, which stands outside the layout
    // and is placed by MoveButton.
    layout->setContentsMargins(4, 0, 30, 0);
    layout->addWidget(grid);
    setDbgData(grid);
    grid->setDataSource(Data());
    data::DbGrid_Initialize(*grid);
    // The grid writes the row to the record set itself once its checks passed.
    pending_ = new data::PendingRow(*this, *grid, [this](int) { return DataCheckError(); }, [](int) { return true; });

    connect(grid, &forms::DbGrid::KeyPress, this, [this](int& KeyAscii) { KeyPress(KeyAscii); });
    connect(grid, &forms::DbGrid::Change, this, [] { data::FieldErrorRestore(); });
    connect(grid, &forms::DbGrid::OnAddNew, this, [this] {
        data::frmMain().Menu_Activate();
        GridAddNew();
    });
    connect(grid, &forms::DbGrid::AfterUpdate, this, [] { data::frmMain().Menu_Activate(); });
    // A row the database would refuse to delete is kept without asking.
    grid->setDeleteQuestion([this] { return DeleteRefused() || data::DataDeleteCancel(this); });
    connect(grid, &forms::DbGrid::RowColChange, this, [this](int, int) { MoveButton(); });
    connect(grid, &forms::DbGrid::Scrolled, this, [this] { MoveButton(); });
    // The grid takes its place only when the window is laid out.
    OnEvent(*grid, QEvent::Resize, [this] { MoveButton(); });
    OnEvent(*grid, QEvent::Move, [this] { MoveButton(); });
    connect(cmdApri, &QPushButton::clicked, this, [this] { cmdApri_Click(); });
}

forms::GridColumn* GridRegistryForm::AddColumn(const QString& caption, const QString& field, int width, bool visible) {
    forms::GridColumn* column = grid->AddColumn(caption, field);
    // A width of 0 or less keeps the width the grid gave the column.
    if (width > 0) column->setWidth(width);
    column->setVisible(visible);
    return column;
}

void GridRegistryForm::SetCodeColumn(int column, std::function<void(int&)> filter) {
    // One column at a time has a filter: a second call replaces the first.
    codeColumn_ = column;
    codeFilter_ = std::move(filter);
}

bool GridRegistryForm::CurrentRecord() const {
    const dao::RecordsetPtr& rs = Data()->Recordset();
    // True only on an existing record: a row being added does not count, nor does an empty set or
    // a position before the first or after the last record.
    return rs && Data()->EditMode() != dao::dbEditAdd && rs->RecordCount() > 0 && !rs->Bof() && !rs->Eof();
}

QString GridRegistryForm::RecordText(const QString& field) const {
    // The record set is used without a test, so it must be open and on a record; CurrentRecord
    // tells.
    return data::CnvNullInStr(Data()->Recordset()->Value(field));
}

void GridRegistryForm::UpperCase(int& KeyAscii) {
    if (KeyAscii > 0) KeyAscii = QChar(KeyAscii).toUpper().unicode();
}

QString GridRegistryForm::Cell(int column) const { return grid->Columns(column)->Text(); }

bool GridRegistryForm::NewRow() const {
    // Rows count from 0, so with 5 rows an index of 5 is already past the last one and means a new
    // row. The edit mode catches an addition the index does not show.
    return grid->ColumnsRow() >= grid->RowCount() || Data()->EditMode() == dao::dbEditAdd;
}

void GridRegistryForm::UniqueRow(const QString& criteria, int column, const QString& message,
                                 const QString& keyCriteria) {
    // A new row is checked without keyCriteria; only the check of an existing row receives it.
    if (NewRow()) data::FieldUniqueKey(criteria, grid->Columns(column), this, message);
    else data::FieldUniqueKeyOnSet(criteria, grid->Columns(column), this, message, {}, {}, keyCriteria);
}

bool GridRegistryForm::CheckResult() {
    // True means that a check failed, so the caller must run its checks before this.
    if (!data::flagFieldError) return false;
    data::FieldErrorFocusGrid(*grid);
    return true;
}

void GridRegistryForm::DataUpdateAfter() {
    // Without a record set there is nothing to refresh.
    if (const dao::RecordsetPtr& rs = Data()->Recordset()) data::PrimaryKey_Refresh(*rs);
}

// The engine's delete (Record > Elimina) after its confirmation.
void GridRegistryForm::DataDeleteBefore(int& Action) {
    // Action is changed only on a refusal; otherwise the delete goes on as the caller set it.
    if (DeleteRefused()) Action = forms::vbDataActionCancel;
}

bool GridRegistryForm::DeleteRefused() {
    // An empty text means the row may go. Any other text is shown at once, so each call on a
    // refused row opens a message box; ask once per attempt.
    const QString refusal = DeleteRefusal();
    if (refusal.isEmpty()) return false;
    dialogs::MsgBox(refusal, dialogs::Buttons::Ok, dialogs::Icon::Exclamation);
    return true;
}

void GridRegistryForm::Menu_Activate() { HideRecordItems({data::frmMain().iRecAddNew}); }

void GridRegistryForm::KeyPress(int& KeyAscii) {
    // Comes before the Escape test, so that key restores the field too.
    data::FieldErrorRestore();
    if (KeyAscii == forms::kKeyEscape) {
        // The grid drops the row's change and reads its rows again itself.
        data::frmMain().Menu_Activate();
        return;
    }
    // The filter is tested as well as the column, since calling an empty std::function throws.
    if (grid->Col() == codeColumn_ && codeFilter_) codeFilter_(KeyAscii);
}

void GridRegistryForm::MoveButton() {
    data::DbGridButton_Move(*cmdApri, *grid);
    // Keeps the height just set and replaces only the horizontal place. In a body 400 wide the
    // grid spans 4 to 369, so the button starts at 371 and ends at 394, inside the margin.
    cmdApri->move(grid->geometry().right() + 2, cmdApri->y());
}

}  // namespace registry
