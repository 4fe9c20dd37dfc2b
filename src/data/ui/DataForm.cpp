#include "data/ui/DataForm.h"

#include "data/PrimaryKey.h"
#include "data/Steps.h"
#include "data/TableCaption.h"
#include "data/UnitOfWork.h"
#include "data/frmDatabase.h"
#include "data/ui/DbComboLookups.h"
#include "data/ui/Frmt.h"
#include "data/ui/DataEvents.h"
#include "data/ui/GridRowSteps.h"
#include "data/ui/MainForm.h"
#include "data/ui/RecordCommands.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbGrid.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/Label.h"

#include <QLabel>
#include <QScopeGuard>

#include <utility>

namespace data {

namespace {

// The data windows that exist, which hear of each other's saves.
QList<QPointer<DataForm>>& Instances() {
    static QList<QPointer<DataForm>> instances;
    return instances;
}

}  // namespace

void DataForm::NotifySaved(const DataForm& writer) {
    const QList<QPointer<DataForm>> windows = Instances();
    for (const QPointer<DataForm>& window : windows)
        if (window && window != &writer) window->DataSavedElsewhere(writer);
}

DataForm::DataForm(QWidget* parent) : ChildForm(parent), data_(new forms::DataControl(this)) {
    Instances().append(this);
    data_->setObjectName(QStringLiteral("Data"));
    connect(data_, &forms::DataControl::Validate, this, [this](int& Action, bool& Save) { OnValidate(Action, Save); });
    connect(data_, &forms::DataControl::Reposition, this, [this] { OnReposition(); });
    connect(data_, &forms::DataControl::Error, this, [this](int DataErr, int& Response) { OnError(DataErr, Response); });
}

DataForm::~DataForm() {
    Instances().removeAll(this);
    ForgetWindow(this);
}

forms::DbGrid* DataForm::dbgData() const { return dbgData_; }

void DataForm::setDbgData(forms::DbGrid* grid, RowFailures failures) {
    dbgData_ = grid;
    RegisterGrid(grid, failures);
    connect(grid, &forms::DbGrid::Error, this, [this](int DataErr, int& Response) { OnError(DataErr, Response); });
}

void DataForm::RegisterGrid(forms::DbGrid* grid, RowFailures failures) {
    if (grids_.contains(grid)) return;
    grids_.append(grid);
    // The grid may be bound to its data control after it is registered, and
    // its rows are written long after: the trap looks at the binding then.
    if (failures == RowFailures::Said) TrapGridRows(*this, *grid);
    // A row deleted in a grid is gone for good, with whatever hangs on it:
    // every grid asks first, unless its window asks a question of its own.
    if (!grid->HasDeleteQuestion()) grid->setDeleteQuestion([this] { return DataDeleteCancel(this); });
}

QList<forms::DbGrid*> DataForm::Grids() const {
    QList<forms::DbGrid*> grids;
    for (const QPointer<forms::DbGrid>& grid : grids_)
        if (grid) grids.append(grid);
    return grids;
}

void DataForm::RegisterDataControl(forms::DataControl* data) {
    if (data != data_ && !dataControls_.contains(data)) dataControls_.append(data);
}

QList<forms::DataControl*> DataForm::DataControls() const {
    QList<forms::DataControl*> controls{data_};
    for (const QPointer<forms::DataControl>& data : dataControls_)
        if (data) controls.append(data);
    return controls;
}

QWidget* DataForm::picTestata() const { return picTestata_; }
QLabel* DataForm::lblTestata() const { return lblTestata_; }

void DataForm::setTestata(QWidget* picture, QLabel* label) {
    picTestata_ = picture;
    lblTestata_ = label;
}

forms::Label* DataForm::txtSysDataOra() const { return txtSysDataOra_; }
void DataForm::setTxtSysDataOra(forms::Label* label) { txtSysDataOra_ = label; }

QString DataForm::DataRecordSource() const {
    return QStringLiteral("SELECT * FROM [") + DataTableName.trimmed() + QStringLiteral("];");
}

void DataForm::DataSourceInitialize() {
    data_->setDatabaseName(DatabaseForm().NameDb());
    data_->setRecordSource(DataRecordSource());
    data_->Refresh();
    flagDataInitialize = false;
}

void DataForm::InitializeSource() {
    bool done = false;
    const auto again = qScopeGuard([&] { flagDataInitialize = !done; });
    DataSourceInitialize();
    done = true;
}

void DataForm::Form_Load() {
    dialogs::Dialogs().mousePointer(dialogs::kPointerHourglass);
    RunSteps(Trap{QStringLiteral("Form_Load")},
             {[this] { ElasticInitialize(*this); }, [] { frmMain().Initialize(); },
              [this] { FormPosition(*this, false); }, [this] { PrimaryKey_Initialize(DataTableName); },
              [this] {
                  if (!KeepDesignCaption) setCaption(GetTableCaption(DataTableName, QString(), Caption()));
              },
              [this] { InitializeSource(); }, [this] { SetMaxLength(*this); }});
    dialogs::Dialogs().mousePointer(dialogs::kPointerDefault);
    unactivated_ = true;
}

void DataForm::Form_Activate() {
    firstActivation_ = std::exchange(unactivated_, false);
    FormDeactivate = false;
    frmMain().SetStatusMessage(StatusBar_Msg);
    PrimaryKey_Initialize(DataTableName);
    // The key of the record shown is known before the find: the save its
    // question may run leaves that record out of the duplicate checks, and a
    // record deleted meanwhile elsewhere is still known by the key read last.
    PrimaryKey_Restore(keptKey_);
    if (flagDataInitialize) InitializeSource();
    if (const dao::RecordsetPtr& rs = data_->Recordset()) PrimaryKey_Refresh(*rs);
    DataFindFirst(*this);
    frmMain().Menu_Activate();
    if (const dao::RecordsetPtr& rs = data_->Recordset()) PrimaryKey_Refresh(*rs);
    // A window that never moves while active still knows its key at its next
    // activation, when a refused read may keep the rebuild from reading it.
    keptKey_ = PrimaryKey;
    if (DataAddNew) {
        DataAddNew = false;
        RecAddNew(*this);
    }
}

void DataForm::Form_Deactivate() {
    firstActivation_ = false;
    FormDeactivate = true;
    StatusBar_Msg = frmMain().StatusMessage();
}

// The prompt's "Annulla" and a save the checks refuse both cancel the
// Validate (QueryUnload_Cancel is then set); an earlier prompt's answer,
// of this window or another, does not decide this close.
bool DataForm::Form_QueryUnload() {
    if (!data_->QueryUnload()) return true;
    // A save confirmed in the prompt has already run the after-save work; the
    // unload step must not run it a second time.
    QueryUnload_SavePlus = false;
    return false;
}

void DataForm::OnValidate(int& Action, bool& Save) { DataEvent_Validate(Action, Save, *this); }
void DataForm::OnReposition() {
    DataEvent_Reposition(*this);
    // The key table is the active window's: its values are this record's.
    if (frmMain().ActiveForm() == this) keptKey_ = PrimaryKey;
}
void DataForm::OnError(int DataErr, int& Response) { DataEvent_Error(DataErr, Response); }

}  // namespace data
