/*
 * Drives the preview widget the way a user or a host program would and checks its scale, page
 * number, reported keys and painted pixels. Pages are built through the widget's own document with
 * buildPages, and keys go in as synthetic Qt events through sendKey. Scale means pixels per twip,
 * so page size times scale can be compared directly with the viewport size. The painting test also
 * checks that showing a page leaves the built document untouched.
 */
#include "platform/printer/Error.h"
#include "platform/printer/Preview.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <gtest/gtest.h>

using namespace printer;

namespace {

// Breaks before each page but the first, since StartDoc already opens one; the result has exactly
// the number of pages asked for. Calling it again on the same preview replaces the earlier
// document.
void buildPages(Preview& p, int pages) {
    Document& doc = p.document();
    doc.StartDoc();
    for (int i = 1; i <= pages; ++i) {
        if (i > 1) doc.NewPage();
        doc.setFontSize(40);
        doc.Paragraph(QString("Pagina %1").arg(i));
    }
    doc.EndDoc();
}

// Returns the code given by the KeyPress signal, or -1 if the signal was not raised. sendEvent
// delivers at once, so the code is set before the return. The connection must be cut first,
// because the lambda refers to a local variable.
int sendKey(Preview& p, int key, const QString& text = {}) {
    int code = -1;
    auto c = QObject::connect(&p, &Preview::KeyPress, [&](int k) { code = k; });
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&p, &press);
    QObject::disconnect(c);
    return code;
}

}  // namespace

TEST(Preview, ZoomModesFitThePage) {
    Preview p;
    p.resize(800, 600);
    p.show();
    buildPages(p, 3);
    const QSize view = p.viewport()->size();
    p.setZoomMode(ZoomWholePage);
    EXPECT_LE(p.document().PageHeight() * p.scale(), view.height());
    EXPECT_LE(p.document().PageWidth() * p.scale(), view.width());
    // A lower bound as well, so that a scale far too small does not pass as fitting.
    EXPECT_GT(p.document().PageHeight() * p.scale(), view.height() * 0.8);
    p.setZoomMode(ZoomPageWidth);
    // The page width mode leaves 32 pixels free in all; two pixels of difference are tolerated.
    EXPECT_NEAR(p.document().PageWidth() * p.scale(), view.width() - 32, 2);
    p.setZoomMode(ZoomTwoPages);
    EXPECT_LE(2 * p.document().PageWidth() * p.scale(), view.width());
    p.setZoomMode(ZoomPercent);
    p.setZoom(150);
    // There are 1440 twips to the inch, so at 96 dpi a zoom of 150 gives 1.5 * 96 / 1440 = 0.1
    // pixels per twip.
    EXPECT_DOUBLE_EQ(p.scale(), 1.5 * p.logicalDpiX() / 1440.0);
    EXPECT_EQ(p.Zoom(), 150);
    EXPECT_EQ(p.ZoomMode(), ZoomPercent);
    EXPECT_THROW(p.setZoomMode(5), Error);

    // The shell drives the same values by name.
    p.WriteProperty("ZoomMode", 4);
    p.WriteProperty("PreviewPage", 3);
    EXPECT_EQ(p.ReadProperty("ZoomMode"), 4);
    // Property names are found whatever their case.
    EXPECT_EQ(p.ReadProperty("previewpage"), 3);
    EXPECT_EQ(p.ReadProperty("PageCount"), 3);
    EXPECT_THROW(p.WriteProperty("Zoom", "molto"), Error);
    // A length with a unit is accepted, and reading it back gives twips: 2 cm is about 1133.9.
    p.WriteProperty("CurrentY", "2 cm");
    EXPECT_NEAR(p.ReadProperty("CurrentY").toDouble(), 2 * 1440 / 2.54, 1e-6);
}

TEST(Preview, PageNavigationStaysWithinTheDocument) {
    Preview p;
    buildPages(p, 3);
    EXPECT_EQ(p.PreviewPage(), 1);
    sendKey(p, Qt::Key_PageDown);
    EXPECT_EQ(p.PreviewPage(), 2);
    sendKey(p, Qt::Key_End);
    EXPECT_EQ(p.PreviewPage(), 3);
    sendKey(p, Qt::Key_PageDown);
    EXPECT_EQ(p.PreviewPage(), 3);
    sendKey(p, Qt::Key_Home);
    sendKey(p, Qt::Key_PageUp);
    EXPECT_EQ(p.PreviewPage(), 1);
    p.setPreviewPage(7);
    EXPECT_EQ(p.PreviewPage(), 3);
    p.setPreviewPage(0);
    EXPECT_EQ(p.PreviewPage(), 1);
    // Stands on page 3 before the rebuild with two pages, so the page number has to come down to
    // 2.
    p.setPreviewPage(3);
    buildPages(p, 2);
    EXPECT_EQ(p.PreviewPage(), 2) << "a shorter rebuild keeps the page within the document";
}

TEST(Preview, KeyPressReportsTheCharacterCode) {
    Preview p;
    EXPECT_EQ(sendKey(p, Qt::Key_Escape, QString(QChar(27))), 27);
    // Escape is reported as 27 even when the event carries no text.
    EXPECT_EQ(sendKey(p, Qt::Key_Escape), 27);
    EXPECT_EQ(sendKey(p, Qt::Key_A, "a"), 'a');
    EXPECT_EQ(sendKey(p, Qt::Key_Return, "\r"), 13);
    EXPECT_EQ(sendKey(p, Qt::Key_PageDown), -1) << "keys without a character are not reported";
}

TEST(Preview, PaintsTheBuiltPageAndItsBackground) {
    Preview p;
    p.resize(600, 800);
    p.document().setBackColor(0x00FF00);  // green around the sheet
    buildPages(p, 2);
    // The address of the first page's runs serves as a marker: a new layout would be expected to
    // replace them.
    const auto* texts = p.document().page(0).texts.data();
    p.setPreviewPage(2);
    const QImage image = p.viewport()->grab().toImage();
    EXPECT_EQ(p.document().page(0).texts.data(), texts) << "painting does not lay the document out again";
    EXPECT_EQ(image.pixelColor(2, 2), QColor(0, 255, 0));
    int dark = 0;
    // Pure green has a lightness of about 127, so the background stays above the limit of 100 and
    // is not counted as text.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).lightness() < 100) ++dark;
    EXPECT_GT(dark, 50) << "the text of page 2 is drawn";
}
