/*
 * Applies display settings to grids and bound fields through the forms layer, keeping no state of
 * its own between calls.
 */
#include "data/ui/GridCosmetics.h"

#include "platform/forms/BoundControl.h"
#include "platform/forms/Colors.h"
#include "platform/forms/DbCombo.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/Label.h"
#include "platform/forms/NumberFormat.h"
#include "platform/forms/TextBox.h"

namespace data {

void DbGrid_Initialize(forms::DbGrid& grid) {
    grid.setTabKeyNavigation(true);
    for (forms::GridColumn* column : grid.AllColumns()) {
        column->setVisible(column->Visible());
        if (column->Locked()) column->setBackColor(forms::ColorFromBgr(forms::kColorLocked));
    }
}

void DbGridButton_Move(QWidget& button, forms::DbGrid& grid) {
    const int row = grid.Row();
    // A negative row or row top counts as offset 0, which leaves the button at the grid's top
    // edge.
    const int rowTop = row < 0 ? -1 : grid.RowTop(row);
    // geometry() is relative to the grid's parent, so the button needs that same parent to line
    // up: a grid at 100 with its row at 40 gives 140.
    const int top = grid.geometry().top() + (rowTop < 0 ? 0 : rowTop);
    button.setGeometry(button.x(), top, button.width(), grid.RowHeight());
}

void FormatBoundControl(forms::BoundControl& control, const QString& format) {
    control.setDataFormat(format);
    // Read before the text is set, since setting it may mark the field changed; an edit already
    // pending keeps its mark.
    const bool changed = control.DataChanged();
    const QString text = forms::FormatText(control.DisplayText(), format);
    if (auto* box = dynamic_cast<forms::TextBox*>(&control)) box->setText(text);
    else if (auto* label = dynamic_cast<forms::Label*>(&control)) label->setCaption(text);
    else if (auto* combo = dynamic_cast<forms::DbCombo*>(&control)) combo->setText(text);
    if (control.Widget()) control.Widget()->update();
    if (!changed) control.setDataChanged(false);
}

}  // namespace data
