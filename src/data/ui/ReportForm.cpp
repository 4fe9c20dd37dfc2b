/*
 * Gives a report window its preview, sends the preview's printer and page set-up requests to the
 * program's dialogs, and carries the panel text over from deactivation to the next activation in
 * StatusBar_Msg.
 */
#include "data/ui/ReportForm.h"

#include "data/ui/MainForm.h"
#include "platform/dialogs/DialogService.h"
#include "platform/printer/Preview.h"

namespace data {

ReportForm::ReportForm(QWidget* parent) : ChildForm(parent), vspRpt_(new printer::Preview(this)) {
    vspRpt_->setObjectName(QStringLiteral("vspRpt"));
    // The preview's printer and page set-up are the program's dialogs.
    vspRpt_->document().setPrinterDialog([](QPrinter& printer, printer::PrinterDialogKind kind) {
        if (kind == printer::PrinterDialogKind::PageSetup)
            return dialogs::Dialogs().pageSetup(printer, QStringLiteral("Imposta margini"));
        return dialogs::Dialogs().printer(printer, QStringLiteral("Stampa"));
    });
}

ReportForm::~ReportForm() = default;

void ReportForm::Form_Activate() {
    MainForm& main = frmMain();
    main.SetStatusMessage(StatusBar_Msg);
    main.Menu_Activate();
    Anteprima_LoadFonts();
    // Last, so that the font box is already filled when the main window's controls are loaded from
    // this window.
    main.Anteprima_SyncMenu(*this);
}

void ReportForm::Form_Deactivate() { StatusBar_Msg = frmMain().StatusMessage(); }

}  // namespace data
