/*
 * Shows the invoices linked to a reading in a grid over an array and carries the user's edits back
 * to them. Load fills the array; a typed or picked row goes through the PendingRow, which uses the
 * callbacks given in the constructor to check, write or unlink it. The hidden key columns travel
 * with each row and decide what a write does: a blank invoice key stands for a new invoice, a
 * filled one for an existing invoice. The checks report through data::flagFieldError, which is
 * shared with code outside this class.
 */
#include "water/readings/FattureDiRiferimento.h"

#include "data/Conversions.h"
#include "data/PrimaryKey.h"
#include "data/frmDatabase.h"
#include "data/ui/DbComboLookups.h"
#include "data/ui/FieldChecks.h"
#include "data/ui/FieldError.h"
#include "data/ui/GridCosmetics.h"
#include "data/ui/KeyFilters.h"
#include "data/ui/ListTools.h"
#include "data/ui/PendingRow.h"
#include "data/ui/WindowRegistry.h"
#include "platform/dao/Recordset.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/BoundControl.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbCombo.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/GridColumn.h"
#include "platform/settings/Program.h"
#include "registry/FieldBehaviour.h"
#include "water/readings/core/Fatture.h"
#include "water/readings/frmHydLettura.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>

namespace water::readings {

namespace {

const QString kTabella = QStringLiteral("Hyd_Fattura");

}  // namespace

FattureDiRiferimento::FattureDiRiferimento(frmHydLettura& window, QWidget* parent)
    : QWidget(parent), dbgFatturaRiferimento(new forms::DbGrid(this)),
      cmdApriFattura(new QPushButton(QStringLiteral("..."), this)), window_(window) {
    setObjectName(QStringLiteral("tabFatturaRiferimento"));
    dbgFatturaRiferimento->setObjectName(QStringLiteral("dbgFatturaRiferimento"));
    // The Col values are used as indexes into these columns, so the order of
    // CampiFatturaRiferimento and that of the enum must stay the same.
    for (const QString& field : CampiFatturaRiferimento()) dbgFatturaRiferimento->AddColumn(field, field);
    // The keys are hidden, not left out: the write and the unlink read them from the row's cells.
    for (int key : {ColIdMisuratoreGenerale, ColIdLettura, ColIdFattura})
        dbgFatturaRiferimento->Columns(key)->setVisible(false);
    dbgFatturaRiferimento->Columns(ColFattura)->setButton(true);
    dbgFatturaRiferimento->Columns(ColImporto)->setNumberFormat(QStringLiteral("#,##0.00"));
    // An upper bound of -1 under a lower bound of 0 makes an array with no rows. The column bounds
    // are inclusive, hence the minus one: nine columns run from 0 to 8.
    xarrFatturaRiferimento.ReDim(0, -1, 0, dbgFatturaRiferimento->ColumnCount() - 1);
    dbgFatturaRiferimento->setArray(&xarrFatturaRiferimento);
    data::DbGrid_Initialize(*dbgFatturaRiferimento);
    // The first callback checks and the second writes; each result becomes a plain bool, true for
    // a failed check but true for a write that succeeded. The check ignores the row number because
    // it reads the grid's current row through Columns().
    pending_ = new data::PendingRow(
        window_, *dbgFatturaRiferimento, [this](int) { return DataCheckError_FatturaRiferimento(); },
        [this](int row) { return FatturaRiferimento_UpdateRow(row) == Esito::Fatta; });
    // The reading and its general meter are the window's; a stored row stands for its invoice.
    pending_->RefersTo(QStringLiteral("FatturaRiferimento_UpdateRow"),
                       {{data::Reference::Kind::Record, ColIdLettura, QStringLiteral("Hyd_Lettura"), QStringLiteral("Id Lettura")},
                        {data::Reference::Kind::Record, ColIdMisuratoreGenerale, QStringLiteral("Hyd_Misuratore generale"),
                         QStringLiteral("Id Misuratore generale")},
                        {data::Reference::Kind::Row, ColIdFattura, kTabella, QStringLiteral("Id Fattura")}});

    cmdApriFattura->setObjectName(QStringLiteral("cmdApriFattura"));
    cmdApriFattura->setToolTip(QStringLiteral("Apri: FATTURA"));
    cmdApriFattura->setFixedWidth(24);
    auto* layout = new QHBoxLayout(this);
    // The right margin of 30 keeps room for the button, which is not in the layout. In a tab 400
    // pixels wide the grid's right edge is 369, so MoveButton puts the 24 pixel button at 371 to
    // 394.
    layout->setContentsMargins(4, 4, 30, 4);
    layout->addWidget(dbgFatturaRiferimento);

    connect(cmdApriFattura, &QPushButton::clicked, this, [this] { cmdApriFattura_Click(); });
    connect(dbgFatturaRiferimento, &forms::DbGrid::OnAddNew, this, [this] { NewRow(); });
    connect(dbgFatturaRiferimento, &forms::DbGrid::ButtonClick, this, [this](int col) {
        if (col == ColFattura) SelezionaFattura();
    });
    // Only the link goes, never the invoice: the question says so.
    dbgFatturaRiferimento->setDeleteQuestion([this] {
        return data::DataDeleteCancel(&window_, QStringLiteral("Elimina solo il collegamento\n\n(non comporta "
                                                               "l'eliminazione della fattura)"));
    });
    pending_->Deletes(QStringLiteral("FatturaRiferimento_DeleteRow"),
                      [this](int row) { return FatturaRiferimento_DeleteRow(row) == Esito::Fatta; });
    connect(dbgFatturaRiferimento, &forms::DbGrid::Change, this, [] { data::FieldErrorRestore(); });
    connect(dbgFatturaRiferimento, &forms::DbGrid::KeyPress, this, [this](int& KeyAscii) { KeyPress(KeyAscii); });
    // A refused row shows the check's message alone.
    connect(dbgFatturaRiferimento, &forms::DbGrid::Error, this,
            [](int, int& Response) { Response = forms::vbDataErrContinue; });
    // No layout places the button, so whatever shifts the current row on screen has to call
    // MoveButton: a change of row, a scroll, and the resize handled below.
    connect(dbgFatturaRiferimento, &forms::DbGrid::RowColChange, this, [this](int, int) { MoveButton(); });
    connect(dbgFatturaRiferimento, &forms::DbGrid::Scrolled, this, [this] { MoveButton(); });
    registry::OnEvent(*dbgFatturaRiferimento, QEvent::Resize, [this] { MoveButton(); });
}

void FattureDiRiferimento::FatturaRiferimento_Refresh() { pending_->Refresh([this] { Load(); }); }

FattureDiRiferimento::Esito FattureDiRiferimento::FatturaRiferimento_SaveCurrentRow() {
    // Commit's bool becomes an Esito here, so callers see the same two outcomes as for a write or
    // an unlink.
    return pending_->Commit() ? Esito::Fatta : Esito::Abbandonata;
}

void FattureDiRiferimento::SetMaxLength() {
    // The three key columns are absent because they are hidden and filled by code, so nobody types
    // in them.
    data::SetMaxLength_DbGrid(*dbgFatturaRiferimento, {{ColFattura, kTabella, QStringLiteral("Fattura")},
                                                       {ColNumeroFattura, kTabella, QStringLiteral("Numero fattura")},
                                                       {ColDataEmissione, kTabella, QStringLiteral("Data emissione")},
                                                       {ColDataScadenza, kTabella, QStringLiteral("Data scadenza")},
                                                       {ColImporto, kTabella, QStringLiteral("Importo")},
                                                       {ColNota, kTabella, QStringLiteral("Nota")}});
}

// Replaces the whole array, so it is run through pending_->Refresh and not called directly: a row
// still being typed would be lost.
void FattureDiRiferimento::Load() {
    xarrFatturaRiferimento.Clear();
    const std::vector<RigaFattura> rows = FattureDellaLettura(window_.IdLettura());
    for (int row = 0; row < int(rows.size()); ++row) {
        xarrFatturaRiferimento.InsertRows(row);
        // Each RigaFattura must hold one value for every grid column, in the order of Col, because
        // the same index serves both sides.
        for (int col = 0; col < xarrFatturaRiferimento.columns(); ++col)
            xarrFatturaRiferimento.setValue(row, col, rows[std::size_t(row)][std::size_t(col)]);
    }
    // The grid reads an array it was only pointed at, so it has to be told once the rows have been
    // replaced.
    dbgFatturaRiferimento->ReBind();
}

bool FattureDiRiferimento::DataCheckError_FatturaRiferimento() {
    // An unchanged row or a disabled grid is not checked again. The flag is returned instead of
    // false, so that an error still standing keeps the row refused.
    if (!dbgFatturaRiferimento->DataChanged() || !dbgFatturaRiferimento->isEnabled() || data::flagFieldError)
        return data::flagFieldError;
    forms::GridColumn* emissione = dbgFatturaRiferimento->Columns(ColDataEmissione);
    forms::GridColumn* scadenza = dbgFatturaRiferimento->Columns(ColDataScadenza);
    forms::GridColumn* importo = dbgFatturaRiferimento->Columns(ColImporto);
    // Each date is checked by itself before the two are compared: an issue on 10 March with a due
    // date of 9 March is refused by the third check. Only the amount is required.
    data::FieldDate(emissione, &window_);
    data::FieldDate(scadenza, &window_);
    data::FieldDateOrder(emissione, scadenza, &window_,
                         QStringLiteral("La data di scadenza non può essere antecedente alla data di emissione"));
    data::FieldRequired(importo, &window_);
    data::FieldNumeric(importo, &window_);
    if (data::flagFieldError) data::FieldErrorFocusGrid(*dbgFatturaRiferimento);
    return data::flagFieldError;
}

// The row is written for the meter and reading it was typed for; a new
// invoice's key goes into the row, so that its next write edits it.
FattureDiRiferimento::Esito FattureDiRiferimento::FatturaRiferimento_UpdateRow(int row) {
    // Every column is copied, hidden ones included, since the keys in the row tell which invoice,
    // reading and meter it belongs to.
    RigaFattura riga;
    for (int col = 0; col < dbgFatturaRiferimento->ColumnCount(); ++col)
        riga.push_back(dbgFatturaRiferimento->CellValue(row, col));
    // Read before the write, which can place a new key in riga. Afterwards a blank chiave is the
    // only sign that the invoice was just created and that its key must go back into the grid.
    const QString chiave = data::CnvNullInStr(riga[ColIdFattura]);
    switch (FatturaRiferimento_Scrivi(riga, data::CnvNullInStr(riga[ColIdMisuratoreGenerale]))) {
    case EsitoRiga::Scritta:
        if (chiave.isEmpty()) dbgFatturaRiferimento->setCellValue(row, ColIdFattura, riga[ColIdFattura]);
        return Esito::Fatta;
    // A failed write ends as Abbandonata, which the callback turns into false for the PendingRow.
    case EsitoRiga::Fallita:
        break;
    }
    return Esito::Abbandonata;
}

FattureDiRiferimento::Esito FattureDiRiferimento::FatturaRiferimento_DeleteRow(int row) {
    // The invoice key is enough to unlink, so no other cell of the row is read.
    switch (FatturaRiferimento_Scollega(data::CnvNullInStr(dbgFatturaRiferimento->CellValue(row, ColIdFattura)))) {
    case EsitoRiga::Scritta:
        return Esito::Fatta;
    case EsitoRiga::Fallita:
        break;
    }
    return Esito::Abbandonata;
}

// Fills the current row from an invoice chosen in a modal pick list. It writes nothing to the
// database: the cells are set, and the row is stored later like a typed one.
void FattureDiRiferimento::SelezionaFattura() {
    const int row = dbgFatturaRiferimento->Row();
    // A row that already has an invoice key is left alone; picking over it would switch the row
    // from one invoice to another.
    if (row < 0 || !data::CnvNullInStr(dbgFatturaRiferimento->CellValue(row, ColIdFattura)).trimmed().isEmpty()) return;
    std::unique_ptr<data::PickListForm> pick = data::Tools().NewFoglioDati();
    pick->DataTableName = kTabella;
    pick->setCaption(QStringLiteral("Seleziona fattura...") + kTabella);
    forms::DataControl& list = *pick->Data();
    list.setDatabaseName(data::DatabaseForm().NameDb());
    // The meter comes from the window's combo as it stands now, so the list offers the unlinked
    // invoices of the meter on view.
    list.setRecordSource(FattureNonCollegate_Sql(window_.dbcmbMisuratoreGenerale->BoundText()));
    list.Refresh();
    pick->ShowModal();
    // The pick list made the shared key table the invoices': it is the reading's again.
    data::PrimaryKey_Initialize(window_.DataTableName);
    if (const dao::RecordsetPtr& rs = window_.Data()->Recordset()) data::PrimaryKey_Refresh(*rs);
    // Tested only after the key table has been put back, so that closing the list without a choice
    // restores it as well.
    if (!pick->flagSelezionato) return;
    const std::optional<RigaFattura> scelta = FatturaScelta(pick->DataFindFirstCriteria);
    if (!scelta) return;
    // The chosen invoice's values are copied column by column, except the reading, which becomes
    // the one in the window. Its key lands in ColIdFattura, so FatturaRiferimento_UpdateRow finds
    // chiave filled and treats the row as an existing invoice.
    for (int col = 0; col < dbgFatturaRiferimento->ColumnCount(); ++col)
        dbgFatturaRiferimento->setCellValue(row, col,
                                            col == ColIdLettura ? dao::Variant(window_.IdLettura())
                                                                : (*scelta)[std::size_t(col)]);
}

void FattureDiRiferimento::NewRow() {
    // Without a reading key there is nothing to link the row to, so it gets no starting values.
    if (window_.IdLettura().isEmpty()) return;
    // Reading and meter are fixed in the row as it is begun. The write takes them from these
    // cells, not from whatever the window shows later.
    dbgFatturaRiferimento->Columns(ColIdLettura)->setValue(dao::Variant(window_.IdLettura()));
    dbgFatturaRiferimento->Columns(ColIdMisuratoreGenerale)
        ->setValue(dao::Variant(window_.dbcmbMisuratoreGenerale->BoundText()));
    dbgFatturaRiferimento->Columns(ColFattura)->setValue(dao::Variant(QStringLiteral("Fattura")));
}

// KeyAscii is a reference, so changing it changes the character the grid receives: in the invoice
// number "a" (97) becomes "A" (65). Escape returns before the column rules and passes unchanged.
void FattureDiRiferimento::KeyPress(int& KeyAscii) {
    data::FieldErrorRestore();
    if (KeyAscii == forms::kKeyEscape) return;
    const int col = dbgFatturaRiferimento->Col();
    if (col == ColImporto) data::KeyPressDecimal(KeyAscii);
    else if (col == ColNumeroFattura) KeyAscii = QChar(KeyAscii).toUpper().unicode();
}

void FattureDiRiferimento::EnableSavedReading(bool enabled) {
    dbgFatturaRiferimento->setEnabled(enabled);
    cmdApriFattura->setEnabled(enabled);
}

void FattureDiRiferimento::cmdApriFattura_Click() {
    const int row = dbgFatturaRiferimento->Row();
    // The grid can stand on a row outside the stored ones. The key then stays empty and the
    // invoice window opens without a search; with key 12 it opens on "[Id Fattura]=12".
    const bool onRow = row >= 0 && row < dbgFatturaRiferimento->RowCount();
    const QString invoice = onRow ? dbgFatturaRiferimento->CellText(row, ColIdFattura).trimmed() : QString();
    data::Presets presets;
    if (!invoice.isEmpty()) presets.append({data::kDataFindFirstCriteria, QStringLiteral("[Id Fattura]=") + invoice});
    data::Windows().Open(QStringLiteral("frmHydFattura"), data::OpenKind::ShowDirect, presets);
}

void FattureDiRiferimento::MoveButton() {
    data::DbGridButton_Move(*cmdApriFattura, *dbgFatturaRiferimento);
    // The order matters: the shared helper places the button for the current row, then its x is
    // replaced to put it just outside the grid while the helper's y is kept.
    cmdApriFattura->move(dbgFatturaRiferimento->geometry().right() + 2, cmdApriFattura->y());
}

}  // namespace water::readings
