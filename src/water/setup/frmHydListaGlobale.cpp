#include "water/setup/frmHydListaGlobale.h"

#include "data/Criteria.h"
#include "data/PrimaryKey.h"
#include "data/ValueQueries.h"
#include "data/frmDatabase.h"
#include "data/ui/DbComboLookups.h"
#include "data/ui/FieldChecks.h"
#include "data/ui/FieldError.h"
#include "data/ui/GridCosmetics.h"
#include "data/ui/MainForm.h"
#include "data/ui/ScambiaProgressivo.h"
#include "data/ui/UniqueKeyChecks.h"
#include "platform/dao/Constants.h"
#include "platform/dao/Recordset.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/BoundControl.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/GridColumn.h"
#include "registry/FieldBehaviour.h"
#include "water/setup/TariffRows.h"

#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace water::setup {

namespace {

const QString kSysUtente = QStringLiteral("SysUtente");
const QString kSysDataOra = QStringLiteral("SysDataOra");

}  // namespace

frmHydListaGlobale::frmHydListaGlobale(const GlobalList& list, QWidget* parent)
    : RegistryForm(list.table, list.designCaption, list.size, QStringLiteral("txtSysDataOra"), parent), list_(list),
      grid_(new forms::DbGrid(Body())) {
    setObjectName(list.windowName);
    Testata()->setToolTip(list.headerTip);
    auto* layout = new QVBoxLayout(Body());
    layout->setContentsMargins(4, 4, 4, 4);
    if (!list.note.isEmpty()) {
        auto* note = new QLabel(list.note, Body());
        note->setObjectName(QStringLiteral("lblMaschera(2)"));
        note->setAlignment(Qt::AlignCenter);
        note->setWordWrap(true);
        note->setStyleSheet(QStringLiteral("color: #800000; font-weight: bold;"));
        layout->addWidget(note);
    }
    auto* row = new QHBoxLayout;
    row->addWidget(grid_, 1);
    layout->addLayout(row);

    grid_->setObjectName(QStringLiteral("dbgData"));
    for (const GlobalListColumn& c : list.columns) {
        forms::GridColumn* column = grid_->AddColumn(c.field, c.field);
        column->setVisible(!c.hidden);
        column->setCheckBox(c.checkBox);
        if (c.tariff) column->setNumberFormat(kTariffFormat);
        if (c.width > 0) column->setWidth(c.width);
    }
    // The grid writes its rows itself: the audit fields ride along hidden.
    grid_->AddColumn(kSysUtente, kSysUtente)->setVisible(false);
    grid_->AddColumn(kSysDataOra, kSysDataOra)->setVisible(false);
    grid_->setDataSource(Data());
    data::DbGrid_Initialize(*grid_);
    // Registered, not declared as the window's dbgData: the main window would
    // let dbgData add rows only while "Nuovo" shows, and here "Nuovo" is
    // hidden because rows are added on the grid's own new-row line.
    RegisterGrid(grid_);

    if (list.sequence) {
        cmdApriOrdinamento = new QPushButton(QStringLiteral("..."), Body());
        cmdApriOrdinamento->setObjectName(QStringLiteral("cmdApriOrdinamento"));
        cmdApriOrdinamento->setToolTip(list.reorderTip);
        cmdApriOrdinamento->setFixedWidth(24);
        QFont bold(QStringLiteral("Arial"), 8);
        bold.setBold(true);
        cmdApriOrdinamento->setFont(bold);
        row->addSpacing(28);
        // The reordering window exchanges the sequence of two rows at a time;
        // the row current before it stays current after it.
        connect(cmdApriOrdinamento, &QPushButton::clicked, this,
                [this] { data::ScambiaProgressivo_Show(*this, DataRecordSource()); });
        connect(grid_, &forms::DbGrid::RowColChange, this, [this](int, int) { MoveButton(); });
        connect(grid_, &forms::DbGrid::Scrolled, this, [this] { MoveButton(); });
        registry::OnEvent(*grid_, QEvent::Resize, [this] { MoveButton(); });
        registry::OnEvent(*grid_, QEvent::Move, [this] { MoveButton(); });
    }

    connect(grid_, &forms::DbGrid::BeforeUpdate, this, [this](int& Cancel) { BeforeUpdate(Cancel); });
    connect(grid_, &forms::DbGrid::KeyPress, this, [this](int& KeyAscii) { KeyPress(KeyAscii); });
    connect(grid_, &forms::DbGrid::Change, this, [] { data::FieldErrorRestore(); });
    connect(grid_, &forms::DbGrid::OnAddNew, this, [this] {
        data::frmMain().Menu_Activate();
        if (list_.sequence)
            Column(QStringLiteral("Progressivo"))->setValue(dao::Variant(NextNumber(list_.table, QStringLiteral("Progressivo"))));
    });
    // A location still named by a meter is kept without asking.
    grid_->setDeleteQuestion([this] { return AmbienteInUse() || data::DataDeleteCancel(this); });
}

forms::GridColumn* frmHydListaGlobale::Column(const QString& field) const {
    for (forms::GridColumn* column : grid_->AllColumns())
        if (column->DataField().compare(field, Qt::CaseInsensitive) == 0) return column;
    return nullptr;
}

void frmHydListaGlobale::DataSourceInitialize() {
    RegistryForm::DataSourceInitialize();
    if (const dao::RecordsetPtr& rs = Data()->Recordset()) data::SetMaxLength_DbGrid(*grid_, *rs);
}

QString frmHydListaGlobale::DataRecordSource() const {
    return QStringLiteral("SELECT * FROM [%1] ORDER BY [%2];").arg(list_.table, list_.orderField);
}

