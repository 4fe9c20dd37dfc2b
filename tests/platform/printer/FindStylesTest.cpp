/*
 * Covers two features of a built document: searching its text, with a frame drawn over the hit,
 * and saving settings as named styles. A search returns a page number and leaves the hit's
 * rectangle in the document, from which both the next search and the frame are taken. Styles go
 * from one document through a file into a fresh one, where they change nothing until applied by
 * name.
 */
#include "support/PageText.h"

#include "platform/printer/Error.h"
#include "platform/printer/Preview.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace printer;

namespace {

// Two of the three rows contain TOTALI, so each table gives two hits for that word.
void totalsTable(Document& d) {
    d.StartTable();
    d.AddTable("<1.3 cm|<4.5 cm|>~1.5 cm", "", "1|Rossi|10,00| ;|TOTALI PARZIALI|10,00| ;|TOTALI GENERALI|20,00| ");
    d.EndTable();
}

}  // namespace

TEST(Find, FromTheStartThenFromEachHitThenPastTheLast) {
    Document d;
    d.StartDoc();
    d.Paragraph("Ripartizione");
    totalsTable(d);
    d.NewPage();
    totalsTable(d);
    d.EndDoc();

    // Page 0 and position 0 mean a search from the start. The result counts pages from 1, with 0
    // for not found, whereas page(0) and the text helper count from 0.
    int page = d.FindText("TOTALI", 0, 0);
    ASSERT_EQ(page, 1);
    QRectF first = d.FoundRect();
    const TextRun* parziali = pagetext::find(d, 0, "TOTALI PARZIALI");
    ASSERT_TRUE(parziali);
    EXPECT_NEAR(first.left(), parziali->origin.x(), 1e-6);
    EXPECT_NEAR(first.top(), parziali->rect().top(), 1e-6);
    EXPECT_GT(first.width(), 0);
    EXPECT_LT(first.width(), parziali->width) << "the rectangle covers the word, not the whole cell text";

    // Each search resumes at the bottom edge of the last hit, so that hit is not found again. The
    // lower-case word still matches, and the loop ends when no page is returned.
    std::vector<std::pair<int, double>> hits{{page, first.top()}};
    while ((page = d.FindText("totali", hits.back().first, d.FoundRect().bottom())) > 0) hits.push_back({page, d.FoundRect().top()});
    // Two hits per table on two pages make four.
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[1].first, 1);
    EXPECT_GT(hits[1].second, hits[0].second);
    EXPECT_EQ(hits[2].first, 2);
    EXPECT_EQ(hits[3].first, 2);
    EXPECT_LE(page, 0);
    EXPECT_EQ(d.FindText("assente", 0, 0), 0);
    EXPECT_EQ(d.FindText("TOTALI", 0, 0), 1) << "a new search starts again from the beginning";
}

TEST(Find, FrameOverABuiltPageIsDrawnAndCleared) {
    Document d;
    d.StartDoc();
    totalsTable(d);
    d.EndDoc();
    ASSERT_EQ(d.FindText("GENERALI", 0, 0), 1);
    const QRectF hit = d.FoundRect();
    // Drawing between StartOverlay and EndOverlay goes to a separate layer of page 1, which can be
    // removed without touching the page's own content.
    d.StartOverlay(1, true);
    d.setBrushStyle(1);
    d.setPenColor(255);
    d.setPenStyle(0);
    d.DrawRectangle(hit.left(), hit.top(), hit.right(), hit.bottom());
    d.EndOverlay();
    ASSERT_EQ(d.page(0).overlay.rects.size(), 1u);
    EXPECT_TRUE(d.page(0).rects.empty()) << "the page itself is unchanged";

    auto redPixels = [&] {
        // Dividing twips by 20 gives one pixel per point; the painter is scaled to match.
        QImage image(int(d.PageWidth() / 20), int(d.PageHeight() / 20), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.scale(1.0 / 20, 1.0 / 20);
        d.RenderPage(p, 0);
        // Painting has to be finished before the pixels are read.
        p.end();
        int red = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // The limits leave room for a red blended with the white background at the line's
                // edges.
                if (c.red() > 200 && c.green() < 100 && c.blue() < 100) ++red;
            }
        return red;
    };
    EXPECT_GT(redPixels(), 10);
    d.ClearOverlay(1);
    EXPECT_TRUE(d.page(0).overlay.rects.empty());
    EXPECT_EQ(redPixels(), 0);
    // The document has a single page, so page 2 cannot take an overlay.
    EXPECT_THROW(d.StartOverlay(2, false), Error);
}

