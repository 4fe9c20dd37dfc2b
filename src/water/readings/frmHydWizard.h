#pragma once
#include "platform/forms/XArray.h"

#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace forms {
class DbGrid;
}

// The new-condominium wizard ("Inizializzazione guidata"), shown modally: five
// steps collect the administrator, the condominium, its buildings and
// staircases and every unit's owner; "Fine" creates them all at once.
namespace water {

class frmHydWizard : public QDialog {
public:
    explicit frmHydWizard(QWidget* parent = nullptr);

    // In: the administrator of the new condominium; "" (or an id that names no
    // administrator) makes the wizard ask for a new one. Out: the one used.
    QString IdAmministratore;
    // Out: true when the condominium was created and made current.
    bool Ok_NuovoCondominio = false;

    // Loads the steps, shows the window modally and returns when it closed.
    void ShowModal();
    // Sets Ok_NuovoCondominio false, loads the administrator and shows step 0.
    void Form_Load();

    void ShowFrame(int Index);
    // True when a check of the step failed (it shows itself).
    bool CheckFrame(int Index);
    bool CheckRowScala();
    bool CheckRowUnitaImmobiliare();
    int CurrentStep() const { return step_; }

    void cmdAvanti_Click();
    void cmdIndietro_Click();
    void cmdAnnulla_Click();
    // "Fine": asks for confirmation, creates, makes the new condominium current.
    void cmdFine_Click();
    void cmdNuovoAmministratore_Click();

    QLabel* lblStep[5];
    QGroupBox* frameInizializza[5];
    QPushButton* cmdAnnulla;
    QPushButton* cmdIndietro;
    QPushButton* cmdAvanti;
    QPushButton* cmdFine;
    QLineEdit* txtCognome;
    QLineEdit* txtNome;
    QLineEdit* txtAmministratore;
    QPushButton* cmdNuovoAmministratore;
    QLineEdit* txtCodiceCondominio;
    QLineEdit* txtCondominio;
    QLineEdit* txtIndirizzo;
    QLineEdit* txtIndirizzoPresso;
    QLineEdit* txtComune;
    QLineEdit* txtProvincia;
    QLineEdit* txtCAP;
    QLineEdit* txtStato;
    forms::DbGrid* dbgScale;
    forms::DbGrid* dbgUnitaImmobiliari;
    QProgressBar* ProgressBar;
    forms::XArray xarrScale;
    forms::XArray xarrUnitaImmobiliari;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void BuildSteps();
    void InitializeFrameAmministratore();
    void InitializeGrids();
    void SetMaxLength();
    void InitializeUnitaImmobiliari();
    void SetAmministratoreReadOnly(bool readOnly);
    void FillShortName();
    bool Wizard_AddNew();

    int step_ = 0;
};

inline const QString kWizardCaption = QStringLiteral("Inizializzazione guidata");
// The wizard opened while the data cannot be reached.
inline const QString kWizardNoDatabase = QStringLiteral(
    "La finestra \"Inizializzazione guidata\" non può verificare né scrivere i dati: il database non è aperto.");
inline const QString kWizardConfirm = QStringLiteral("Confermi l'inserimento del nuovo condominio?");

}  // namespace water
