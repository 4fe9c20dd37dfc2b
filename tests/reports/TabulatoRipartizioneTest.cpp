/*
 * Checks the printed table of the apportionment, from the column formats to the finished pages.
 * The first tests call the formatting functions alone, with made-up bands and amounts. The others
 * build a real preview over the test condominium and inspect the document's flow, the sequence of
 * paragraphs and tables with the page each fell on. They cover the rows and totals of a staircase,
 * the headers repeated on long tables, an interruption and the closing summary.
 */
#include "RipartizioneFixture.h"

#include "platform/forms/TreeView.h"
#include "platform/printer/Flow.h"
#include "platform/printer/TableFormat.h"
#include "reports/RipartizioneFormati.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace reports;
using engine::FasciaCongelata;
using engine::TipoRipartizione;

namespace {

// Band i is called Fi and costs 0.25 * i, so the titles can be predicted: two bands give "F1
// (0,25)" and "F2 (0,5)".
std::vector<FasciaCongelata> Fasce(int n) {
    std::vector<FasciaCongelata> fasce;
    for (int i = 1; i <= n; ++i) fasce.push_back({QString::number(i), QStringLiteral("F%1").arg(i), 0.25 * i});
    return fasce;
}

int Colonne(const QString& formato) { return int(printer::ParseFormat(formato)->size()); }

}  // namespace

// The staircase table is a single column as wide as all the groups below it, so the two formats
// must change together. With three bands 4.3 + 3.6 + 3 * 2.2 + 5 = 19.5 cm; with two bands and the
// difference column, which widens the last group to 6.5, 4.3 + 3.6 + 2 * 2.2 + 6.5 = 18.8 cm.
TEST(TabulatoFormati, HeaderTablesFollowTheBandsAndTheType) {
    const struct {
        const char* caso;
        int fasce;
        bool differenza;
        QString scala, gruppi;
    } casi[] = {
        {"type 0, three bands", 3, false, "^+19.5 cm", "^+4.3 cm|^+3.6 cm|^+2.2 cm|^+2.2 cm|^+2.2 cm|^+5 cm"},
        {"types 1 and 2, two bands", 2, true, "^+18.8 cm", "^+4.3 cm|^+3.6 cm|^+2.2 cm|^+2.2 cm|^+6.5 cm"},
        {"no bands", 0, false, "^+12.9 cm", "^+4.3 cm|^+3.6 cm|^+5 cm"},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.caso);
        const ColonneFasce fasce = Anteprima_Tariffe_StartTable(Fasce(caso.fasce), false);
        const IntestazioneTabella t = Ripartizione_IntestazioneTabella(fasce, caso.differenza);
        EXPECT_EQ(t.FormatoScala, caso.scala);
        EXPECT_EQ(t.FormatoGruppi, caso.gruppi);
        EXPECT_EQ(t.Gruppi.size(), Colonne(t.FormatoGruppi));
        EXPECT_EQ(t.Colonne.size(), Colonne(t.FormatoTabella));
        // Two bars in a row would be an empty column, the likely slip when the band part is joined
        // in with no bands.
        EXPECT_FALSE(t.FormatoTabella.contains(QStringLiteral("||")));
        EXPECT_EQ(t.Colonne.contains(QStringLiteral("Differ.")), caso.differenza);
        EXPECT_EQ(t.Colonne.count(QStringLiteral("Mc.")), caso.fasce);
        // Every body row has one cell more than the format: a blank.
        engine::RipMisuratore riga;
        // A row takes its band cells from its own list, so that list must be as long as the
        // header's for the columns to line up.
        riga.Fasce.resize(size_t(caso.fasce));
        // The row of an additional meter must have as many cells as an ordinary one, or the
        // columns after it would move.
        for (bool altro : {false, true}) {
            riga.AltroMisuratore = altro;
            const QStringList celle = Ripartizione_RigaMisuratore(riga, caso.differenza);
            EXPECT_EQ(celle.size(), t.Colonne.size() + 1);
            EXPECT_EQ(celle.last(), QStringLiteral(" "));
        }
        const QStringList totali = Ripartizione_RigaTotali(QStringLiteral("TOTALI"), 0, riga, caso.differenza);
        EXPECT_EQ(totali.size(), t.Colonne.size() + 1);
        EXPECT_EQ(totali.last(), QStringLiteral(" "));
    }
    EXPECT_EQ(Anteprima_Tariffe_StartTable(Fasce(2), false).TitoliGruppi, (QStringList{"F1 (0,25)", "F2 (0,5)"}));
}

