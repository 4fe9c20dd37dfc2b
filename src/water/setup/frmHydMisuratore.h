#pragma once
#include "platform/forms/XArray.h"
#include "registry/RegistryForm.h"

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
}  // namespace forms

namespace water::setup {

// The water meters of the units of one staircase at a time. Data runs over the
// staircases of the current condominium and is never added to or deleted; the
// grid, over an array the window fills, holds one row per meter (units in
// their order, a unit's meters side by side) and writes each row into
// Hyd_Misuratore itself, after the row's checks.
class frmHydMisuratore : public registry::RegistryForm {
    Q_OBJECT
public:
    enum Column { ColIdUnita, ColInterno, ColProprietario, ColIdMisuratore, ColUbicazione, ColMatricola, ColCifre, ColNota };

    explicit frmHydMisuratore(QWidget* parent = nullptr);

    QString DataRecordSource() const override;
    void DataSourceInitialize() override;
    // No staircase is ever started here, also not on an empty condominium.
    bool DataAddNewBefore() override { return false; }
    bool DataCheckError() override;
    void DataDeleteBefore(int& Action) override;
    void DataRepositionAfter() override;
    void DataUpdateAfter() override;
    void Menu_Activate() override;
    void Form_Activate() override;

    // The checks of the grid's row being written (else its current row);
    // true when one failed (the failing column is current).
    bool DataCheckError_Misuratore();
    // The staircase picked, as a pick in the staircase list does.
    void SelectScala(const QString& idScala);
    QString IdScala() const { return idScala_; }

    forms::TextBox* txtIdScala;
    forms::DataControl* dataScala;
    forms::DataControl* dataAmbiente;
    forms::DataControl* dataInterno;
    forms::DbCombo* dbcmbScala;
    QPushButton* cmdApriPalazzina;
    forms::DbGrid* grid;
    forms::GridDropDown* dbddInterno;
    forms::GridDropDown* dbddAmbiente;
    QPushButton* cmdApriUnitaImmobiliare;

private:
    QWidget* BuildGrid();
    void Interno_Refresh();
    void Testata_Refresh();
    void DbGridData_Refresh();
    void LoadRows();
    // True when the row could not be written (an error the user ended with Termina).
    bool DbGridData_UpdateMisuratore(int row);
    bool DbGridData_DeleteRow(int row);
    void KeyPress(int& KeyAscii);
    void cmdApriPalazzina_Click();
    void cmdApriUnitaImmobiliare_Click();

    QString idScala_;
    forms::XArray xarrMisuratori;
    data::PendingRow* meters_;
    // True while "Elimina" deletes the grid's current row, which it asked about already.
    bool flagDeleteRow = false;
};

}  // namespace water::setup