TEST(Styles, SavedStyleRestoresEveryValueInANewPreview) {
    QTemporaryDir dir;
    const QString file = dir.filePath("Styles/Ripartizione");
    QDir().mkpath(dir.filePath("Styles"));
    Preview a;
    // An untouched document supplies the type and starting value of each setting, from which a
    // different value to write is derived.
    Document defaults;
    QVariantMap written;
    for (const QString& name : SettingNames()) {
        // A setting in group 0 shares no bit with a group mask, so a style would not carry it.
        if (SettingGroup(name) == 0) continue;
        const QVariant old = defaults.ReadProperty(name);
        QVariant value;
        // The value follows the type: a flag is inverted, and a whole number becomes 0 if it was 1
        // and otherwise 1, which keeps it different from the default.
        switch (old.typeId()) {
        case QMetaType::Bool: value = !old.toBool(); break;
        case QMetaType::QString: value = "Valore " + name; break;
        case QMetaType::Float: value = 13.5f; break;
        case QMetaType::Double: value = 1234.25; break;
        default: value = old.toInt() == 1 ? 0 : 1;
        }
        // Paper sizes are particular numbers, not a continuous range, so the general rule above
        // does not do here.
        if (name == "PaperSize") value = int(PaperA3);
        a.WriteProperty(name, value);
        // The value is read back because writing may convert it, and the other preview is compared
        // with what was really stored.
        written.insert(name, a.ReadProperty(name));
    }
    // What the report windows park in the paragraph settings.
    a.document().setIndentFirst(-37.5);     // FontSizePerc
    a.document().setIndentLeft(0x8080FF);   // HdrColor
    a.document().setIndentRight(16777215);  // BackColor
    // The loop had noted its own values for these three, so the entries are replaced after the
    // direct calls.
    written["IndentFirst"] = a.ReadProperty("IndentFirst");
    written["IndentLeft"] = a.ReadProperty("IndentLeft");
    written["IndentRight"] = a.ReadProperty("IndentRight");
    // The style takes the settings as they stand now, so it must be added after all the writing
    // and before the file is saved.
    a.document().AddStyle("Normal", GroupAll);
    a.document().SaveStyles(file);

    Preview b;
    b.document().LoadStyles(file);
    ASSERT_TRUE(b.document().ApplyStyle("Normal"));
    for (auto it = written.constBegin(); it != written.constEnd(); ++it) EXPECT_EQ(b.ReadProperty(it.key()), it.value()) << it.key().toStdString();
    EXPECT_FALSE(b.document().ApplyStyle("Missing"));
}

TEST(Styles, MaskTakesOnlyItsGroupsAndBadFilesAreErrors) {
    QTemporaryDir dir;
    Document a;
    a.setFontName("Courier");
    a.setTableBorder(2);
    a.AddStyle("Font", GroupFont);
    a.SaveStyles(dir.filePath("s"));
    Document b;
    b.LoadStyles(dir.filePath("s"));
    b.ApplyStyle("Font");
    EXPECT_EQ(b.FontName(), "Courier");
    // The table border was 2 in the first document but belongs to another group, so this one keeps
    // its default of 7.
    EXPECT_EQ(b.TableBorder(), 7);

    // Loads into the same document each time, so the styles it already holds can be checked after
    // the failures.
    auto errorOf = [&](const QString& path) -> long {
        try {
            b.LoadStyles(path);
        } catch (const Error& e) {
            return e.Number();
        }
        return 0;
    };
    EXPECT_EQ(errorOf(dir.filePath("missing")), FileAccess);
    QFile bad(dir.filePath("bad"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a style file");
    bad.close();
    EXPECT_EQ(errorOf(dir.filePath("bad")), FileAccess);
    EXPECT_EQ(b.StyleNames(), QStringList({"Font"})) << "a failed load keeps the styles loaded before";
    EXPECT_THROW(a.SaveStyles(dir.filePath("no/such/folder/s")), platform::RunTimeError);
}
