#pragma once
#include <QDialog>
#include <QString>

class QLineEdit;

// The new-condominium wizard ("Inizializzazione guidata"), shown modally.
// This stand-in asks only for the administrator (when none is given), the
// condominium's code, name and address, and creates them in one transaction;
// the buildings, staircases, units, owners and meters of the full wizard are
// entered afterwards in their own windows.
namespace water {

class frmHydWizard : public QDialog {
public:
    explicit frmHydWizard(QWidget* parent = nullptr);

    // In: the administrator under which the condominium is created; "" creates one.
    QString IdAmministratore;
    // Out: true when the condominium was created and made current.
    bool Ok_NuovoCondominio = false;

    // Sets Ok_NuovoCondominio false, shows the window modally and returns when it closed.
    void ShowModal();

    QLineEdit* txtAmministratore;
    QLineEdit* txtCodiceCondominio;
    QLineEdit* txtCondominio;
    QLineEdit* txtIndirizzo;

    // "Fine": asks for confirmation, creates, makes the new condominium current.
    void cmdFine_Click();
    void cmdAnnulla_Click();
};

inline const QString kWizardCaption = QStringLiteral("Inizializzazione guidata");
inline const QString kWizardConfirm = QStringLiteral("Confermi l'inserimento del nuovo condominio?");

}  // namespace water
