// The reading window's consumption grid: every unit meter of the chosen
// staircase with its previous value, its value at this reading and the
// consumption between them, typed row by row and written by the window.
#include "water/readings/frmHydLettura.h"

#include "data/Conversions.h"
#include "data/ui/FieldChecks.h"
#include "data/ui/FieldError.h"
#include "data/ui/GridCosmetics.h"
#include "data/ui/KeyFilters.h"
#include "data/ui/PendingRow.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/BoundControl.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbCombo.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/GridColumn.h"
#include "water/readings/core/Consumi.h"

namespace water::readings {

namespace {

QString Cell(const forms::DbGrid& grid, int row, int col) { return data::CnvNullInStr(grid.CellValue(row, col)); }

}  // namespace

void frmHydLettura::Consumo_Initialize() {
    for (const char* field : {"Id Lettura", "Id Misuratore", "Interno", "Misuratore", "Lettura precedente",
                              "Lettura attuale", "Consumo", "Nota", "Numero di cifre intere"})
        dbgConsumo->AddColumn(QString::fromUtf8(field), QString::fromUtf8(field))->setLocked(true);
    for (int hidden : {ColIdLettura, ColIdMisuratore, ColNumeroDiCifreIntere}) dbgConsumo->Columns(hidden)->setVisible(false);
    for (int typed : {ColLetturaAttuale, ColNota}) dbgConsumo->Columns(typed)->setLocked(false);
    // The figures stay in view in the window's design width; the note scrolls.
    for (auto [col, width] : {std::pair{ColInterno, 45}, {ColMisuratore, 125}, {ColLetturaPrecedente, 120},
                              {ColLetturaAttuale, 90}, {ColConsumo, 70}, {ColNota, 160}})
        dbgConsumo->Columns(col)->setWidth(width);
    // One row per unit meter: rows are only typed in, never added or deleted.
    dbgConsumo->setAllowAddNew(false);
    dbgConsumo->setAllowDelete(false);
    xarrConsumo.ReDim(0, -1, 0, dbgConsumo->ColumnCount() - 1);
    dbgConsumo->setArray(&xarrConsumo);
    data::DbGrid_Initialize(*dbgConsumo);
    consumi_ = new data::PendingRow(
        *this, *dbgConsumo, [this](int) { return DataCheckError_Consumo(); },
        [this](int row) { return Consumo_WriteRow(row); });
    // The reading is the window's; each meter is a row of its own.
    consumi_->RefersTo(QStringLiteral("Consumo_UpdateRow"),
                       {{data::Reference::Kind::Record, ColIdLettura, QStringLiteral("Hyd_Lettura"), QStringLiteral("Id Lettura")},
                        {data::Reference::Kind::Row, ColIdMisuratore, QStringLiteral("Hyd_Misuratore"),
                         QStringLiteral("Id Misuratore")}});
    connect(dbgConsumo, &forms::DbGrid::KeyPress, this, [this](int& KeyAscii) { Consumo_KeyPress(KeyAscii); });
    connect(dbgConsumo, &forms::DbGrid::Change, this, [] { data::FieldErrorRestore(); });
    // A refused row shows the check's message alone.
    connect(dbgConsumo, &forms::DbGrid::Error, this, [](int, int& Response) { Response = forms::vbDataErrContinue; });
}

// A row typed and not yet written is checked and written first, for the
// reading it was typed in; when it fails its checks the grid keeps it, with
// the check's message, and is not read again (false).
bool frmHydLettura::Consumo_Refresh() {
    return consumi_->Refresh([this] { Consumo_Load(); });
}

void frmHydLettura::Consumo_Load() {
    scalaCaricata_ = dbcmbScala->Text();
    xarrConsumo.Clear();
    const std::vector<RigaConsumo> rows = Consumo_Righe(IdLettura_, dbcmbScala->BoundText());
    for (int row = 0; row < int(rows.size()); ++row) {
        const RigaConsumo& r = rows[std::size_t(row)];
        xarrConsumo.InsertRows(row);
        const QString cells[] = {IdLettura_,  r.IdMisuratore,   r.Interno, r.Misuratore,          r.LetturaPrecedente,
                                 r.LetturaAttuale, r.Consumo, r.Nota,    r.NumeroDiCifreIntere};
        for (int col = 0; col < xarrConsumo.columns(); ++col) xarrConsumo.setValue(row, col, dao::Variant(cells[col]));
    }
    dbgConsumo->ReBind();
    // The first meter is current after a load, so the button rides on a row.
    if (dbgConsumo->Row() < 0 && dbgConsumo->RowCount() > 0) dbgConsumo->setRow(0);
    MoveButton();
}

// The row is written for the reading it was loaded for, whatever the window
// shows now; once written its consumption follows the value typed.
bool frmHydLettura::Consumo_WriteRow(int row) {
    const QString current = Cell(*dbgConsumo, row, ColLetturaAttuale);
    if (!Consumo_GiroConfermato(row)) return false;
    if (!Consumo_Scrivi(Cell(*dbgConsumo, row, ColIdLettura), Cell(*dbgConsumo, row, ColIdMisuratore), current,
                        Cell(*dbgConsumo, row, ColNota)))
        return false;
    xarrConsumo.setValue(row, ColConsumo,
                         dao::Variant(Consumo_Calcola(Cell(*dbgConsumo, row, ColLetturaPrecedente), current,
                                                      Cell(*dbgConsumo, row, ColNumeroDiCifreIntere))));
    return true;
}

// A value typed lower than the previous one is written only when the user
// confirms the roll-over it stands for; No keeps the row in edit on its value.
// A stored value the user did not retype (only the note changed) is not asked
// about again.
bool frmHydLettura::Consumo_GiroConfermato(int row) {
    const QString current = Cell(*dbgConsumo, row, ColLetturaAttuale);
    if (current == data::CnvNullInStr(xarrConsumo.Value(row, ColLetturaAttuale))) return true;
    const std::optional<QString> domanda =
        Consumo_DomandaGiro(Cell(*dbgConsumo, row, ColMisuratore), Cell(*dbgConsumo, row, ColInterno),
                            Cell(*dbgConsumo, row, ColLetturaPrecedente), current,
                            Cell(*dbgConsumo, row, ColNumeroDiCifreIntere));
    if (!domanda || dialogs::MsgBox(*domanda, dialogs::Buttons::YesNo, dialogs::Icon::Question,
                                    settings::kProgramTitle, 1) == dialogs::Answer::Yes)
        return true;
    dbgConsumo->setCol(ColLetturaAttuale);
    dbgConsumo->setFocus();
    return false;
}

bool frmHydLettura::DataCheckError_Consumo() {
    if (!dbgConsumo->isEnabled() || !dbgConsumo->DataChanged() || data::flagFieldError) return data::flagFieldError;
    forms::GridColumn* value = dbgConsumo->Columns(ColLetturaAttuale);
    data::FieldRequired(value, this);
    data::FieldNumeric(value, this);
    // A meter without digits has no length to check against.
    const int digits = Cell(*dbgConsumo, dbgConsumo->ColumnsRow(), ColNumeroDiCifreIntere).toInt();
    if (digits > 0) data::FieldMaxLength(value, digits, this);
    if (data::flagFieldError) {
        dbgConsumo->setCol(ColLetturaAttuale);
        dbgConsumo->setFocus();
    }
    return data::flagFieldError;
}

void frmHydLettura::Consumo_KeyPress(int& KeyAscii) {
    data::FieldErrorRestore();
    if (KeyAscii != forms::kKeyEscape && dbgConsumo->Col() == ColLetturaAttuale) data::KeyPressNumber(KeyAscii);
}

}  // namespace water::readings
