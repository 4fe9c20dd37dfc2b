/*
 * Loads and reloads drop-down lists through data controls, fits boxes and grid columns to their
 * database fields, and asks before deletes and moves. SetDataDbCombo and SetDataDbComboSql both
 * end in FillCombo, which leaves the combo unmarked as changed, while SetDataDbComboRefresh puts
 * back what the combo held. Both SetMaxLength_DbGrid overloads share FitCellToField: one reads an
 * open recordset, the other the main database's table definitions. DataFindFromList builds on
 * DataFindAsked and that on DataAsked, where a cancelled action becomes false instead of an
 * exception.
 */
#include "data/ui/DbComboLookups.h"

#include "data/DefaultDatabase.h"
#include "data/MainWindowLink.h"
#include "data/Steps.h"
#include "data/ui/DataForm.h"
#include "data/ui/KeyFilters.h"
#include "platform/dao/Constants.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbCombo.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/GridColumn.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/TextBox.h"
#include "platform/settings/Program.h"

#include <QWidget>

namespace data {

namespace {

const QString kDeleteRowPrompt =
    QStringLiteral("Eliminare i dati correnti") + QChar(10) + QChar(10) + QStringLiteral("(non sarà possibile annullare questa modifica)");

// Refreshes the data control with a new source and hands the list to the combo.
void FillCombo(const QString& procedure, forms::DataControl& data, forms::DbCombo& combo, const QString& source) {
    // The change flag is cleared last, so that loading the list and setting the tag do not count
    // as an edit by the user.
    RunSteps({procedure, kDisplayDialog},
             {[&] { data.setRecordSource(source); },
              [&] {
                  if (combo.RowSource() != &data) combo.setRowSource(&data);
                  data.Refresh();
              },
              [&] { combo.setTag(data.Tag()); },
              [&] { combo.setDataChanged(false); }});
}

// A text field's size, or 0 for any other field.
int TextSize(dao::Recordset& recordset, const QString& field) {
    const dao::Field f = recordset.Fields(field.trimmed());
    // Zero tells the caller to leave the box's limit alone.
    return f.Type() == dao::dbText ? f.Size() : 0;
}

// What a grid column takes of its field: a text field's size, or, where the
// cell takes the number itself (not a drop-down cell, which takes the text of
// a list's entry), the digits a whole-number field always holds, and digits only.
void FitCellToField(forms::GridColumn& column, std::int16_t type, int size) {
    if (type == dao::dbText) {
        if (size > 0) column.setDataWidth(size);
        return;
    }
    // A drop-down column gets 0 here even on a whole-number field, so it returns below with its
    // width and accepted characters untouched.
    const int digits = column.DropDown() ? 0 : WholeNumberDigits(type);
    if (digits == 0) return;
    column.setDataWidth(digits);
    column.setDigitsOnly(true);
}

}  // namespace

// True means keep the row: any answer but Yes, including a dismissed box, cancels the delete. The
// window may be null, which leaves the caption empty.
bool DataDeleteCancel(QWidget* window, const QString& prompt) {
    const QString caption = window ? window->windowTitle() : QString();
    const dialogs::Answer answer =
        dialogs::MsgBox(prompt.isEmpty() ? kDeleteRowPrompt : prompt, dialogs::Buttons::YesNo, dialogs::Icon::Exclamation,
                      settings::kProgramTitle + QStringLiteral(" - ") + caption);
    if (answer != dialogs::Answer::Yes) return true;
    MainWindow().SetStatusMessage(caption + QStringLiteral(": eliminazione effettuata"));
    return false;
}

// The condition comes without its Where. With the tag Ana_Palazzina, condition [Piano] = 2 and
// order field Nome, the query reads From [Ana_Palazzina] Where [Piano] = 2 Order By [Nome];
void SetDataDbCombo(forms::DataControl& data, forms::DbCombo& combo, const QString& condition, const QString& orderField) {
    QString source = QStringLiteral("SELECT DISTINCTROW * ") + QStringLiteral(" From [") + data.Tag() + QStringLiteral("]");
    if (!condition.isEmpty()) source += QStringLiteral(" Where ") + condition;
    source += QStringLiteral(" Order By [") + orderField + QStringLiteral("]") + QStringLiteral(";");
    FillCombo(QStringLiteral("SetDataDbCombo"), data, combo, source);
}

void SetDataDbComboSql(forms::DataControl& data, forms::DbCombo& combo, const QString& sql) {
    FillCombo(QStringLiteral("SetDataDbComboSql"), data, combo, sql);
}

void SetDataDbComboRefresh(forms::DataControl& data, forms::DbCombo& combo, bool selectFirst) {
    bool changed = false;
    QString bound;
    QString text;
    // Text, bound value and change flag are read before the reload, which may disturb them, and
    // the flag is put back after both values because setting them can raise it.
    RunSteps({QStringLiteral("SetDataDbComboRefresh"), kDisplayDialog},
             {[&] { changed = combo.DataChanged(); },
              [&] { bound = combo.BoundText(); },
              [&] { text = combo.Text(); },
              [&] {
                  if (combo.RowSource() != &data) combo.setRowSource(&data);
                  data.Refresh();
              },
              [&] { combo.setText(text); },
              [&] { combo.setBoundText(bound); },
              [&] { combo.setDataChanged(changed); },
              [&] {
                  // Runs after the flag was restored, so a value replaced or blanked here can
                  // still mark the record as changed. An entry still in the list needs nothing
                  // more.
                  if (combo.MatchedWithList()) return;
                  if (!selectFirst) {
                      // A blank combo has no text to lose: blanking it again would mark the record changed.
                      if (combo.Text().trimmed().isEmpty()) return;
                      combo.setText(QString());
                      combo.setBoundText(QString());
                      return;
                  }
                  const dao::RecordsetPtr& rs = data.Recordset();
                  // An empty list offers no first entry, so the restored text stays.
                  if (!rs || rs->RecordCount() == 0) return;
                  rs->MoveFirst();
                  combo.setText(forms::TextOf(rs->Value(combo.ListField())));
              }});
}

void SetMaxLength(DataForm& window) {
    const dao::RecordsetPtr& rs = window.Data()->Recordset();
    if (!rs) return;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (auto* box = qobject_cast<forms::TextBox*>(control)) {
            // A limit the window set itself wins: a nonzero MaxLength skips the digits as well.
            // Boxes without a data field have nothing to be measured against.
            if (box->MaxLength() == 0 && !box->DataField().trimmed().isEmpty()) {
                const dao::Field field = rs->Fields(box->DataField().trimmed());
                if (field.Type() == dao::dbText && field.Size() > 0) box->setMaxLength(field.Size());
                box->setFieldDigits(WholeNumberDigits(field.Type()));
            }
        } else if (auto* box = qobject_cast<forms::MultiLineTextBox*>(control)) {
            if (box->MaxLength() == 0 && !box->DataField().trimmed().isEmpty()) {
                const int size = TextSize(*rs, box->DataField());
                if (size > 0) box->setMaxLength(size);
            }
        }
    }
    if (forms::DbGrid* grid = window.dbgData(); grid && grid->DataMode() == 0) SetMaxLength_DbGrid(*grid, *rs);
}

