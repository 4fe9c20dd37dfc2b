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
class TextBox;
}  // namespace forms

namespace water::setup {

// The minimum commitment that a band requiring one charges each unit under a
// general meter. Data runs, read-only, over the combinations of the current
// condominium's general meters, the staircases each serves and the bands of
// its supplier that require a commitment; the grid lists the units of the
// staircase with their stored commitment and note, or the band's default and
// a marker, and writes an edited row into Hyd_Impegno minimo (found or added).
class frmHydImpegnoMinimo : public registry::RegistryForm {
    Q_OBJECT
public:
    enum Column { ColIdMisuratore, ColIdUnita, ColIdFascia, ColInterno, ColProprietario, ColImpegno, ColNota };

    // The note of a unit that has no row of its own.
    static const QString kImpegnoDiDefault;

    explicit frmHydImpegnoMinimo(QWidget* parent = nullptr);

    QString DataRecordSource() const override;
    void DataSourceInitialize() override;
    // The combinations are never added to. Asked on a source with none left,
    // the window shows that there is none.
    bool DataAddNewBefore() override;
    bool DataCheckError() override;
    void DataRepositionAfter() override;
    void DataUpdateAfter() override;
    void Menu_Activate() override;
    void Form_Activate() override;

    // The checks of the grid's row being written; true when one failed.
    bool DataCheckError_DbGrid();
    // A choice in one of the three lists, as the user makes it.
    void SelectMisuratoreGenerale(const QString& id);
    void SelectScala(const QString& id);
    void SelectFascia(const QString& id);

    forms::TextBox* txtIdMisuratoreGenerale;
    forms::TextBox* txtIdScala;
    forms::TextBox* txtIdFascia;
    forms::DataControl* dataMisuratoreGenerale;
    forms::DataControl* dataScala;
    forms::DataControl* dataFascia;
    forms::DbCombo* dbcmbMisuratoreGenerale;
    forms::DbCombo* dbcmbScala;
    forms::DbCombo* dbcmbFascia;
    QPushButton* cmdApriMisuratoreGenerale;
    QPushButton* cmdApriPalazzina;
    QPushButton* cmdApriFascia;
    QPushButton* cmdApriUnitaImmobiliare;
    forms::DbGrid* grid;

private:
    QWidget* ComboRow(forms::DbCombo*& combo, QPushButton*& button, const QString& name, const QString& tip,
                      const QString& buttonName, const QString& buttonTip);
    void BuildGrid(QWidget& frame);
    void Combinations_Reread();
    // The combinations read again after a row vanished, unless an activation did it.
    void Combinations_Reload();
    void Scala_Refresh();
    void Fascia_Refresh();
    void Testata_Refresh();
    void DbGridData_Refresh();
    void LoadRows();
    // True when the row could not be written.
    bool DbGridData_UpdateImpegniMinimi(int row);
    // Moves to the first combination matching the criteria, when the pending row lets it.
    void FindCombination(const QString& criteria);
    void ShowCombination();
    // No combination current: no lists, no units, no position.
    void ShowNoCombination();
    void cmdApriMisuratoreGenerale_Click();
    void cmdApriPalazzina_Click();
    void cmdApriFascia_Click();
    void cmdApriUnitaImmobiliare_Click();

    forms::XArray xarrImpegniMinimi;
    data::PendingRow* commitments_;
    // True while the window fills or sets the three lists itself.
    bool flagDbComboRefresh = false;
    // A row vanished and the combinations are not yet read again.
    bool vanished_ = false;
};

}  // namespace water::setup
