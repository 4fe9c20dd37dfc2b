/*
 * Runs the commands of the preview menu and its zoom submenu on the active report window. The
 * dispatcher first drops its commands while that report is being built, then hands each one to a
 * helper. The helpers look up the active report themselves and do nothing without one. Page and
 * zoom commands act on the Preview, colours on its Document, searches and rebuilds on the form.
 * The answer true means that the command belongs here, not that something changed.
 */
#include "data/ui/ReportForm.h"
#include "platform/dialogs/DialogService.h"
#include "platform/printer/Preview.h"
#include "shell/ActiveWindow.h"
#include "shell/MenuShell.h"
#include "shell/PreviewControls.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <functional>

namespace shell {

namespace {

void OnReport(const frmMain& main, void (data::ReportForm::*operation)()) {
    if (auto* report = Active<data::ReportForm>(main)) (report->*operation)();
}

void OnPreview(const frmMain& main, const std::function<void(printer::Preview&)>& action) {
    if (auto* report = Active<data::ReportForm>(main)) action(*report->vspRpt());
}

// The percentage is passed on only in ZoomPercent mode; the other modes leave it out, so their
// default 0 never reaches the preview.
void Zoom(const frmMain& main, int mode, int percent = 0) {
    OnPreview(main, [&](printer::Preview& preview) {
        preview.setZoomMode(mode);
        if (mode == printer::ZoomPercent) preview.setZoom(percent);
    });
}

void VaiAPagina(const frmMain& main) {
    OnPreview(main, [](printer::Preview& preview) {
        bool isNumber = false;
        // The box starts with the current page. Text that is no whole number, or a page outside
        // the document, changes nothing: with 12 pages "0", "13" and "abc" are all ignored.
        const int page = dialogs::Dialogs()
                             .input({QStringLiteral("Vai a pagina..."), QString(), QString::number(preview.PreviewPage())})
                             .trimmed()
                             .toInt(&isNumber);
        if (isNumber && page >= 1 && page <= preview.document().PageCount()) preview.setPreviewPage(page);
    });
}

// A colour of the preview chosen in the colour dialog.
void Colore(frmMain& main, int (printer::Document::*read)() const, void (printer::Document::*write)(int)) {
    auto* report = Active<data::ReportForm>(main);
    if (!report) return;
    printer::Document& preview = report->vspRpt()->document();
    // The member pointers let one function serve three colours. The dialog starts from the present
    // colour, and no choice leaves both colour and preview as they were.
    const std::optional<qint64> color = main.DialogColor((preview.*read)());
    if (!color) return;
    (preview.*write)(int(*color));
    // Comes after the write, so that a rebuild works with the new colour.
    RebuildIfOption(main);
}

void Trova(const frmMain& main) {
    auto* report = Active<data::ReportForm>(main);
    if (report) report->Anteprima_Trova(dialogs::Dialogs().input({QStringLiteral("Trova"), QStringLiteral("Trova nella stampa"), QString()}));
}

// The number at the start of the percentage box ("." as the decimal point;
// none counts as 0) moved by step; the box's change handler holds and stores it.
void Carattere(frmMain& main, int step) {
    QLineEdit& box = *main.txtFontSizePerc();
    const QRegularExpressionMatch leading =
        QRegularExpression(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)")).match(box.text());
    // Only the leading number counts and the rest of the text is dropped: "100%" with step -5
    // becomes "95", and "12.5" with step 5 becomes "17,5".
    const double value = leading.hasMatch() ? leading.captured(0).trimmed().toDouble() : 0;
    // Written as the user's regional form reads it back (decimal comma).
    box.setText(QString::number(value + step).replace(u'.', u','));
    box.setFocus();
}

}  // namespace

bool MenuShell_Anteprima(frmMain& m, Command command) {
    // No command touches a preview while its document is being built.
    const bool ours = command >= Command::AnteprimaPrimaPagina && command <= Command::Zoom25;
    // Answering true drops the command as handled. The range test relies on the enum keeping this
    // menu's commands in one unbroken run from AnteprimaPrimaPagina to Zoom25: a command added
    // outside it would get past this guard, and a foreign one inside it would be swallowed during
    // a build.
    if (auto* report = Active<data::ReportForm>(m); ours && report && report->Building()) return true;
    switch (command) {
    case Command::AnteprimaVaiAPagina: VaiAPagina(m); break;
    case Command::AnteprimaColoreIntestazione: Colore(m, &printer::Document::HdrColor, &printer::Document::setHdrColor); break;
    case Command::AnteprimaColoreTesto: Colore(m, &printer::Document::TextColor, &printer::Document::setTextColor); break;
    case Command::AnteprimaColoreSfondo: Colore(m, &printer::Document::BackColor, &printer::Document::setBackColor); break;
    case Command::AnteprimaTrova: Trova(m); break;
    case Command::AnteprimaTrovaSuccessivo: OnReport(m, &data::ReportForm::Anteprima_TrovaSuccessivo); break;
    case Command::AnteprimaIngrandisciCarattere: Carattere(m, 5); break;
    case Command::AnteprimaRiduciCarattere: Carattere(m, -5); break;
    case Command::AnteprimaAggiorna: OnReport(m, &data::ReportForm::Anteprima); break;
    case Command::AnteprimaPredefinita: OnReport(m, &data::ReportForm::Anteprima_Predefinita); break;
    case Command::AnteprimaPrimaPagina: OnPreview(m, [](printer::Preview& p) { p.setPreviewPage(1); }); break;
    // Stops at page 1, as the next command stops at the last page; stepping does not wrap round.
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
