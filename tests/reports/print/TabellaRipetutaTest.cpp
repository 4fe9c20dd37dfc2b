/*
 * Checks that a table too long for one page gets its header rows again on each page it reaches.
 * The fixture routes the document's new-page handler to the table under test, which calls back
 * into the fixture to print the header rows and to set the body's font. One test fills several
 * pages and reads the texts back page by page.
 */
#include "reports/print/TabellaRipetuta.h"

#include "platform/printer/Document.h"
#include "support/PageText.h"

#include <gtest/gtest.h>

using namespace reports::print;
using printer::Document;

namespace {

struct Tabella : testing::Test {
    Document doc;
    bool flagFineTabella = false;
    // Declared after doc and flagFineTabella because members are initialised in that order and the
    // table takes both.
    TabellaRipetuta tabella{doc, flagFineTabella, [this] { Intestazione(); }, [this] { Corpo(); }};

    void SetUp() override {
        doc.setNewPageHandler([this] { tabella.NuovaPagina(); });
        doc.StartDoc();
    }
    void Intestazione() {
        doc.setFontSize(10);
        doc.setFontBold(true);
        doc.AddRow("^+10 cm", {"Scala A"});
        doc.AddTable("<4 cm|>~6 cm", "", "Interno|Importo;");
    }
    void Corpo() {
        doc.setFontSize(8);
        doc.setFontBold(false);
        doc.setTableBorder(1);
    }
    void Righe(int n) {
        for (int i = 0; i < n; ++i) doc.AddRow("<4 cm|>~6 cm", {QString::number(i), "1,00"});
    }
};

}  // namespace

TEST_F(Tabella, EveryPageTheBodyRunsOntoStartsWithTheHeaderRows) {
    doc.Paragraph("Titolo");
    tabella.Inizia();
    Righe(300);
    tabella.Chiudi();
    EXPECT_FALSE(flagFineTabella);
    doc.NewPage();  // a break outside the table repeats nothing
    doc.Paragraph("Riepilogo");
    doc.EndDoc();

    ASSERT_GT(doc.PageCount(), 3);
    // The last page is left out: it comes from the break after the table and holds only the
    // closing paragraph.
    for (int p = 0; p + 1 < doc.PageCount(); ++p) {
        SCOPED_TRACE(p);
        const QStringList testi = pagetext::texts(doc, p);
        ASSERT_GE(testi.size(), 4);
        // Page 0 opens with the title, so its header texts start at index 1 and the first body
        // text is at 4; on later pages these are 0 and 3.
        const int inizio = p == 0 ? 1 : 0;
        EXPECT_EQ(testi.mid(inizio, 3), (QStringList{"Scala A", "Interno", "Importo"}));
        EXPECT_EQ(testi.count("Titolo"), p == 0 ? 1 : 0);
        // The body goes on in the body's font after the header rows.
        const auto riga = pagetext::runs(doc, p)[size_t(inizio + 3)];
        EXPECT_FALSE(doc.font(riga->font).key.bold);
        EXPECT_FLOAT_EQ(doc.font(riga->font).key.size, 8);
    }
    EXPECT_EQ(pagetext::texts(doc, doc.PageCount() - 1), QStringList{"Riepilogo"});
}
