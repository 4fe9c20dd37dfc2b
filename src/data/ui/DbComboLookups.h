#pragma once
#include <QString>

class QWidget;

namespace dao {
class Recordset;
}
namespace forms {
class DataControl;
class DbCombo;
class DbGrid;
}  // namespace forms

// The lookup services that touch controls: the confirmation before a grid row
// is deleted, the filling and refreshing of the data controls behind bound
// combo boxes, and the limits of typed text taken from the field sizes.
namespace data {

class DataForm;

// Asks "Eliminare i dati correnti" (or the prompt given) with Yes and No; Yes
// writes "<caption>: eliminazione effettuata" into status panel 1 and returns
// false (the deletion goes on), No returns true (cancel).
bool DataDeleteCancel(QWidget* window, const QString& prompt = {});

// The data control reads every row of the table named by its Tag, with the
// condition when it is not empty, ordered by the field; the combo then lists
// them, takes the same Tag and counts as unchanged.
void SetDataDbCombo(forms::DataControl& data, forms::DbCombo& combo, const QString& condition, const QString& orderField);
void SetDataDbComboSql(forms::DataControl& data, forms::DbCombo& combo, const QString& sql);
// Reads the list again keeping what the combo shows; when its text is no longer
// in the list it shows the first row (selectFirst, when there is one) or blanks.
void SetDataDbComboRefresh(forms::DataControl& data, forms::DbCombo& combo, bool selectFirst);

// Every bound text box of the window without a MaxLength of its own gets the
// size of its text field in the record set of the window's data control Data;
// so do the text columns of the window's grid dbgData when it is bound
// (DataWidth). A bound field missing from the record set raises 3265 to the caller.
void SetMaxLength(DataForm& window);
void SetMaxLength_DbGrid(forms::DbGrid& grid, dao::Recordset& recordset);

}  // namespace data
