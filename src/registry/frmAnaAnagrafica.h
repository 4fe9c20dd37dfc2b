#pragma once
#include "registry/FieldRows.h"
#include "registry/RegistryForm.h"

class QPushButton;

namespace forms {
class DataControl;
class DbGrid;
class MultiLineTextBox;
class TextBox;
}  // namespace forms

namespace registry::windows {

// The persons of the current condominium (owners and tenants) one at a time,
// in order of short name, with every tie of the person shown to a unit listed
// read-only under the names; the button over the list opens the unit record
// on the unit of the list's current row. IdAnagrafica of its state object
// holds the person shown.
class frmAnaAnagrafica : public RegistryForm {
    Q_OBJECT
public:
    explicit frmAnaAnagrafica(QWidget* parent = nullptr);

    QString DataRecordSource() const override;
    void DataSourceInitialize() override;
    void DataAddNewAfter() override;
    bool DataCheckError() override;
    bool DataDeleteRefused() override;
    void DataRepositionAfter() override;
    void DataUpdateBefore(int& Action, bool& Save) override;
    void DataUpdateAfter() override;
    void Form_Activate() override;

    void cmdApriUnitaImmobiliare_Click();

    forms::TextBox* txtIdAnagrafica;
    forms::TextBox* txtIdCondominio;
    forms::TextBox* txtCodiceAnagrafica;
    forms::TextBox* txtCognome;
    forms::TextBox* txtNome;
    forms::TextBox* txtNominativo;
    AddressFields Indirizzo;
    ContactFields Recapiti;
    forms::TextBox* txtPartitaIva;
    forms::TextBox* txtCodiceFiscale;
    forms::MultiLineTextBox* txtNota;
    forms::DataControl* dataUnitaImmobiliare;
    forms::DbGrid* dbgUnitaImmobiliare;
    QPushButton* cmdApriUnitaImmobiliare;

private:
    void UnitaImmobiliare_Refresh();
    void ShortName();
};

inline const QString kPersonaConUnita = QStringLiteral(
    "ATTENZIONE!\nLa persona risulta proprietaria o inquilina di almeno un'unità immobiliare.\n\nNon può essere eliminata.");

}  // namespace registry::windows
