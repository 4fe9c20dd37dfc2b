#include "shell/Commands.h"

#include "data/Steps.h"
#include "data/ui/DataForm.h"
#include "data/ui/RecordCommands.h"
#include "data/ui/ReportForm.h"
#include "data/ui/ShellHelpers.h"
#include "data/ui/TreeForm.h"
#include "data/ui/WindowPredicates.h"
#include "platform/dao/DaoError.h"
#include "platform/dialogs/DialogService.h"
#include "platform/printer/Preview.h"
#include "platform/settings/Program.h"
#include "registry/CurrentIds.h"
#include "shell/frmMain.h"
#include "shell/frmSceltaCondominio.h"
#include "water/readings/frmHydWizard.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <functional>

namespace shell {

namespace {

constexpr long kActionCancelled = 3426;

void OnDataForm(frmMain& main, void (*command)(data::DataForm&)) {
    if (auto* form = dynamic_cast<data::DataForm*>(main.ActiveForm())) command(*form);
}

void SceltaCondominio(frmMain& main) {
    // The main window alone, or with the main-menu panel beside it.
    const int visible = data::FormVisibleCount();
    if (visible != 1 && !(visible == 2 && main.MainMenuPanel())) {
        dialogs::MsgBox(QString::fromUtf8(kCloseOthers), dialogs::Buttons::Ok, dialogs::Icon::Information);
        return;
    }
    frmSceltaCondominio chooser(&main);
    chooser.ShowModal();
}

void NuovoCondominio(frmMain& main) {
    water::frmHydWizard wizard(&main);
    wizard.IdAmministratore = registry::frmAnaAmministratore().IdAmministratore;
    wizard.ShowModal();
}

void About(frmMain&) {
    dialogs::MsgBox(settings::kProgramTitle + QStringLiteral("\nVersione ") + settings::ProgramVersion() +
                      QStringLiteral("\n\n") + settings::kMakerName,
                  dialogs::Buttons::Ok, dialogs::Icon::Information);
}

template <typename Form>
Form* Active(frmMain& main) {
    return dynamic_cast<Form*>(main.ActiveForm());
}

void OnReport(frmMain& main, void (data::ReportForm::*operation)()) {
    if (auto* report = Active<data::ReportForm>(main)) (report->*operation)();
}

void OnPreview(frmMain& main, const std::function<void(printer::Preview&)>& action) {
    if (auto* report = Active<data::ReportForm>(main)) action(*report->vspRpt());
}

void Zoom(frmMain& main, int mode, int percent = 0) {
    OnPreview(main, [&](printer::Preview& preview) {
        preview.setZoomMode(mode);
        if (mode == printer::ZoomPercent) preview.setZoom(percent);
    });
}

void RichiamaMascheraDati(frmMain& main) {
    if (auto* tree = Active<data::TreeForm>(main)) {
        const std::optional<data::TreeNodeLink> link = tree->SelectedLink();
        data::Tvw_ShowLinkForm(link ? &*link : nullptr);
    }
}

void Dispatch(frmMain& m, Command command) {
    switch (command) {
    case Command::FileChiudi:
        if (QMdiSubWindow* sub = m.mdiArea()->activeSubWindow()) sub->close();
        break;
    case Command::FileEsci: m.close(); break;
    case Command::FileAnteprimaDiStampa:
    case Command::AnteprimaAggiorna: OnReport(m, &data::ReportForm::Anteprima); break;
    case Command::AnteprimaPredefinita: OnReport(m, &data::ReportForm::Anteprima_Predefinita); break;
    case Command::AnteprimaPrimaPagina: OnPreview(m, [](printer::Preview& p) { p.setPreviewPage(1); }); break;
    case Command::AnteprimaPaginaPrecedente:
        OnPreview(m, [](printer::Preview& p) {
            if (p.PreviewPage() != 1) p.setPreviewPage(p.PreviewPage() - 1);
        });
        break;
    case Command::AnteprimaPaginaSuccessiva:
        OnPreview(m, [](printer::Preview& p) {
            if (p.PreviewPage() != p.document().PageCount()) p.setPreviewPage(p.PreviewPage() + 1);
        });
        break;
    case Command::AnteprimaUltimaPagina: OnPreview(m, [](printer::Preview& p) { p.setPreviewPage(p.document().PageCount()); }); break;
    case Command::ZoomPaginaIntera: Zoom(m, printer::ZoomWholePage); break;
    case Command::ZoomLarghezza: Zoom(m, printer::ZoomPageWidth); break;
    case Command::ZoomDuePagine: Zoom(m, printer::ZoomTwoPages); break;
    case Command::ZoomPagineMultiple: Zoom(m, printer::ZoomMultiplePages); break;
    case Command::Zoom150: Zoom(m, printer::ZoomPercent, 150); break;
    case Command::Zoom100: Zoom(m, printer::ZoomPercent, 100); break;
    case Command::Zoom75: Zoom(m, printer::ZoomPercent, 75); break;
    case Command::Zoom50: Zoom(m, printer::ZoomPercent, 50); break;
    case Command::Zoom25: Zoom(m, printer::ZoomPercent, 25); break;
    case Command::AlberoRicostruisci:
        if (auto* tree = Active<data::TreeForm>(m)) tree->Ricostruisci();
        break;
    case Command::AlberoRichiamaMascheraDati: RichiamaMascheraDati(m); break;
    case Command::PrincipaleSceltaCondominio: SceltaCondominio(m); break;
    case Command::PrincipaleNuovoCondominio: NuovoCondominio(m); break;
    case Command::RecordNuovo: OnDataForm(m, data::RecAddNew); break;
    case Command::RecordSalva: OnDataForm(m, data::RecUpdate); break;
    case Command::RecordElimina: OnDataForm(m, data::RecDelete); break;
    case Command::RecordAnnulla: OnDataForm(m, data::RecAnnulla); break;
    case Command::RecordVaiAlPrimo: OnDataForm(m, data::RecMoveFirst); break;
    case Command::RecordVaiAlPrecedente: OnDataForm(m, data::RecMovePrevious); break;
    case Command::RecordVaiAlSuccessivo: OnDataForm(m, data::RecMoveNext); break;
    case Command::RecordVaiAllUltimo: OnDataForm(m, data::RecMoveLast); break;
    case Command::RecordTrova: OnDataForm(m, data::RecTrova); break;
    case Command::FinestraSovrapponi: m.mdiArea()->cascadeSubWindows(); break;
    case Command::FinestraDisponiVerticalmente:
    case Command::FinestraDisponiOrizzontalmente: m.mdiArea()->tileSubWindows(); break;
    case Command::InfoInformazioniSu: About(m); break;
    default: break;  // commands not routed yet do nothing
    }
}

}  // namespace

void InstallCommands(frmMain& main) {
    main.CommandRouter = [&main](Command command) {
        // A command the save prompt cancelled (3426) simply does not happen.
        data::RunSteps({QStringLiteral("Menu_Click")}, {[&] {
                           try {
                               Dispatch(main, command);
                           } catch (const dao::DaoError& error) {
                               if (error.Number() != kActionCancelled) throw;
                           }
                       }});
    };
}

}  // namespace shell
