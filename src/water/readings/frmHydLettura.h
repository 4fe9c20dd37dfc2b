#pragma once
#include "platform/forms/DbCombo.h"
#include "platform/forms/XArray.h"
#include "registry/RegistryForm.h"

class QPushButton;
class QTabWidget;

namespace data {
class PendingRow;
}
namespace forms {
class DataControl;
class DbGrid;
class TextBox;
}  // namespace forms

namespace water::readings {

class FattureDiRiferimento;

// The readings of the general meters of the current condominium, one at a
// time: the meter, the day, a description, the cost of the service and a
// note. Under them three tabs: the register value of every unit meter of a
// chosen staircase at this reading, typed in a grid the window writes row by
// row; the invoices linked to the reading; the log of what was done on it.
// The tabs come alive once the reading is saved; its meter can change only
// while it has no register value and no invoice.
class frmHydLettura : public registry::RegistryForm {
    Q_OBJECT
public:
    // The columns of the consumption grid, in their order.
    enum ColConsumo {
        ColIdLettura,
        ColIdMisuratore,
        ColInterno,
        ColMisuratore,
        ColLetturaPrecedente,
        ColLetturaAttuale,
        ColConsumo,
        ColNota,
        ColNumeroDiCifreIntere,
    };

    explicit frmHydLettura(QWidget* parent = nullptr);

    QString DataRecordSource() const override;
    void DataSourceInitialize() override;
    bool DataAddNewBefore() override;
    void DataAddNewAfter() override;
    bool DataCheckError() override;
    void DataDeleteBefore(int& Action) override;
    void DataRepositionAfter() override;
    void DataUpdateAfter() override;
    void Form_Activate() override;

    // The checks of the consumption grid's row being written; true when one failed.
    bool DataCheckError_Consumo();
    // The reading shown; "" while a new one is being added.
    QString IdLettura() const { return IdLettura_; }
    // The general meter picked in its list, as a click in the list does.
    void SelectMisuratoreGenerale(const QString& descrizione);
    // The staircase picked in its list, as a click in the list does.
    void SelectScala(const QString& descrizione);

    void cmdApriMisuratoreGenerale_Click();
    void cmdApriPalazzina_Click();
    void cmdApriMisuratore_Click();

    forms::TextBox* txtIdLettura;
    forms::DataControl* dataMisuratoreGenerale;
    forms::DbCombo* dbcmbMisuratoreGenerale;
    QPushButton* cmdApriMisuratoreGenerale;
    forms::TextBox* txtLettura;
    forms::TextBox* txtData;
    forms::TextBox* txtCostoDelServizio;
    forms::TextBox* txtNota;
    QTabWidget* SSTabLettura;
    forms::DataControl* dataScala;
    forms::DbCombo* dbcmbScala;
    QPushButton* cmdApriPalazzina;
    forms::DbGrid* dbgConsumo;
    QPushButton* cmdApriMisuratore;
    FattureDiRiferimento* Fatture;
    forms::DataControl* dataOperazione;
    forms::DbGrid* dbgOperazioni;

private:
    QWidget* BuildConsumo();
    QWidget* BuildOperazioni();
    void Scala_Refresh();
    void Operazione_Refresh();
    void EnableSavedReading(bool enabled);
    void MisuratoreGenerale_Lock();
    void AfterScalaChange();
    void MoveButton();

    // The consumption grid (frmHydLetturaConsumo.cpp).
    void Consumo_Initialize();
    bool Consumo_Refresh();
    void Consumo_Load();
    bool Consumo_WriteRow(int row);
    bool Consumo_GiroConfermato(int row);
    void Consumo_KeyPress(int& KeyAscii);

    QString IdLettura_;
    // The meter chosen when "Nuovo" was chosen, which the new reading takes.
    forms::DbCombo::Choice misuratoreNuovo_;
    // The staircase the grid was loaded for, kept when a pending row stops a reload.
    QString scalaCaricata_;
    forms::XArray xarrConsumo;
    data::PendingRow* consumi_ = nullptr;
};

}  // namespace water::readings
