#pragma once
#include "registry/FieldRows.h"
#include "registry/RegistryForm.h"

class QPushButton;
namespace forms {
class DataControl;
class DbCombo;
class MultiLineTextBox;
class TextBox;
}  // namespace forms

namespace registry::windows {

// The registry record of the current condominium: always the one condominium
// IdCondominio names. Condominiums are created by the wizard and the imports
// and chosen or deleted in the chooser, so this window neither adds nor
// deletes one.
class frmAnaCondominio : public RegistryForm {
    Q_OBJECT
public:
    explicit frmAnaCondominio(QWidget* parent = nullptr);

    QString DataRecordSource() const override;
    void DataSourceInitialize() override;
    bool DataAddNewBefore() override;
    void DataAddNewAfter() override;
    bool DataCheckError() override;
    void DataRepositionAfter() override;
    void DataUpdateAfter() override;
    void Form_Activate() override;
    void Menu_Activate() override;

    void cmdApriAmministratore_Click();

    forms::DataControl* dataAmministratore;
    forms::TextBox* txtIdCondominio;
    forms::TextBox* txtCodiceCondominio;
    forms::TextBox* txtCondominio;
    forms::DbCombo* dbcmbAmministratore;
    QPushButton* cmdApriAmministratore;
    AddressFields Indirizzo;
    ContactFields Recapiti;
    forms::TextBox* txtNumeroCCP;
    forms::MultiLineTextBox* txtIntestazioneCCP;
    forms::TextBox* txtCodiceFiscale;
    forms::MultiLineTextBox* txtNota;
};

}  // namespace registry::windows
