#pragma once
#include "registry/RegistryForm.h"

#include <functional>

class QPushButton;

namespace data {
class PendingRow;
}
namespace forms {
class DbGrid;
class GridColumn;
}  // namespace forms

namespace registry {

// A registry window whose whole record set is edited in its grid dbgData,
// bound to Data: rows are typed, added on the grid's empty last line and
// deleted in the grid, the Record item "Nuovo" stays hidden, and a "..."
// button beside the current row opens a related window. The base wires what
// these windows share: the row's checks before the grid writes it (the
// window's DataCheckError, through the pending-row mechanism), the failing
// column selected, the key filter of the code column, Esc reading the rows
// again, the main window's menus brought up to date when a row starts or is
// written, the button kept level with the current row, and a delete the
// window may refuse before anything goes.
//
//   frmAnaGruppoCatastale() : GridRegistryForm("Ana_Gruppo catastale", ..., "cmdApriCategoriaCatastale", tip) {
//       AddColumn("Codice", "Codice Gruppo catastale");
//       SetCodeColumn(ColCodice, UpperCase);
//   }
class GridRegistryForm : public RegistryForm {
    Q_OBJECT
public:
    GridRegistryForm(const QString& tableName, const QString& caption, TwipsSize size, const QString& buttonName,
                     const QString& buttonTip, QWidget* parent = nullptr);

    bool DataAddNewBefore() override { return true; }
    void DataUpdateAfter() override;
    void DataDeleteBefore(int& Action) override;
    void Menu_Activate() override;

    forms::DbGrid* const grid;
    QPushButton* const cmdApri;

protected:
    forms::GridColumn* AddColumn(const QString& caption, const QString& field, int width = 0, bool visible = true);
    // Every key typed in the column goes through the filter (after the error colours are restored).
    void SetCodeColumn(int column, std::function<void(int&)> filter);
    // The filter of codes typed in upper case.
    static void UpperCase(int& KeyAscii);
    // True when Data shows a stored record (not an empty list, not a new row).
    bool CurrentRecord() const;
    // A field of Data's current record as text, Null as "".
    QString RecordText(const QString& field) const;
    // The text of a cell of the row being checked or written.
    QString Cell(int column) const;
    // True while the row being checked is a new one (typed on the last line,
    // or the record the engine started itself).
    bool NewRow() const;
    // The duplicate check of a row: left out is the row's own record by its key.
    void UniqueRow(const QString& criteria, int column, const QString& message, const QString& keyCriteria);
    // Ends DataCheckError: the failing column becomes current and the grid takes the focus.
    bool CheckResult();
    // The text shown when the row may not be deleted, empty when it may.
    virtual QString DeleteRefusal() { return {}; }
    // A row was started on the grid's last line.
    virtual void GridAddNew() {}
    virtual void cmdApri_Click() = 0;

private:
    void KeyPress(int& KeyAscii);
    void MoveButton();
    bool DeleteRefused();

    data::PendingRow* pending_;
    int codeColumn_ = -1;
    std::function<void(int&)> codeFilter_;
};

}  // namespace registry
