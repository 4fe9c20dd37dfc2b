#pragma once
#include "platform/forms/XArray.h"
#include "registry/OwnerRows.h"
#include "registry/RegistryForm.h"

#include <QHash>

class QPushButton;

namespace data {
class PendingRow;
}
namespace forms {
class DataControl;
class DbCombo;
class DbGrid;
class GridDropDown;
class TextBox;
struct RowStyle;
}  // namespace forms

namespace registry::windows {

// The fast editor of the units of the current condominium, one staircase at a
// time. Data walks through the staircases; the grid, over an array of the
// window's own, shows one row per unit and person tied to it ("Interno" on the
// left, the person, the flags and the share on the right). Saving a row
// creates whatever is missing (unit, person, tie, water meter) as one unit of
// work (frmAnaUnitaImmobiliareRows.cpp). Two one-character boxes go to a
// building and staircase by their codes, creating both when missing.
class frmAnaUnitaImmobiliare : public RegistryForm, public OwnerRowsWindow {
    Q_OBJECT
public:
    enum Column {
        ColIdScala,
        ColIdUnita,
        ColInterno,
        ColIdProprietario,
        ColIdAnagrafica,
        ColCognome,
        ColNome,
        ColProprietario,
        ColResidente,
        ColPossesso,
        ColDataDiInizio,
        ColDataDiFine,
        ColumnCount
    };

    explicit frmAnaUnitaImmobiliare(QWidget* parent = nullptr);

    QString DataRecordSource() const override;
    void DataSourceInitialize() override;
    // Staircases are made only by their codes, never as a new record of Data.
    bool DataAddNewBefore() override { return false; }
    // A check of the staircase's save starts afresh; the pending row's own
    // checks follow, run by the pending-row mechanism.
    bool DataCheckError() override;
    void DataRepositionAfter() override;
    void DataUpdateAfter() override;
    void Menu_Activate() override;
    void Form_Activate() override;
    // A unit or a person saved in its own window shows here as written,
    // unless a row typed here is pending.
    void DataSavedElsewhere(const DataForm& writer) override;

    // Goes to the building and staircase of the two code boxes, creating
    // what is missing; false when a failure left nothing written.
    bool PalazzinaScala_AddNew();
    // The staircase picked, as a pick in the staircase list does.
    void SelectScala(const QString& idScala);

    // The rows (the other file).
    // The checks of a row; true when one failed (its column current, its message shown).
    bool UnitaImmobiliare_CheckRow(int row);
    // Writes unit, person, tie and meter of a row as one; true when written.
    bool UnitaImmobiliare_UpdateRow(int row);
    // Writes a pending row, then loads the staircase's rows; a row that fails
    // its checks stays pending and nothing is loaded.
    void UnitaImmobiliare_Refresh();
    // The unit of the row, found by its id or by "Interno", or added; Null
    // when its unit vanished or a failure ended the step.
    dao::Variant UnitaImmobiliare_GetIdUnitaImmobiliare(int row);
    // The tie of the row, found by its id or by unit and person, or added,
    // then written; Null when it vanished or a failure ended the step.
    dao::Variant UnitaImmobiliare_GetIdProprietario(int row);
    // Deletes the tie of the row, or its unit when the row is the unit's
    // last; false when a failure ended it.
    bool UnitaImmobiliare_DeleteRow(int index);

    void cmdApriPalazzina_Click();
    void cmdApriUnitaImmobiliare_Click();
    void cmdApriAnagrafica_Click();

    QWidget& Window() override { return *this; }
    void Anagrafica_Refresh() override;

    forms::TextBox* txtIdPalazzina;
    forms::TextBox* txtIdScala;
    forms::TextBox* txtCodicePalazzina;
    forms::TextBox* txtCodiceScala;
    forms::DataControl* dataScala;
    forms::DbCombo* dbcmbScala;
    QPushButton* cmdApriPalazzina;
    forms::DbGrid* dbgUnitaImmobiliare;
    QPushButton* cmdApriUnitaImmobiliare;
    QPushButton* cmdApriAnagrafica;
    forms::DataControl* dataInterno;
    forms::GridDropDown* dbddInterno;
    forms::DataControl* dataAnagrafica;
    forms::GridDropDown* dbddAnagrafica;

private:
    QWidget* CodeRow();
    void CodeBox(forms::TextBox& box, forms::TextBox& other);
    void BuildGrid(QWidget& panel);
    void Testata_Refresh();
    void Interno_Refresh();
    void LoadRows();
    void MoveButtons();
    void RowColChange();
    void GridKeyPress(int& KeyAscii);
    void GridAddNew();
    void RowStyleOf(int row, forms::RowStyle& style) const;

    forms::XArray rows_{0, ColumnCount};
    data::PendingRow* pending_ = nullptr;
    bool rowsRead_ = false;  // the grid holds rows read from the database
};

}  // namespace registry::windows
