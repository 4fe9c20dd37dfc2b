/*
 * Finds a printer by its device name and keeps the main window's font box in step with the
 * preview's printer. The box's tag remembers whose fonts are listed, so the list is rebuilt only
 * when the printer changes.
 */
#include "reports/PrinterFonts.h"

#include "data/ui/MainForm.h"
#include "platform/printer/Document.h"

#include <QComboBox>

namespace reports {

QPrinterInfo GetPrinter(const QString& deviceName) {
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
        if (info.printerName().compare(deviceName, Qt::CaseInsensitive) == 0) return info;
    return QPrinterInfo::defaultPrinter();
}

void Anteprima_LoadFonts(const printer::Document& preview) {
    data::MainForm& main = data::frmMain();
    QComboBox* fonts = main.cmbFontName();
    if (!fonts) return;
    const QPrinterInfo printer = GetPrinter(preview.Device());
    if (printer.isNull()) return;
    if (main.cmbFontNameTag.compare(printer.printerName(), Qt::CaseInsensitive) != 0) {
        // clear() also loses the current text, so the shown font is kept and selected again after
        // the refill.
        const QString shown = fonts->currentText();
        fonts->clear();
        fonts->addItems(preview.PrinterFonts());
        fonts->setCurrentText(shown);
    }
    main.cmbFontNameTag = printer.printerName();
}

}  // namespace reports
