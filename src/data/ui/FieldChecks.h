#pragma once
#include "data/ui/FieldError.h"

#include <QString>

class QObject;
class QWidget;

namespace forms {
class DbCombo;
class GridColumn;
}  // namespace forms

// The field checks that the data windows run from DataCheckError. Each takes
// the control to check (a bound control, a plain text box or combo, or a grid
// column), the window that holds it, an optional message (empty: the check's
// own text) and the three display switches. While flagFieldError is set a check
// does nothing; otherwise a failure records and shows itself (FieldError.h) and
// a pass clears the state. "Blank" is empty once leading and trailing blanks
// are removed. The field name in the default texts is upper-cased.
namespace data {

void FieldRequired(QObject* control, QWidget* window, const QString& message = {}, const Switches& switches = {});
void FieldMaxLength(QObject* control, int maxLength, QWidget* window, const QString& message = {},
                    const Switches& switches = {});
// The value is read as the program stores numbers (Italian: "100,5" is a
// hundred and a half), so a value just out of range never passes.
void FieldRange(QObject* control, QWidget* window, double minimum, double maximum, const QString& message = {},
                const Switches& switches = {});
// The number FieldRange reads in a value, for the uses of a value it let through.
double RangeNumber(const QString& value);
void FieldDate(QObject* control, QWidget* window, const QString& message = {}, const Switches& switches = {});
void FieldNumeric(QObject* control, QWidget* window, const QString& message = {}, const Switches& switches = {});
// Fails when both are dates and the second falls on an earlier day than the
// first; when either is not a date the state is left as it is. The first
// control is the one marked.
void FieldDateOrder(QObject* first, QObject* second, QWidget* window, const QString& message = {},
                    const Switches& switches = {});
// Fails on a typed text that stands for no item: none shows it, or several do
// (the default text then asks to choose one in the list); a blank text passes
// and empties the combo's bound value.
void FieldMatchedWithList(forms::DbCombo* combo, QWidget* window, const QString& message = {},
                          const Switches& switches = {});
// Fails on a grid cell that holds text typed there and not picked from the
// column's drop-down list; the default text names the column by its caption,
// and asks to choose in the list when several of its rows show the text.
void FieldMatchedWithList(forms::GridColumn* column, QWidget* window, const QString& message = {},
                          const Switches& switches = {});
// Accepts a codice fiscale or a partita IVA.
void FieldCodiceFiscale(QObject* control, QWidget* window, const QString& message = {}, const Switches& switches = {});
void FieldPartitaIva(QObject* control, QWidget* window, const QString& message = {}, const Switches& switches = {});

// The value a check reads from a control: the text of a text box or combo, the
// caption of a label, the value of a grid column's current row.
QString FieldValue(QObject* control);

// The field name of a control for the default texts (upper-cased by the caller):
// rule A names a combo by its ListField and a grid column by its Caption, rule B
// a combo by its DataField and a column by its Caption, rule C both by DataField;
// any other control by its DataField.
enum class NameRule { A, B, C };
QString FieldName(QObject* control, NameRule rule);

}  // namespace data
