/*
 * Prints water bills from the apportionment window and inspects the resulting document: bills per
 * page, divider lines, table widths and texts that overlap. Set-up adds a third unit to the two of
 * the fixture, with a meter read at both l0 and l1. Each test opens the window with the l0 leaves
 * unticked, runs Anteprima, and only then reads the pages or the flow the document was built from.
 */
#include "RipartizioneFixture.h"

#include "platform/printer/Flow.h"
#include "platform/printer/Measure.h"
#include "support/PageText.h"
#include "platform/printer/TableFormat.h"

#include <QPlainTextEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace reports;

namespace {

// Printed once on each bill, so counting it counts the bills.
const QString kTitolo = QStringLiteral("Bolletta dei consumi dell'acqua");

class BolletteTest : public ::testing::Test, protected RipartizioneFixture {
protected:
    // Prepara comes first, since the unit is added to the staircase it provides. The third unit's
    // consumption at l1 is 40 - 10 = 30.
    void SetUp() override {
        Prepara();
        u3 = unita(s, 3);
        m3 = misuratore(u3);
        valore(l0, m3, 10);
        valore(l1, m3, 40);
    }
    // Only l1 is billed: the leaves of l0 unticked.
    std::unique_ptr<frmHydRptRipartizione> apriBollette(const QStringList& misuratoriL0) {
        // False asks for the bills instead of the table. The caller has to name every meter that
        // has a value at l0: a leaf left out stays ticked and its unit may get a bill for l0 too.
        auto window = apri(false);
        for (const QString& m : misuratoriL0) spunta(*window, foglia(l0, m), false);
        return window;
    }
    QString interno(const QString& unita) const {
        return database.value(QStringLiteral("SELECT Interno FROM [Ana_Unità immobiliare] WHERE [Id Unità immobiliare] = ") + unita)
            .toString();
    }
    // One entry per page, with the number of texts equal to testo; a longer text that merely
    // contains it does not count.
    static std::vector<int> PerPagina(printer::Document& d, const QString& testo) {
        std::vector<int> out;
        for (int p = 0; p < d.PageCount(); ++p) out.push_back(int(pagetext::texts(d, p).count(testo)));
        return out;
    }
    // Vertical positions of the page's lines drawn with pen style 2, the one used for the divider
    // between bills.
    static std::vector<double> Puntini(printer::Document& d, int p) {
        std::vector<double> out;
        for (const printer::LineItem& l : d.page(p).lines)
            if (l.pen.style == 2) out.push_back(l.line.y1());
        return out;
    }
    // The table whose first cell is testo.
    static const printer::FlowTable* Tabella(printer::Document& d, const QString& testo) {
        // Gives the first match in flow order, or null. The pointer leads into the document, so it
        // must not outlive it, and each table is expected to have a first row with a cell.
        for (const printer::FlowBlock& b : d.flow())
            if (auto t = std::get_if<printer::FlowTable>(&b.content); t && t->rows[0].cells[0].text == testo) return t;
        return nullptr;
    }
    // No two texts of a page lie over each other.
    static void NienteSovrapposto(printer::Document& d) {
        for (int p = 0; p < d.PageCount(); ++p) {
            const auto& testi = d.page(p).texts;
            // Each pair is compared once. The rectangles are shrunk by one unit on each side, so
            // texts that only touch at their edges are not taken as overlapping.
            for (size_t i = 0; i < testi.size(); ++i)
                for (size_t j = i + 1; j < testi.size(); ++j)
                    EXPECT_FALSE(testi[i].rect().adjusted(1, 1, -1, -1).intersects(testi[j].rect().adjusted(1, 1, -1, -1)))
                        << "page " << p << ": " << testi[i].text.toStdString() << " / " << testi[j].text.toStdString();
        }
    }
    QString u3, m3;
};

}  // namespace

