#pragma once
#include "platform/forms/XArray.h"
#include "registry/RegistryForm.h"

#include <QHash>

class QGroupBox;
class QLabel;
class QPushButton;

namespace data {
class PendingRow;
}
namespace forms {
class DataControl;
class DbCombo;
class DbGrid;
class TextBox;
}  // namespace forms

namespace registry::windows {

// The millesimal value of every unit of the current condominium, staircase by
// staircase, in the table the user picked. Data runs over the staircases for
// navigation only; the grid, over an array the window fills, lists the units
// of the staircase with their current owners and their value, and writes a
// changed value into its (unit, table) row, found or added. Three totals show
// the table's sum over the staircase, its building and the condominium. No
// table is current until one is picked, and each activation goes back to the
// first staircase keeping the table.
class frmAnaMillesimi : public RegistryForm {
    Q_OBJECT
public:
    enum Column { ColIdUnita, ColIdTabella, ColInterno, ColProprietario, ColValore };

    explicit frmAnaMillesimi(QWidget* parent = nullptr);

    QString DataRecordSource() const override;
    void DataSourceInitialize() override;
    bool DataAddNewBefore() override { return false; }
    bool DataCheckError() override;
    void DataRepositionAfter() override;
    void DataUpdateAfter() override;
    void Menu_Activate() override;
    void Form_Activate() override;

    // The checks of the value in the grid's current row; true when one failed.
    bool DataCheckError_DbGrid();
    // The sum of the table's values over the level ("Scala", "Palazzina",
    // "Condominio") as the totals show it; "" when there is none.
    QString GetTotaleMillesimi(const QString& level) const;
    // The table picked, as a pick in the table list does.
    void SelectTabella(const QString& idTabella);
    // The staircase picked, as a pick in the staircase list does.
    void SelectScala(const QString& idScala);
    QString IdTabellaMillesimale() const { return idTabella_; }

    forms::TextBox* txtIdScala;
    forms::TextBox* txtIdPalazzina;
    forms::DataControl* dataTabellaMillesimale;
    forms::DataControl* dataScala;
    forms::DbCombo* dbcmbTabellaMillesimale;
    forms::DbCombo* dbcmbScala;
    QPushButton* cmdApriTabellaMillesimale;
    QPushButton* cmdApriPalazzina;
    QPushButton* cmdApriUnitaImmobiliare;
    forms::DbGrid* grid;
    QGroupBox* frameTotali;
    QLabel* lblTotaleScala;
    QLabel* lblTotalePalazzina;
    QLabel* lblTotaleCondominio;

private:
    QWidget* ComboRow(forms::DbCombo*& combo, QPushButton*& button, const QString& name, const QString& tip,
                      const QString& buttonName, const QString& buttonTip);
    void BuildGrid(QWidget& panel);
    void BuildTotals();
    void DbGridData_Refresh();
    void LoadRows();
    QHash<QString, double> StoredValues() const;
    bool DbGridData_UpdateMillesimo(int row);
    void FormattaMillesimi();
    void Totali_Refresh();
    void Testata_Refresh();
    void KeyPress(int& KeyAscii);
    void MoveButton();
    void DataFindValue(const QString& criteria);
    void cmdApriTabellaMillesimale_Click();
    void cmdApriPalazzina_Click();
    void cmdApriUnitaImmobiliare_Click();

    QString idPalazzina_;
    QString idScala_;
    QString idTabella_;
    forms::XArray array_;
    data::PendingRow* values_;
};

}  // namespace registry::windows
