#pragma once
#include <QString>

#include <functional>
#include <initializer_list>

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

// An operation the user asked for that leaves the record a data control
// shows (a find, the next match, the record set closed to read it again), so
// that it asks to save what was typed, as every move: false when the prompt
// cancelled it (Annulla, a refused check), the window then staying on its
// record with what was typed; other failures go on to the caller.
bool DataAsked(const std::function<void()>& operation);
// The first record that meets the criteria, found as DataAsked finds it.
bool DataFindAsked(forms::DataControl& data, const QString& criteria);
// The user picked an entry of the combo that names a record of the data
// control by its key field (`picked`, the record shown holding `current`):
// the control finds that record (DataFindAsked). When the find does not
// happen the combo shows the current key again; false then.
bool DataFindFromList(forms::DataControl& data, forms::DbCombo& combo, const QString& keyField, const QString& picked,
                      const QString& current);

// Every bound text box of the window without a MaxLength of its own gets the
// size of its text field in the record set of the window's data control Data,
// or the digits its whole-number field always holds (FieldDigits); so do the
// columns of the window's grid dbgData when it is bound (DataWidth; a
// drop-down column only for a text field), a whole-number column taking
// digits only (DigitsOnly). A bound field missing from the
// record set raises 3265 to the caller.
void SetMaxLength(DataForm& window);
void SetMaxLength_DbGrid(forms::DbGrid& grid, dao::Recordset& recordset);

// A column of an unbound grid and the text or whole-number field of the main
// database its cells are written to.
struct ColumnField {
    int column;
    QString table;
    QString field;
};
// The columns of an unbound grid name the fields they are written to
// (WrittenTo), and get the sizes of their text fields as the database's
// tables declare them, or the digits of their whole-number fields (DataWidth),
// as SetMaxLength_DbGrid above; an unknown table or field raises 3265 to the
// caller. Every column a user types into belongs in the list: a column left
// out takes text of any length.
void SetMaxLength_DbGrid(forms::DbGrid& grid, std::initializer_list<ColumnField> fields);

}  // namespace data
