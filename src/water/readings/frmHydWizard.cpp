#include "water/readings/frmHydWizard.h"

#include "data/Steps.h"
#include "data/ui/ModalRun.h"
#include "platform/dialogs/DialogService.h"
#include "platform/settings/Keys.h"
#include "platform/settings/Store.h"
#include "data/ui/MainForm.h"
#include "registry/state/CurrentIds.h"
#include "water/readings/WizardCreate.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace water {

frmHydWizard::frmHydWizard(QWidget* parent)
    : QDialog(parent),
      txtAmministratore(new QLineEdit(this)),
      txtCodiceCondominio(new QLineEdit(this)),
      txtCondominio(new QLineEdit(this)),
      txtIndirizzo(new QLineEdit(this)) {
    setWindowTitle(kWizardCaption);
    txtAmministratore->setMaxLength(40);
    txtCodiceCondominio->setMaxLength(8);
    txtCondominio->setMaxLength(255);
    txtIndirizzo->setMaxLength(255);
    auto* layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("Amministratore:"), txtAmministratore);
    layout->addRow(QStringLiteral("Codice condominio:"), txtCodiceCondominio);
    layout->addRow(QStringLiteral("Condominio:"), txtCondominio);
    layout->addRow(QStringLiteral("Indirizzo:"), txtIndirizzo);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* fine = buttons->addButton(QStringLiteral("Fine"), QDialogButtonBox::AcceptRole);
    QPushButton* annulla = buttons->addButton(QStringLiteral("Annulla"), QDialogButtonBox::RejectRole);
    fine->setObjectName(QStringLiteral("cmdFine"));
    annulla->setObjectName(QStringLiteral("cmdAnnulla"));
    connect(fine, &QPushButton::clicked, this, [this] { cmdFine_Click(); });
    connect(annulla, &QPushButton::clicked, this, [this] { cmdAnnulla_Click(); });
    layout->addRow(buttons);
}

void frmHydWizard::ShowModal() {
    Ok_NuovoCondominio = false;
    txtAmministratore->setEnabled(IdAmministratore.isEmpty());
    data::RunModal(*this);
}

void frmHydWizard::cmdAnnulla_Click() { hide(); }

void frmHydWizard::cmdFine_Click() {
    if (dialogs::MsgBox(kWizardConfirm, dialogs::Buttons::YesNo, dialogs::Icon::Question, settings::kProgramTitle, 1) !=
        dialogs::Answer::Yes)
        return;
    CreatedIds ids;
    const data::Trap trap{QStringLiteral("Wizard_AddNew")};
    if (data::RunSteps(trap, {[&] {
                           ids = Wizard_AddNew({IdAmministratore, txtAmministratore->text(),
                                                txtCodiceCondominio->text(), txtCondominio->text(),
                                                txtIndirizzo->text()});
                       }}) != data::StepsEnd::Completed ||
        ids.IdCondominio.isEmpty())
        return;
    Ok_NuovoCondominio = true;
    registry::frmAnaAmministratore().IdAmministratore = ids.IdAmministratore;
    registry::frmAnaCondominio().IdCondominio = ids.IdCondominio;
    settings::SaveSetting(settings::keys::UltimoCondominio, ids.IdCondominio, settings::App::Product);
    data::frmMain().SetCaption();
    hide();
}

}  // namespace water
