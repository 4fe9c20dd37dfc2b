#include "data/ShowSaveFile.h"
#include "data/Steps.h"
#include "data/ui/HandOver.h"
#include "data/ui/ReportForm.h"
#include "platform/printer/Preview.h"
#include "platform/settings/Options.h"
#include "shell/ActiveWindow.h"
#include "shell/MenuShell.h"
#include "shell/frmMenu.h"

#include <QScopeGuard>

namespace shell {

namespace {

// Closes the active window as its close box would; with none, nothing.
void Chiudi(const frmMain& main) {
    if (data::ChildForm* form = main.ActiveForm()) form->CloseWindow();
}

// The preview saved into a file of the user's choice while the report is
// rebuilt, then opened with the desktop's program. The export file is set for
// that one rebuild only, so later rebuilds write nothing. A rebuild that
// refused to start, or a file the disk did not take (its box said so), leaves
// nothing to open: a file already there under that name is not this export.
void Esporta(const frmMain& main, const QString& extension, int format) {
    auto* report = Active<data::ReportForm>(main);
    if (!report) return;
    printer::Document& preview = report->vspRpt()->document();
    preview.setExportFile(data::ShowSaveFile(report->Caption(), extension));
    if (preview.ExportFile().isEmpty()) return;
    const auto forget = qScopeGuard([&preview] { preview.setExportFile(QString()); });
    preview.setExportFormat(format);
    report->Anteprima();
    if (preview.Exported()) data::OpenWrittenFile(preview.ExportFile());
}

// The printer or page set-up of the preview; once confirmed the font box
// lists the fonts of the printer now in use, and the report is rebuilt when
// the option ReportRefresh is on.
void Imposta(const frmMain& main, printer::PrinterDialogKind kind) {
    auto* report = Active<data::ReportForm>(main);
    if (!report || !report->vspRpt()->document().PrintDialog(static_cast<int>(kind))) return;
    report->Anteprima_LoadFonts();
    if (settings::OptionValues::IsTrue(settings::Options().ReportRefresh)) report->Anteprima();
}

// A print the printer or the disk refused (a PDF file that could not be
// written whole) is shown under the dispatcher's name; Riprova prints again.
void Stampa(const frmMain& main) {
    auto* report = Active<data::ReportForm>(main);
    if (!report) return;
    data::RunSteps({QStringLiteral("MenuShell_File")}, {[report] { report->vspRpt()->document().PrintDoc(true); }});
    // The printer chosen may have other fonts.
    report->Anteprima_LoadFonts();
}

}  // namespace

bool MenuShell_File(frmMain& main, Command command) {
    switch (command) {
    case Command::FileChiudi: Chiudi(main); break;
    case Command::FileMenuPrincipale: ShowMainMenuPanel(main); break;
    case Command::FileEsportaRtf: Esporta(main, QStringLiteral("rtf"), printer::FormatRtf); break;
    case Command::FileEsportaHtml: Esporta(main, QStringLiteral("htm"), printer::FormatHtml); break;
    case Command::FileImpostaStampante: Imposta(main, printer::PrinterDialogKind::Printer); break;
    case Command::FileImpostaMargini: Imposta(main, printer::PrinterDialogKind::PageSetup); break;
    case Command::FileAnteprimaDiStampa:
        if (auto* report = Active<data::ReportForm>(main)) report->Anteprima();
        break;
    case Command::FileStampa: Stampa(main); break;
    case Command::FileEsci: main.close(); break;
    default: return false;
    }
    return true;
}

}  // namespace shell