// The sign on a line is the operation that leads to the next: 1000 + 50 = 1050, then 1050 - 1020 =
// 30. The two computed lines are the bold ones, and the last carries no sign.
TEST(TabulatoFormati, SummaryOfTheInvoices) {
    engine::RipLettura lettura;
    lettura.ImportoFattura = 1000;
    lettura.Servizi = 50;
    lettura.DaPagare = 1020;
    QStringList righe;
    for (const RigaRiepilogo& r : Ripartizione_Riepilogo(lettura))
        righe << r.Etichetta + u'|' + r.Importo + u'|' + r.Segno + (r.Risultato ? QStringLiteral("|bold") : QString());
    EXPECT_EQ(righe, (QStringList{"Totale fattura|1.000,00|+", "Totale servizi|50,00|=", "Totale|1.050,00|-|bold",
                                  "Totale ripartizione|1.020,00|=", "Differenza|30,00||bold"}));
}

namespace {

class TabulatoTest : public ::testing::Test, protected RipartizioneFixture {
protected:
    void SetUp() override { Prepara(); }

    // The body tables of the document (those with a totals row), part by part.
    static std::vector<std::pair<int, const printer::FlowTable*>> Corpi(printer::Document& d) {
        // Header tables have a single row, so more than one row marks a body table. The pointers
        // lead into the document's own flow and hold only while the document is unchanged and
        // alive.
        std::vector<std::pair<int, const printer::FlowTable*>> out;
        for (const printer::FlowBlock& b : d.flow())
            if (auto t = std::get_if<printer::FlowTable>(&b.content); t && t->rows.size() > 1)
                out.emplace_back(b.page, t);
        return out;
    }
    static QStringList Testi(const printer::FlowRow& riga) {
        QStringList out;
        for (const printer::FlowCell& c : riga.cells) out << c.text;
        return out;
    }
};

}  // namespace

TEST_F(TabulatoTest, RowsOfAStaircaseWithItsTotals) {
    proprietario(u1, QStringLiteral("Rossi; Bianchi"));
    fattura(l0, 50);
    const QString u3 = unita(s, 3);
    const QString m3 = misuratore(u3);
    valore(l0, m3, 70);
    valore(l1, m3, std::nullopt);  // not read at l1
    auto window = apri();
    // The second unit is unticked for l1 alone and stays in the table of l0. This gives l1 a
    // partial total that differs from the grand one.
    spunta(*window, foglia(l1, m2), false);
    window->optionTipoRipartizione[1]->click();  // equal parts
    window->Anteprima();
    ASSERT_TRUE(dialogs.shown().empty());

    const auto corpi = Corpi(doc(*window));
    ASSERT_EQ(corpi.size(), 2u) << "one table per reading";
    const printer::FlowTable& tabella = *corpi[1].second;  // l1
    QList<QStringList> righe;
    for (const printer::FlowRow& r : tabella.rows) righe << Testi(r);
    ASSERT_EQ(righe.size(), 4) << "u1, u3 (u2 unticked), partial and grand totals";
    EXPECT_EQ(righe[0][1], QStringLiteral("Rossi; Bianchi"));
    // These cells are the previous reading, the current one and the consumption. A missing value
    // must not be taken as zero, which would make the consumption negative.
    EXPECT_EQ(righe[1].mid(2, 3), (QStringList{"70", "-", "0"})) << "not read: a dash, nothing consumed";
    EXPECT_EQ(righe[2][1], QStringLiteral("TOTALI PARZIALI"));
    EXPECT_EQ(righe[3][1], QStringLiteral("TOTALI GENERALI"));

    // Da Pagare: the units' printed amounts add up to the partial total; the grand total is the whole reading's.
    const auto importo = [](const QString& t) { return QString(t).remove(u'.').replace(u',', u'.').toDouble(); };
    // The last cell is the amount to pay: the blank that the row functions append does not end up
    // as a cell of the table. Adding the printed figures, not the exact ones, checks that a
    // reader's own sum agrees with the total.
    EXPECT_DOUBLE_EQ(importo(righe[2].last()), importo(righe[0].last()) + importo(righe[1].last()));
    double tutti = 0;
    // Each entry has its amount after the colon. The unticked unit is among them, because
    // unticking hides a row but does not change what the others owe.
    for (const QString& r : importi(l1)) tutti += r.section(u':', 1).toDouble();
    EXPECT_EQ(righe[3].last(), CifraImporto(tutti));
    EXPECT_NE(righe[3].last(), righe[2].last());

    for (int r = 0; r < 4; ++r) {
        const auto& celle = tabella.rows[size_t(r)].cells;
        EXPECT_TRUE(celle.back().font.bold) << "Da Pagare of row " << r;
        EXPECT_EQ(celle.front().font.bold, r >= 2) << "only the totals rows are bold throughout, row " << r;
        EXPECT_FLOAT_EQ(celle.front().font.size, 8);
    }
}

