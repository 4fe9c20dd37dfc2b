#pragma once
#include <QPrinterInfo>
#include <QString>

namespace printer {
class Document;
}

namespace reports {

// The system printer of that device name (case ignored), else the default one
// (a null printer on a system without printers).
QPrinterInfo GetPrinter(const QString& deviceName);

// Fills the main window's font box with the fonts of the printer the preview
// lays out for, only when the box holds another printer's fonts (its tag).
// Without any printer the box stays as it is.
void Anteprima_LoadFonts(const printer::Document& preview);

}  // namespace reports
