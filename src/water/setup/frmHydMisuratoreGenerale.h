#pragma once
#include "registry/RegistryForm.h"

class QPushButton;

namespace forms {
class DataControl;
class DbCombo;
class DbGrid;
class GridDropDown;
class TextBox;
}  // namespace forms

namespace water::setup {

// The general meters of the current condominium one at a time, with the
// staircases each one serves in a grid written by the grid itself through a
// data control of its own. A meter saved without staircases serves every
// staircase of its condominium.
class frmHydMisuratoreGenerale : public registry::RegistryForm {
    Q_OBJECT
public:
    explicit frmHydMisuratoreGenerale(QWidget* parent = nullptr);

    QString DataRecordSource() const override;
    void DataSourceInitialize() override;
    void DataAddNewAfter() override;
    bool DataCheckError() override;
    void DataRepositionAfter() override;
    void DataUpdateAfter() override;
    void Form_Activate() override;

    // True when staircase rows may not be written because the meter shown is not stored.
    bool DataCheckError_ExistMisuratore();
    // The checks of the staircase grid's current row.
    bool DataCheckError_MisuratoreScala();
    void cmdApriFornitore_Click();
    void cmdApriAmbiente_Click();
    void cmdApriScala_Click();

    forms::DataControl* dataFornitore;
    forms::DataControl* dataAmbiente;
    forms::DataControl* dataScala;
    forms::DataControl* dataMisuratoreScala;
    forms::DbCombo* dbcmbFornitore;
    QPushButton* cmdApriFornitore;
    forms::DbCombo* dbcmbAmbiente;
    QPushButton* cmdApriAmbiente;
    forms::TextBox* txtMatricola;
    forms::TextBox* txtNumeroDiCifreIntere;
    forms::TextBox* txtNumeroUtente;
    forms::TextBox* txtNota;
    forms::TextBox* txtIdMisuratoreGenerale;
    forms::TextBox* txtIdCondominio;
    forms::DbGrid* dbgMisuratoreScala;
    forms::GridDropDown* dbddScala;
    QPushButton* cmdApriScala;

protected:
    void OnValidate(int& Action, bool& Save) override;

private:
    void BuildStaircaseGrid(QWidget& frame);
    void MisuratoreScala_Refresh();
    void SetPredefiniti();
    void EnableStaircases(bool enabled);
    void MoveButton();
    void BeforeUpdate(int& Cancel);
    void KeyPress(int& KeyAscii);

    // The key of the meter shown; "" while a new meter is being added.
    QString IdMisuratoreGenerale;
};

}  // namespace water::setup
