#include "platform/files/WholeFile.h"
#include "platform/printer/Document.h"
#include "platform/printer/Error.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace printer {

namespace {

QPageSize pageSizeOf(const QSizeF& twips) {
    return QPageSize(QSizeF(twips.width() / kTwipsPerInch * 72.0, twips.height() / kTwipsPerInch * 72.0),
                     QPageSize::Point, QString(), QPageSize::FuzzyMatch);
}

QPageLayout layoutOf(const QSizeF& twips) {
    const bool landscape = twips.width() > twips.height();
    const QSizeF portrait = landscape ? twips.transposed() : twips;
    return QPageLayout(pageSizeOf(portrait), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

int paperCodeOf(const QPageSize& size) {
    switch (size.id()) {
    case QPageSize::Letter: return PaperLetter;
    case QPageSize::Legal: return PaperLegal;
    case QPageSize::A3: return PaperA3;
    case QPageSize::A5: return PaperA5;
    default: return PaperA4;
    }
}

// Paints the pages on a device already set to the first page's size; each
// page is scaled from twips to the device's resolution.
template <typename NewPage>
bool paintPages(const Document& doc, QPaintDevice& device, NewPage&& newPage) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    painter.setRenderHint(QPainter::Antialiasing);
    const double scale = device.logicalDpiX() / kTwipsPerInch;
    for (int i = 0; i < doc.PageCount(); ++i) {
        if (i > 0 && !newPage(doc.page(i))) return false;
        painter.resetTransform();
        painter.scale(scale, scale);
        doc.RenderPage(painter, i, false);
    }
    return painter.end();
}

void preparePrinter(QPrinter& printer, const QString& device, const QString& outputFile, const Settings& s,
                    double width, double height) {
    if (!device.isEmpty()) printer.setPrinterName(device);
    if (!outputFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(outputFile);
    }
    printer.setFullPage(true);
    QPageLayout layout = layoutOf(QSizeF(width, height));
    layout.setMargins(QMarginsF(s.MarginLeft / 20, s.MarginTop / 20, s.MarginRight / 20, s.MarginBottom / 20));
    printer.setPageLayout(layout);
}

}  // namespace

// The pages are drawn in memory and the file written whole: the PDF engine
// writing to the file itself would leave a half file on a failing disk and
// say nothing.
void Document::SavePdf(const QString& path) const {
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    writer.setResolution(int(kTwipsPerInch));
    writer.setCreator(QStringLiteral("Hydrova"));
    const QSizeF first = pages_.empty() ? QSizeF(PageWidth(), PageHeight()) : pages_.front().size;
    writer.setPageLayout(layoutOf(first));
    // A page of the same size as the one before needs no new layout.
    QSizeF size = first;
    auto newPage = [&](const Page& p) {
        if (p.size != size) writer.setPageLayout(layoutOf(size = p.size));
        return writer.newPage();
    };
    if (!paintPages(*this, writer, newPage))
        throw Error(FileAccess, QStringLiteral("Impossibile scrivere il file %1").arg(path));
    platform::files::WriteWhole(path, pdf.data());
}

bool Document::PrintTo(QPrinter& printer) const {
    printer.setFullPage(true);
    const QSizeF first = pages_.empty() ? QSizeF(PageWidth(), PageHeight()) : pages_.front().size;
    printer.setPageLayout(layoutOf(first));
    QSizeF size = first;
    auto newPage = [&](const Page& p) {
        if (p.size != size) printer.setPageLayout(layoutOf(size = p.size));
        return printer.newPage();
    };
    return paintPages(*this, printer, newPage);
}

// The printer chosen, and the file when the choice is printing to a PDF file,
// so that the next print goes where the user said.
void Document::rememberPrinter(const QPrinter& printer) {
    device_ = printer.printerName();
    outputFile_ = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
}

bool Document::PrintDialog(int kind) {
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, device_, outputFile_, s_, PageWidth(), PageHeight());
    if (printerDialog_ && !printerDialog_(printer, PrinterDialogKind(kind))) return false;
    rememberPrinter(printer);
    const QPageLayout layout = printer.pageLayout();
    s_.PaperSize = paperCodeOf(layout.pageSize());
    s_.Orientation = layout.orientation() == QPageLayout::Landscape ? Landscape : Portrait;
    if (PrinterDialogKind(kind) == PrinterDialogKind::PageSetup) {
        const QMarginsF m = layout.margins(QPageLayout::Point);
        s_.MarginLeft = m.left() * 20;
        s_.MarginTop = m.top() * 20;
        s_.MarginRight = m.right() * 20;
        s_.MarginBottom = m.bottom() * 20;
    }
    return true;
}

bool Document::PrintDoc(bool showDialog) {
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, device_, outputFile_, s_, PageWidth(), PageHeight());
    if (showDialog && printerDialog_ && !printerDialog_(printer, PrinterDialogKind::Printer)) return false;
    rememberPrinter(printer);
    // Printing to a PDF file writes it whole or not at all, as the exports do.
    if (!outputFile_.isEmpty()) SavePdf(outputFile_);
    else if (!PrintTo(printer))
        throw Error(FileAccess, QStringLiteral("Errore di stampa sulla stampante %1").arg(device_));
    return true;
}

// Qt draws with the same font families on screen, on paper and in PDF, so
// the printer's fonts are the families the system has.
QStringList Document::PrinterFonts() const { return QFontDatabase::families(); }

}  // namespace printer