// A staircase table longer than a page: the next page starts with the three
// header tables, not with the title, and the body goes on in 8 points with
// the table-border menu's border.
TEST_F(TabulatoTest, ALongTableRepeatsItsHeaderTablesOnEveryPage) {
    struct Bordo : ReportMain {
        std::int16_t Menu_GetChecked(data::CheckedMenu) const override { return 8; }
    } bordo;
    // This main window is a new object with no condominium of its own, so it has to be given one
    // before a window is opened.
    bordo.idCondominio = condominio;
    // Seventy more units are enough to push the staircase of each reading over the end of its
    // page. They are numbered from 10 to keep clear of the fixture's own.
    for (int i = 0; i < 70; ++i) {
        const QString m = misuratore(unita(s, 10 + i));
        valore(l0, m, 10);
        valore(l1, m, 20);
    }
    auto window = apri();
    window->Anteprima();
    printer::Document& d = doc(*window);
    const auto* didascalia = std::get_if<printer::FlowTable>(&d.flow()[3].content);  // after the title's three lines
    ASSERT_TRUE(didascalia);
    ASSERT_GE(d.PageCount(), 4) << "two readings, each over two pages at least";

    int continuate = 0;
    // Page 0 is skipped, being the first reading's title page.
    for (int p = 1; p < d.PageCount(); ++p) {
        std::vector<const printer::FlowBlock*> blocchi;
        for (const printer::FlowBlock& b : d.flow())
            if (b.page == p) blocchi.push_back(&b);
        ASSERT_FALSE(blocchi.empty());
        // A paragraph at the top is a title, so a new reading starts here; a page that opens with
        // a table continues the previous one.
        if (std::holds_alternative<printer::FlowParagraph>(blocchi[0]->content)) continue;  // a reading's first page
        ++continuate;
        SCOPED_TRACE(p);
        ASSERT_GE(blocchi.size(), 4u);
        QStringList prime;
        for (int i = 0; i < 4; ++i) {
            const auto* t = std::get_if<printer::FlowTable>(&blocchi[size_t(i)]->content);
            ASSERT_TRUE(t);
            prime << t->rows[0].cells[0].text;
            // The fourth table is the body going on. Its border, size and weight are checked
            // because the header tables have just been printed before it, and their settings must
            // not carry over to the rows.
            if (i == 3) {
                EXPECT_EQ(t->border, 8);
                EXPECT_FLOAT_EQ(t->rows[0].cells[0].font.size, 8);
                EXPECT_FALSE(t->rows[0].cells[0].font.bold);
            }
        }
        EXPECT_EQ(prime.mid(0, 3), (QStringList{didascalia->rows[0].cells[0].text, QStringLiteral("Unità immobiliari"),
                                                QStringLiteral("Interno")}));
    }
    // Guards against a loop that skipped every page: each of the two readings must have
    // contributed at least one continuation.
    EXPECT_GE(continuate, 2);
}

namespace {

// Presses Esc as the second staircase's title opens its page.
class EscSullaSecondaScala : public frmHydRptRipartizione {
public:
    using frmHydRptRipartizione::frmHydRptRipartizione;

protected:
    void NuovaPagina() override {
        // The page is opened first; the key is only queued, and is noticed when the build next
        // yields.
        frmHydRptRipartizione::NuovaPagina();
        if (!premuto) QCoreApplication::postEvent(tvwRpt, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        premuto = true;
    }
    // Limits the key to one press. Without it each later page would queue another Esc, and the
    // question could be asked again.
    bool premuto = false;
};

}  // namespace

TEST_F(TabulatoTest, AnInterruptionFinishesTheStaircaseAndPrintsNoSummary) {
    // The second staircase must exist before the window is opened, or its tree would not list it
    // and no second title would open a page.
    scalaB();
    auto window = apri<EscSullaSecondaScala>();
    dialogs.answer(dialogs::Answer::Yes);
    window->Anteprima();
    ASSERT_EQ(dialogs.messages(), QStringList{QStringLiteral("Vuoi interrompere l'elaborazione in corso?")});
    const QStringList stampato = testi(*window);
    // Yes does not cut a table short: the staircase in progress is printed to its totals, making
    // two partial totals for l0, and the build stops before the summary and the next reading.
    EXPECT_EQ(stampato.count(QStringLiteral("TOTALI PARZIALI")), 2) << "both staircases of l0 complete";
    EXPECT_FALSE(stampato.contains(QStringLiteral("R i e p i l o g o")));
    EXPECT_FALSE(stampato.contains(riga(QDate(2024, 6, 10)))) << "l1 not started";
}

TEST_F(TabulatoTest, TheSummaryFollowsAReadingWhoseDifferenceIsNotCharged) {
    auto window = apri();
    window->Anteprima();
    const QStringList stampato = testi(*window);
    EXPECT_EQ(stampato.count(QStringLiteral("R i e p i l o g o")), 2);
    EXPECT_FALSE(stampato.contains(QStringLiteral("Differ.")));
    // Each reading prints its own summary, so the last one found belongs to the second reading. A
    // summary line reaches the page as three texts in order: label, amount and sign.
    const int riepilogo = int(stampato.lastIndexOf(QStringLiteral("R i e p i l o g o")));
    EXPECT_EQ(stampato.mid(riepilogo + 1, 3), (QStringList{"Totale fattura", "100,00", "+"}));
}
