#pragma once
#include "registry/FieldRows.h"
#include "registry/RegistryForm.h"

namespace forms {
class MultiLineTextBox;
class TextBox;
}  // namespace forms

namespace registry::windows {

// The administrator of the current condominium: one record, never a list of
// administrators and never a new one of its own (the new-condominium wizard
// creates them). It keeps the program's current administrator, IdAmministratore
// of its state object, in step with the record it shows.
class frmAnaAmministratore : public RegistryForm {
    Q_OBJECT
public:
    explicit frmAnaAmministratore(QWidget* parent = nullptr);

    QString DataRecordSource() const override;
    void DataSourceInitialize() override;
    void DataAddNewAfter() override;
    bool DataCheckError() override;
    bool DataDeleteRefused() override;
    void DataRepositionAfter() override;
    void DataUpdateAfter() override;
    void DataUpdateBefore(int& Action, bool& Save) override;
    void Menu_Activate() override;

    forms::TextBox* txtIdAmministratore;
    forms::TextBox* txtCodiceAmministratore;
    forms::TextBox* txtCognome;
    forms::TextBox* txtNome;
    forms::TextBox* txtAmministratore;
    AddressFields Indirizzo;
    ContactFields Recapiti;
    forms::TextBox* txtPartitaIva;
    forms::TextBox* txtCodiceFiscale;
    forms::MultiLineTextBox* txtNota;

private:
    void ShortName();
};

inline const QString kAmministratoreInUso = QStringLiteral(
    "ATTENZIONE!\nL'amministratore è assegnato ad almeno un condominio.\n\nNon può essere eliminato.");

}  // namespace registry::windows