TEST_F(BolletteTest, TwoBillsToASheetAndEveryStaircaseOnANewOne) {
    const QString mb = scalaB();
    auto window = apriBollette({m1, m2, m3, mb});
    window->txtNota->setPlainText(QStringLiteral("Pagare entro; il 30|06"));
    window->Anteprima();
    ASSERT_TRUE(dialogs.shown().empty());

    printer::Document& d = doc(*window);
    // The first staircase has three bills, two on the first sheet and one on the second. The
    // fourth belongs to the other staircase and starts the third sheet, although the second has
    // half a page free.
    EXPECT_EQ(PerPagina(d, kTitolo), (std::vector<int>{2, 1, 1}));
    // The divider is at half height on every sheet, even where only one bill is printed.
    for (int p = 0; p < 3; ++p) EXPECT_EQ(Puntini(d, p), std::vector<double>{d.PageHeight() / 2}) << p;
    EXPECT_EQ(PerPagina(d, QStringLiteral("Pagare entro; il 30|06")), (std::vector<int>{2, 1, 1})) << "the note after every bill";
    NienteSovrapposto(d);

    // Type 0: three 5 cm totals without the difference.
    const printer::FlowTable* totali = Tabella(d, QStringLiteral("Canoni"));
    ASSERT_TRUE(totali);
    QStringList intestazione;
    for (const printer::FlowCell& c : totali->rows[0].cells) intestazione << c.text;
    EXPECT_EQ(intestazione, (QStringList{"Canoni", "Servizi", "Importo da pagare"}));
    for (const printer::Column& c : *totali->rows[0].columns) EXPECT_NEAR(c.width, 5 * printer::kTwipsPerCm, 1e-6);
    EXPECT_TRUE(totali->rows[1].cells.back().font.bold) << "the amount to pay";
}

TEST_F(BolletteTest, AUnitGetsABillOnlyWhenItsFirstMeterIsTicked) {
    const QString m2b = misuratore(u2);
    valore(l0, m2b, 1);
    valore(l1, m2b, 3);
    auto window = apriBollette({m1, m2, m2b, m3});
    // The second unit keeps m2b ticked at l1, so it has a consumption of 3 - 1 = 2 there and still
    // gets no bill.
    spunta(*window, foglia(l1, m2), false);
    window->Anteprima();
    const QStringList stampato = testi(*window);
    EXPECT_EQ(stampato.count(kTitolo), 2);
    // The space after the number keeps unit 1 from matching a text for unit 10.
    const auto haBolletta = [&](const QString& unita) {
        return std::any_of(stampato.begin(), stampato.end(), [&](const QString& t) {
            return t.startsWith(QStringLiteral("Interno: ") + interno(unita) + u' ');
        });
    };
    EXPECT_TRUE(haBolletta(u1));
    EXPECT_FALSE(haBolletta(u2)) << "its second meter alone is ticked";
    EXPECT_TRUE(haBolletta(u3));
}

TEST_F(BolletteTest, TheBandSectionIsThreeCentimetresABand) {
    fascia(3, 1.5);
    fascia(4, 2.0);
    // Two bands come from the fixture and two were added above: 4 x 3 cm = 12 cm. The second round
    // adds a fifth, 5 x 3 cm = 15 cm.
    for (const auto& [bande, larghezza] : {std::pair{4, 12.0}, std::pair{5, 15.0}}) {
        SCOPED_TRACE(bande);
        auto window = apriBollette({m1, m2, m3});
        if (bande == 5) {  // computed again with the new band
            fascia(5, 2.5);
            // The first round stored its results with four bands, and printing only would reuse
            // that frozen tariff. Computing again is therefore chosen, with the answers to its
            // questions queued beforehand.
            window->optionTipoOperazione[0]->click();
            dialogs.answer(dialogs::Answer::Yes).answer(dialogs::Answer::Yes);
        }
        window->Anteprima();
        const printer::FlowTable* consumi = Tabella(doc(*window), QStringLiteral("C o n s u m i   p e r   f a s c i a"));
        ASSERT_TRUE(consumi);
        EXPECT_NEAR(printer::TotalWidth(*consumi->rows[0].columns), larghezza * printer::kTwipsPerCm, 1e-6);
    }
}

// A bill of five bands and six meters is taller than half a sheet: each
// starts a sheet of its own and no divider crosses it.
TEST_F(BolletteTest, ATallBillIsNeverPrintedOver) {
    for (int f = 3; f <= 5; ++f) fascia(f, f);
    QStringList foglieL0{m1, m2, m3};
    // Five more meters for each of the three units, six with the one they already have. Each is
    // also added to foglieL0, so that l0 stays unticked and only three bills are printed.
    for (const QString& u : {u1, u2, u3})
        for (int i = 0; i < 5; ++i) {
            const QString m = misuratore(u);
            valore(l0, m, 1);
            valore(l1, m, 2);
            foglieL0 << m;
        }
    auto window = apriBollette(foglieL0);
    window->txtNota->setPlainText(QStringLiteral("Nota"));
    window->Anteprima();
    printer::Document& d = doc(*window);
    EXPECT_EQ(PerPagina(d, kTitolo), (std::vector<int>{1, 1, 1}));
    for (int p = 0; p < d.PageCount(); ++p) EXPECT_TRUE(Puntini(d, p).empty()) << p;
    NienteSovrapposto(d);
}
