// Writes the sample reports as RTF, HTML and PDF, and a picture of the
// preview, into the folder given, for the checks with external viewers
// (scripts/check-exports).

#include "ReportSamples.h"

#include "platform/printer/Preview.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <cstdio>

int main(int argc, char** argv) {
    // Must come before QApplication, which picks its platform when it is constructed. A value
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Checked after QApplication has taken its own options out of argc and argv, so what remains
    // is the program's.
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    try {
        printer::Preview preview;
        printer::Document& listing = preview.document();
        samples::Listing(listing, 120);
        // No format is named, so the file extension is what tells the three exports apart.
        for (const char* ext : {"rtf", "htm", "pdf"}) listing.Export(out.filePath(QStringLiteral("listing.") + ext), printer::FormatNone);

        printer::Document bills;
        samples::Bills(bills, 3);
        for (const char* ext : {"rtf", "htm", "pdf"}) bills.Export(out.filePath(QStringLiteral("bills.") + ext), printer::FormatNone);

        preview.resize(1100, 800);
        preview.setZoomMode(printer::ZoomWholePage);
        preview.setPreviewPage(2);
        preview.show();
        // Lets the pending layout and paint events run before the widget is captured.
        QApplication::processEvents();
        preview.grab().save(out.filePath("preview-page2.png"));
        preview.setZoomMode(printer::ZoomPercent);
        preview.setZoom(100);
        listing.FindText("TOTALI", 0, 0);
        // The result serves as the page number for the overlay and for the preview.
        const int hit = listing.FindText("TOTALI GENERALI", 0, 0);
        // Draws on a page of the already finished listing; the drawing has to stand between
        // StartOverlay and EndOverlay.
        listing.StartOverlay(hit, true);
        listing.setBrushStyle(1);
        listing.setPenColor(255);
        // Gives the place of the latest match, so it is read before any other search.
        const QRectF r = listing.FoundRect();
        listing.DrawRectangle(r.left(), r.top(), r.right(), r.bottom());
        listing.EndOverlay();
        preview.setPreviewPage(hit);
        preview.ScrollIntoView(r);
        QApplication::processEvents();
        preview.grab().save(out.filePath("preview-find.png"));
        std::printf("listing: %d pages, bills: %d pages\n", listing.PageCount(), bills.PageCount());
    } catch (const std::exception& e) {
        // An exception ends with code 1, as opposed to 2 for a missing argument.
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
