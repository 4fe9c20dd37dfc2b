#pragma once
#include "registry/RegistryForm.h"

class QLabel;
class QPushButton;

namespace forms {
class DataControl;
class DbCombo;
class DbGrid;
class TextBox;
}  // namespace forms

namespace water::setup {

// The water suppliers of the current condominium, with the tariff of each:
// its bands and its fees, in two grids that write their rows themselves
// through data controls of their own. The tariff belongs to the supplier, so
// every condominium linked to it shares it. A supplier saved without fees (or
// bands) gets the default ones.
class frmHydFornitore : public registry::RegistryForm {
    Q_OBJECT
public:
    explicit frmHydFornitore(QWidget* parent = nullptr);

    QString DataRecordSource() const override;
    void DataSourceInitialize() override;
    void DataAddNewAfter() override;
    bool DataCheckError() override;
    void DataDeleteBefore(int& Action) override;
    void DataRepositionAfter() override;
    void DataUpdateBefore(int& Action, bool& Save) override;
    void DataUpdateAfter() override;
    void Form_Activate() override;

    // True when a check failed; the first two also show the failing tab.
    bool DataCheckError_ExistFornitore();
    bool DataCheckError_Fascia();
    bool DataCheckError_Canone();
    void cmdApriFornitore_Click();

    forms::DataControl* dataFornitore;
    forms::DataControl* dataCanone;
    forms::DataControl* dataFascia;
    forms::DbCombo* dbcmbFornitore;
    QPushButton* cmdApriFornitore;
    forms::TextBox* txtNota;
    forms::DbGrid* dbgFascia;
    forms::DbGrid* dbgCanone;

protected:
    void OnValidate(int& Action, bool& Save) override;

private:
    forms::DbGrid* NewTariffGrid(QWidget& tab, forms::DataControl& data, const QString& name);
    void ConnectTariffGrid(forms::DbGrid& grid, const QString& table, std::function<bool()> rowCheck,
                           QList<int> decimalColumns);
    void Canone_Refresh();
    void Fascia_Refresh();
    void EnableTariff(bool enabled);
    bool DataUpdateAfter_Fornitore(const QString& id);
    bool DataUpdateAfter_CanoniFasce(const QString& id);
    bool DeleteFromCondominium(const QString& id);

    // The supplier whose tariff the grids show.
    QString IdFornitore;
    // The supplier a deletion acts on.
    QString IdFornitoreDelete;
    // The supplier of the record being saved, for the steps after the save.
    QString savedId_;
};

}  // namespace water::setup
