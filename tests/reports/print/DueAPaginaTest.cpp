#include "reports/print/DueAPagina.h"

#include "platform/printer/Document.h"
#include "support/PageText.h"

#include <gtest/gtest.h>
#include <set>

using namespace reports::print;
using printer::Document;

namespace {

// A sheet set up as the bills are: A4 portrait, 0.5 cm top margin.
struct Foglio : testing::Test {
    Document doc;
    DueAPagina pagina{doc};

    void SetUp() override {
        doc.setPaperSize(printer::PaperA4);
        doc.setOrientation(printer::Portrait);
        doc.setMarginTop("0.5 cm");
        doc.setMarginBottom("0 cm");
        doc.setFontSize(10);
        doc.setPenStyle(0);
        doc.StartDoc();
    }

    // An item of `righe` lines, each naming it.
    void Voce(const QString& nome, int righe = 3, bool primo = false) {
        pagina.Stampa(primo, [&] {
            for (int r = 0; r < righe; ++r) doc.Paragraph(nome);
        });
    }

    std::vector<printer::LineItem> Puntini(int page) const {
        std::vector<printer::LineItem> out;
        for (const printer::LineItem& l : doc.page(page).lines)
            if (l.pen.style == 2) out.push_back(l);
        return out;
    }

    // Pages (0-based) on which the item's text stands.
    std::set<int> Pagine(const QString& nome) const {
        std::set<int> out;
        for (int p = 0; p < doc.PageCount(); ++p)
            if (pagetext::find(doc, p, nome)) out.insert(p);
        return out;
    }

    double Meta() const { return doc.PageHeight() / 2; }
};

}  // namespace

TEST_F(Foglio, TwoItemsToAPageWithTheDottedLineAtHalfTheSheet) {
    Voce("uno", 3, true);
    Voce("due");
    Voce("tre");
    pagina.NuovaSerie();
    Voce("quattro");
    doc.EndDoc();

    ASSERT_EQ(doc.PageCount(), 3);
    EXPECT_EQ(Pagine("uno"), std::set<int>{0});
    EXPECT_EQ(Pagine("due"), std::set<int>{0});
    EXPECT_EQ(Pagine("tre"), std::set<int>{1});
    EXPECT_EQ(Pagine("quattro"), std::set<int>{2});
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        const auto linee = Puntini(p);
        ASSERT_EQ(linee.size(), 1u);
        EXPECT_DOUBLE_EQ(linee[0].line.y1(), Meta());
        EXPECT_DOUBLE_EQ(linee[0].line.y2(), Meta());
        EXPECT_DOUBLE_EQ(linee[0].line.x1(), doc.OutputArea().left());
        EXPECT_DOUBLE_EQ(linee[0].line.x2(), doc.OutputArea().right());
    }
    // The lower item starts below the line as the upper one starts below the sheet's top.
    EXPECT_NEAR(pagetext::find(doc, 0, "due")->rect().top(), Meta() + doc.MarginTop(), 1);
    EXPECT_NEAR(pagetext::find(doc, 0, "uno")->rect().top(), doc.MarginTop(), 1);
    EXPECT_EQ(doc.PenStyle(), 0);
}

// An upper item that does not end above the middle: no line across it, and
// the next item on a page of its own.
TEST_F(Foglio, AnItemTallerThanHalfAPageHasNothingPrintedOverIt) {
    for (int righe : {60, 120}) {  // ends below the middle; runs onto the next page
        SCOPED_TRACE(righe);
        doc.StartDoc();
        pagina.NuovaSerie();
        Voce("alta", righe, true);
        Voce("dopo");
        Voce("terza");
        doc.EndDoc();
        const int ultima = *Pagine("alta").rbegin();
        EXPECT_EQ(Pagine("dopo"), std::set<int>{ultima + 1});
        for (int p = 0; p <= ultima; ++p) EXPECT_TRUE(Puntini(p).empty()) << p;
        EXPECT_EQ(Pagine("terza"), std::set<int>{ultima + 1});
        EXPECT_EQ(Puntini(ultima + 1).size(), 1u);
    }
}

TEST_F(Foglio, ALowerItemRunningOntoTheNextPageSendsTheNextItemToAFreshPage) {
    Voce("uno", 3, true);
    Voce("lunga", 60);
    Voce("tre");
    doc.EndDoc();
    ASSERT_EQ(Pagine("lunga"), (std::set<int>{0, 1}));
    EXPECT_EQ(Pagine("tre"), std::set<int>{2});
}

TEST_F(Foglio, TheReceiptsLineSpansTheBlockPrintedLast) {
    DueAPagina ricevute(doc, DueAPagina::Linea::UltimoBlocco);
    doc.setTextAlign(1);
    ricevute.Stampa(true, [&] { doc.AddRow("^+8 cm", {"ricevuta"}); });
    doc.EndDoc();
    const auto linee = Puntini(0);
    ASSERT_EQ(linee.size(), 1u);
    EXPECT_NEAR(linee[0].line.x2() - linee[0].line.x1(), 8 * printer::kTwipsPerCm, 1e-6);
    EXPECT_DOUBLE_EQ(linee[0].line.x1(), doc.LastBlock().left());
}
