/*
 * Holds the commitment rule for a band row and the key filter for tariff cells. Both act on the
 * grid's current row or column, so the caller must run them while that cell or row is the one
 * being edited.
 */
#include "water/setup/TariffRows.h"

#include "data/ui/FieldChecks.h"
#include "data/ui/FieldError.h"
#include "data/ui/KeyFilters.h"
#include "platform/forms/BoundControl.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/GridColumn.h"

namespace water::setup {

void CommitmentRule(QWidget* window, forms::DbGrid& grid, const BandColumns& columns) {
    forms::GridColumn* flag = grid.Columns(columns.richiestaDiImpegno);
    const dao::Variant richiesta = flag->Value();
    const bool neverSet = richiesta.isNull() || richiesta.isEmpty() || richiesta.toString().isEmpty();
    if (neverSet) flag->setValue(dao::Variant(0));  // as a click that clears the box writes it
    forms::GridColumn* impegno = grid.Columns(columns.impegnoMinimo);
    forms::GridColumn* coefficiente = grid.Columns(columns.coefficiente);
    // A null flag is stored as 0 and lands in the other branch, so its commitment is emptied.
    if (!neverSet && richiesta.toBool()) {
        data::FieldRequired(impegno, window);
        data::FieldNumeric(impegno, window);
        coefficiente->setValue(dao::Variant::Null());
    } else {
        data::FieldNumeric(coefficiente, window);
        impegno->setValue(dao::Variant::Null());
    }
}

void TariffKeyFilter(forms::DbGrid& grid, const QList<int>& decimalColumns, int& KeyAscii) {
    data::FieldErrorRestore();
    // KeyAscii is a reference, so the filter can replace the typed character.
    if (KeyAscii != forms::kKeyEscape && decimalColumns.contains(grid.Col())) data::KeyPressDecimal(KeyAscii);
}

}  // namespace water::setup