bool frmHydListaGlobale::DataCheckError() {
    data::flagFieldError = false;
    forms::GridColumn* name = Column(list_.nameField);
    data::FieldRequired(name, this);
    if (!list_.uniqueLabel.isEmpty() && !data::flagFieldError) {
        // The row the grid writes decides: its new-row line is compared with
        // every row, a stored row with the others.
        const QString typed = name->Text();
        const QString criteria = QStringLiteral("[%1] ").arg(list_.nameField) + Same(typed);
        const QString message =
            QStringLiteral("Il ") + list_.uniqueLabel + QStringLiteral("   -> ") + typed + QStringLiteral(" <-   è già presente");
        const int row = grid_->ColumnsRow();
        if (row >= grid_->RowCount()) data::FieldUniqueKey(criteria, name, this, message);
        else
            data::FieldUniqueKeyOnSet(criteria, name, this, message, {}, {},
                                      QStringLiteral("[%1] ").arg(list_.columns.front().field) +
                                          data::GetCriteriaEqual(grid_->CellValue(row, 0), dao::dbLong));
    }
    if (!list_.costField.isEmpty()) {
        data::FieldRequired(Column(list_.costField), this);
        data::FieldNumeric(Column(list_.costField), this);
    }
    if (list_.bands)
        CommitmentRule(this, *grid_,
                       {Column(QStringLiteral("Richiesta di impegno"))->ColIndex(),
                        Column(QStringLiteral("Impegno minimo"))->ColIndex(),
                        Column(QStringLiteral("Coefficiente"))->ColIndex()});
    if (data::flagFieldError) data::FieldErrorFocusGrid(*grid_);
    return data::flagFieldError;
}

// The row's checks run before the grid writes it; a passed row is stamped.
void frmHydListaGlobale::BeforeUpdate(int& Cancel) {
    if (DataCheckError()) {
        Cancel = 1;
        return;
    }
    Column(kSysUtente)->setValue(dao::Variant(data::DatabaseForm().Utente));
    Column(kSysDataOra)->setValue(dao::Variant(QDateTime::currentDateTime()));
}

// The record commands save the grid's pending row as the grid itself does:
// a refused row stays pending and the command stops. "Salva" comes here with
// the current record in edit; the grid writes its row through the same
// record set, so that edit steps aside meanwhile and the save then goes on,
// in the same transaction.
void frmHydListaGlobale::OnValidate(int& Action, bool& Save) {
    if (grid_->DataChanged()) {
        const dao::RecordsetPtr& rs = Data()->Recordset();
        const bool editing = rs && rs->EditMode() == dao::dbEditInProgress;
        const dao::Bookmark current = editing ? rs->Bookmark() : dao::Bookmark();
        if (editing) rs->CancelUpdate();
        const bool written = grid_->Update();
        if (editing) {
            rs->setBookmark(current);
            rs->Edit();
        }
        Save = false;
        if (!written) {
            Action = forms::vbDataActionCancel;
            return;
        }
    }
    RegistryForm::OnValidate(Action, Save);
}

// A row starts on the grid's new-row line, never as a record of the data
// control beside it: an empty list shows that line and nothing else.
bool frmHydListaGlobale::DataAddNewBefore() { return false; }

void frmHydListaGlobale::KeyPress(int& KeyAscii) {
    QList<int> decimals;
    for (const GlobalListColumn& c : list_.columns)
        if (c.decimal) decimals << Column(c.field)->ColIndex();
    TariffKeyFilter(*grid_, decimals, KeyAscii);
    if (KeyAscii == forms::kKeyEscape) data::frmMain().Menu_Activate();
}

// A location still named by a meter stays: the database refuses its delete.
bool frmHydListaGlobale::AmbienteInUse() {
    if (list_.table != Ambienti().table) return false;
    const dao::RecordsetPtr& rs = Data()->Recordset();
    const int row = grid_->Row();
    if (!rs || row < 0 || row >= grid_->RowCount()) return false;
    const QString criteria =
        QStringLiteral("[Id Ambiente] ") + data::GetCriteriaEqual(grid_->CellValue(row, 0), dao::dbLong);
    if (data::GetValueCount(QStringLiteral("Hyd_Misuratore generale"), QStringLiteral("Id Ambiente"), criteria) == 0 &&
        data::GetValueCount(QStringLiteral("Hyd_Misuratore"), QStringLiteral("Id Ambiente"), criteria) == 0)
        return false;
    dialogs::MsgBox(QStringLiteral("L'ambiente è indicato in uno o più misuratori: non può essere eliminato."),
                    dialogs::Buttons::Ok, dialogs::Icon::Exclamation);
    return true;
}

void frmHydListaGlobale::DataDeleteBefore(int& Action) {
    if (AmbienteInUse()) Action = forms::vbDataActionCancel;
}

void frmHydListaGlobale::DataRepositionAfter() {
    const dao::RecordsetPtr& rs = Data()->Recordset();
    if (rs && !rs->Eof() && !rs->Bof()) Testata_Refresh({forms::TextOf(rs->Value(list_.nameField))});
}

void frmHydListaGlobale::DataUpdateAfter() {
    if (const dao::RecordsetPtr& rs = Data()->Recordset()) data::PrimaryKey_Refresh(*rs);
}

// New rows are entered on the grid's new-row line.
void frmHydListaGlobale::Menu_Activate() { HideRecordItems({data::frmMain().iRecAddNew}); }

void frmHydListaGlobale::MoveButton() {
    data::DbGridButton_Move(*cmdApriOrdinamento, *grid_);
    cmdApriOrdinamento->move(grid_->geometry().right() + 2, cmdApriOrdinamento->y());
}

}  // namespace water::setup
