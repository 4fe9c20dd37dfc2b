#pragma once
#include "platform/forms/DbCombo.h"
#include "registry/RegistryForm.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace registry {
class FieldRows;
}
namespace forms {
class DataControl;
class TextBox;
}  // namespace forms

namespace water::readings {

inline const QString kFatturaCollegata =
    QStringLiteral("La fattura è collegata a una lettura: il misuratore non può essere cambiato");

// The supplier's invoices for the general meters of the current condominium,
// one at a time, latest issue date first shown. An invoice bills one meter
// and may refer to one reading of it; a linked invoice keeps its meter. The
// metering period shows the consumption between its two register values.
class frmHydFattura : public registry::RegistryForm {
    Q_OBJECT
public:
    explicit frmHydFattura(QWidget* parent = nullptr);

    QString DataRecordSource() const override;
    void DataSourceInitialize() override;
    bool DataAddNewBefore() override;
    void DataAddNewAfter() override;
    bool DataCheckError() override;
    void DataRepositionAfter() override;
    void DataUpdateBefore(int& Action, bool& Save) override;
    void DataUpdateAfter() override;
    // The consumption between the period's register values, as the record shows them.
    void DataShownRefresh() override;
    void Form_Activate() override;

    // The meter picked in its list, as a click in the list does.
    void SelectMisuratoreGenerale(const QString& descrizione);
    void cmdApriMisuratoreGenerale_Click();
    void cmdApriLettura_Click();

    forms::DataControl* dataMisuratoreGenerale;
    forms::DataControl* dataLettura;
    forms::TextBox* txtIdFattura;
    forms::TextBox* txtIdLettura;
    forms::DbCombo* dbcmbMisuratoreGenerale;
    QPushButton* cmdApriMisuratoreGenerale;
    forms::TextBox* txtLetturaDalData;
    forms::TextBox* txtLetturaAlData;
    forms::TextBox* txtLetturaDalMc;
    forms::TextBox* txtLetturaAlMc;
    QLabel* lblConsumo;
    forms::TextBox* txtFattura;
    forms::TextBox* txtNumeroFattura;
    forms::TextBox* txtImporto;
    forms::TextBox* txtDataEmissione;
    forms::TextBox* txtDataScadenza;
    forms::TextBox* txtNota;
    QGroupBox* frameLettura;
    forms::DbCombo* dbcmbLettura;
    QPushButton* cmdApriLettura;

private:
    void BuildPeriodo(registry::FieldRows& rows);
    void BuildLettura(registry::FieldRows& rows);
    void Lettura_Refresh();
    // The reading the invoice shown is stored as linked to, which the reading
    // window may have written meanwhile.
    QString LetturaCollegata() const;
    // The stored link shown (unless the user picked another reading) and the
    // meter locked while there is one.
    void LetturaCollegata_Refresh();
    // The stored meter shown again in place of one chosen and not saved, with
    // the readings of that meter.
    void MisuratoreSalvato_Restore();
    // The stored time of the invoice's last write shown.
    void UltimaScrittura_Refresh();
    // A linked invoice keeps the meter of its reading, whatever the screen showed.
    void DataCheckError_Misuratore();
    void SetMaxLengthMc();

    // The meter chosen when "Nuovo" was chosen, which the new invoice takes.
    forms::DbCombo::Choice misuratoreNuovo_;
    // The meter's key at the previous click in its list.
    QString misuratoreCliccato_;
};

}  // namespace water::readings
