#pragma once
#include "registry/FieldRows.h"
#include "registry/RegistryForm.h"

#include <optional>

class QPushButton;

namespace forms {
class MultiLineTextBox;
class TextBox;
}  // namespace forms

namespace registry::windows {

// The suppliers the current condominium uses. Suppliers are global; the list
// holds those linked to the condominium, and every save links the saved
// supplier here in the same transaction. Removing one takes only its link
// while another condominium uses it; a water supplier is refused. The "..."
// button links suppliers of the general list.
class frmAnaFornitore : public RegistryForm {
    Q_OBJECT
public:
    explicit frmAnaFornitore(QWidget* parent = nullptr);

    QString DataRecordSource() const override;
    void DataSourceInitialize() override;
    void DataAddNewAfter() override;
    bool DataCheckError() override;
    void DataDeleteBefore(int& Action) override;
    void DataRepositionAfter() override;
    void DataUpdateBefore(int& Action, bool& Save) override;
    void DataUpdateAfter() override;

    // Opens the general list and, when it linked suppliers, shows them with
    // the same supplier current.
    void cmdApriFornitoreGenerale_Click();

    // The id of the current supplier, set at every reposition.
    QString IdFornitore;

    forms::TextBox* txtIdFornitore;
    forms::TextBox* txtCodiceFornitore;
    QPushButton* cmdApriFornitoreGenerale;
    forms::TextBox* txtRagioneSociale;
    forms::TextBox* txtCognome;
    forms::TextBox* txtNome;
    forms::TextBox* txtFornitore;
    AddressFields Indirizzo;
    ContactFields Recapiti;
    forms::TextBox* txtPartitaIva;
    forms::TextBox* txtCodiceFiscale;
    forms::MultiLineTextBox* txtNota;

private:
    void ShortName();
    // Links the saved supplier to the current condominium, or restamps its
    // link; a new link makes the supplier current. False when it failed.
    bool DataUpdateAfter_Fornitore();
    // Water suppliers leave the condominium from the water windows only.
    std::optional<bool> IsWaterSupplier() const;

    QString currentId_;
    QString savedId_;
};

inline const QString kGestoreAcqua = QStringLiteral(
    "ATTENZIONE!\nIl fornitore risulta essere un gestore dell'acqua.\n\nNon può essere eliminato da questa maschera.");

}  // namespace registry::windows