void SetMaxLength_DbGrid(forms::DbGrid& grid, dao::Recordset& recordset) {
    for (forms::GridColumn* column : grid.AllColumns()) {
        if (column->DataField().trimmed().isEmpty()) continue;
        // Unlike the boxes in SetMaxLength, a column's existing width is not checked first, so a
        // text size or digit count found here replaces it.
        const dao::Field field = recordset.Fields(column->DataField().trimmed());
        FitCellToField(*column, field.Type(), field.Size());
    }
}

void SetMaxLength_DbGrid(forms::DbGrid& grid, std::initializer_list<ColumnField> fields) {
    const dao::TableDefs tables = MainDatabase().TableDefs();
    for (const ColumnField& f : fields) {
        const dao::TableDef& table = tables[f.table];
        const int index = table.FieldIndex(f.field);
        // Checked before the cast below, where a negative index would turn into a huge unsigned
        // one. Columns fitted earlier in the list keep their settings when this throws.
        if (index < 0)
            throw dao::DaoError(dao::err::ItemNotFound,
                                dao::ErrorText(dao::err::ItemNotFound) + QStringLiteral(" (%1)").arg(f.field));
        const dao::FieldDef& field = table.Fields[std::size_t(index)];
        forms::GridColumn& column = *grid.Columns(f.column);
        column.setWrittenTo(f.table + QLatin1Char('.') + f.field);
        FitCellToField(column, field.Type, field.Size);
    }
}

bool DataAsked(const std::function<void()>& operation) {
    try {
        operation();
        return true;
    } catch (const dao::DaoError& e) {
        // Only a cancelled action counts as an answer; every other database error goes on to the
        // caller unchanged.
        if (e.Number() != dao::err::ActionCancelled) throw;
        return false;
    }
}

bool DataFindAsked(forms::DataControl& data, const QString& criteria) {
    return DataAsked([&] { data.FindFirst(criteria); });
}

bool DataFindFromList(forms::DataControl& data, forms::DbCombo& combo, const QString& keyField, const QString& picked,
                      const QString& current) {
    // A blank pick or the record already shown needs no move and counts as success, leaving the
    // combo as it is.
    if (picked.trimmed().isEmpty() || picked == current) return true;
    bool found = false;
    try {
        // The picked key goes in unquoted, so it has to be a number: key field Codice and pick 12
        // give [Codice] = 12.
        found = DataFindAsked(data, QStringLiteral("[") + keyField + QStringLiteral("] = ") + picked);
    } catch (...) {
        // Whether the find fails or is cancelled, the combo returns to the current key, so it does
        // not show a record the window never moved to.
        combo.setBoundText(current);
        throw;
    }
    if (!found) combo.setBoundText(current);
    return found;
}

}  // namespace data
