#include "data/ui/WindowPredicates.h"
#include "platform/desktop/DesktopService.h"
#include "platform/dialogs/DialogService.h"
#include "platform/settings/Program.h"
#include "registry/state/CurrentIds.h"
#include "shell/Commands.h"
#include "shell/MenuShell.h"
#include "shell/WindowArrange.h"
#include "shell/frmMain.h"
#include "shell/frmSceltaCondominio.h"
#include "water/readings/frmHydWizard.h"

#include <QMdiArea>

namespace shell {

namespace {

// The chooser opens over the main window alone, or with the main-menu panel beside it.
void SceltaCondominio(frmMain& main) {
    const int visible = data::FormVisibleCount();
    if (visible != 1 && !(visible == 2 && data::FormIsLoaded(main.MainMenuPanel()))) {
        dialogs::MsgBox(QString::fromUtf8(kCloseOthers), dialogs::Buttons::Ok, dialogs::Icon::Information);
        return;
    }
    frmSceltaCondominio chooser(main);
    chooser.ShowModal();
}

// The wizard makes the condominium it creates current itself.
void NuovoCondominio(frmMain& main) {
    water::frmHydWizard wizard(&main);
    wizard.IdAmministratore = registry::frmAnaAmministratore().IdAmministratore;
    wizard.ShowModal();
}

// The pages of the program's help that the items of "&?" open.
const QString kHelpContents = QStringLiteral("sommario.html");
const QString kHelpIndex = QStringLiteral("indice.html");
const QString kHelpOnHelp = QStringLiteral("uso-della-guida.html");

// The program shows its help in a window of its own; a page that cannot be
// shown (a help folder missing from the installation) is said.
void Help(const QString& page) {
    if (!desktop::Desktop().openHelp(page))
        dialogs::MsgBox(QString::fromUtf8(kHelpMissing).arg(page), dialogs::Buttons::Ok, dialogs::Icon::Information);
}

void About() {
    dialogs::Dialogs().about(
        {settings::kProgramTitle, settings::kProgramTitle + QLatin1Char(' ') + settings::ProgramVersion()});
}

}  // namespace

bool MenuShell_Principale(frmMain& main, Command command) {
    switch (command) {
    case Command::PrincipaleSceltaCondominio: SceltaCondominio(main); break;
    case Command::PrincipaleNuovoCondominio: NuovoCondominio(main); break;
    default: return false;
    }
    return true;
}

// The active window printed as it shows on screen, on the default printer,
// without a dialog. With no window there is nothing to print and nothing is
// said; a print that did not happen is said.
bool MenuShell_Strumenti(frmMain& main, Command command) {
    if (command != Command::StrumentiStampaFinestraAttiva) return false;
    if (data::ChildForm* form = main.ActiveForm(); form && !desktop::Desktop().printWidget(*form))
        dialogs::MsgBox(QString::fromUtf8(kNotPrinted), dialogs::Buttons::Ok, dialogs::Icon::Information);
    return true;
}

bool MenuShell_Finestra(frmMain& main, Command command) {
    switch (command) {
    case Command::FinestraSovrapponi: Arrange(*main.mdiArea(), Arrangement::Cascade); break;
    case Command::FinestraDisponiVerticalmente: Arrange(*main.mdiArea(), Arrangement::TileHorizontal); break;
    case Command::FinestraDisponiOrizzontalmente: Arrange(*main.mdiArea(), Arrangement::TileVertical); break;
    case Command::FinestraDisponiIcone: Arrange(*main.mdiArea(), Arrangement::ArrangeIcons); break;
    default: return false;
    }
    return true;
}

bool MenuShell_Info(frmMain&, Command command) {
    switch (command) {
    case Command::InfoSommario: Help(kHelpContents); break;
    case Command::InfoCercaArgomento: Help(kHelpIndex); break;
    case Command::InfoUsoDellaGuida: Help(kHelpOnHelp); break;
    case Command::InfoInformazioniSu: About(); break;
    default: return false;
    }
    return true;
}

}  // namespace shell
