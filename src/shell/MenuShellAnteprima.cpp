#include "data/ui/ReportForm.h"
#include "platform/printer/Preview.h"
#include "shell/ActiveWindow.h"
#include "shell/MenuShell.h"

#include <functional>

namespace shell {

namespace {

void OnReport(const frmMain& main, void (data::ReportForm::*operation)()) {
    if (auto* report = Active<data::ReportForm>(main)) (report->*operation)();
}

void OnPreview(const frmMain& main, const std::function<void(printer::Preview&)>& action) {
    if (auto* report = Active<data::ReportForm>(main)) action(*report->vspRpt());
}

void Zoom(const frmMain& main, int mode, int percent = 0) {
    OnPreview(main, [&](printer::Preview& preview) {
        preview.setZoomMode(mode);
        if (mode == printer::ZoomPercent) preview.setZoom(percent);
    });
}

}  // namespace

bool MenuShell_Anteprima(frmMain& m, Command command) {
    switch (command) {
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
    case Command::AnteprimaUltimaPagina:
        OnPreview(m, [](printer::Preview& p) { p.setPreviewPage(p.document().PageCount()); });
        break;
    case Command::ZoomPaginaIntera: Zoom(m, printer::ZoomWholePage); break;
    case Command::ZoomLarghezza: Zoom(m, printer::ZoomPageWidth); break;
    case Command::ZoomDuePagine: Zoom(m, printer::ZoomTwoPages); break;
    case Command::ZoomPagineMultiple: Zoom(m, printer::ZoomMultiplePages); break;
    case Command::Zoom150: Zoom(m, printer::ZoomPercent, 150); break;
    case Command::Zoom100: Zoom(m, printer::ZoomPercent, 100); break;
    case Command::Zoom75: Zoom(m, printer::ZoomPercent, 75); break;
    case Command::Zoom50: Zoom(m, printer::ZoomPercent, 50); break;
    case Command::Zoom25: Zoom(m, printer::ZoomPercent, 25); break;
    default: return false;
    }
    return true;
}

}  // namespace shell
