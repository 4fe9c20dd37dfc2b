#pragma once
#include "registry/RegistryForm.h"

class QPushButton;

namespace forms {
class DataControl;
class DbGrid;
class TextBox;
}  // namespace forms

namespace registry::windows {

// The buildings of the current condominium one at a time, by code, with the
// staircases of the building shown in a grid written by the grid itself
// through a data control of its own. A staircase row written there is linked
// at once to the condominium's general meters.
class frmAnaPalazzina : public RegistryForm {
    Q_OBJECT
public:
    explicit frmAnaPalazzina(QWidget* parent = nullptr);

    QString DataRecordSource() const override;
    void DataSourceInitialize() override;
    void DataAddNewAfter() override;
    bool DataCheckError() override;
    void DataRepositionAfter() override;
    void DataUpdateAfter() override;
    void Form_Activate() override;

    // True when staircase rows may not be written because the building shown is not stored.
    bool DataCheckError_ExistPalazzina();
    // The checks of the staircase grid's current row.
    bool DataCheckError_Scala();
    void cmdApriScala_Click();

    forms::TextBox* txtIdPalazzina;
    forms::TextBox* txtIdCondominio;
    forms::TextBox* txtCodicePalazzina;
    forms::TextBox* txtPalazzina;
    forms::DataControl* dataScala;
    forms::DbGrid* dbgScala;
    QPushButton* cmdApriScala;

protected:
    void OnValidate(int& Action, bool& Save) override;

private:
    void Scala_Refresh();
    void EnableStaircases(bool enabled);
    void BeforeUpdate(int& Cancel);
    void KeyPress(int& KeyAscii);
};

}  // namespace registry::windows
