#pragma once
#include <QString>

class QWidget;

namespace forms {
class BoundControl;
class DbGrid;
}  // namespace forms

// The common look of the grids and of formatted bound fields.
namespace data {

// The program's grid settings: Tab moves across the columns and wraps to the
// next row, every column follows its Visible, and read-only (Locked) columns
// are pale yellow (&HC0FFFF).
void DbGrid_Initialize(forms::DbGrid& grid);

// Puts the button beside the grid level with the grid's current row (the
// grid's top when there is none) and as high as a row; its left stays.
void DbGridButton_Move(QWidget& button, forms::DbGrid& grid);

// Shows the control's value in the format ("dd/mm/yyyy", "#,##0.00") without
// marking the field changed when it was not; the values the data control
// loads into it later (after a save too) show in that format as well.
void FormatBoundControl(forms::BoundControl& control, const QString& format);

}  // namespace data
