/*
 * Drives the window frmHydRptRipartizione over a small test database. Tests store readings,
 * invoices or earlier results first, because the window picks its options from that data when apri
 * opens it. Most then queue dialog answers, run Anteprima and check the boxes shown, the amounts
 * left for a reading (importi) and, where output matters, the exported or printed text. Setting
 * stored amounts to 1 is the recurring trick: a reading that is computed again loses the mark, one
 * left alone keeps it.
 */
#include "RipartizioneFixture.h"

#include "data/Errore.h"
#include "data/ui/ProgressDisplay.h"
#include "platform/forms/TreeView.h"
#include "reports/SelectionTree.h"

#include <QFile>
#include <QThread>
#include <QProgressBar>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace reports;
using engine::TipoRipartizione;

namespace {

class FinestraTest : public ::testing::Test, protected RipartizioneFixture {
protected:
    // RipartizioneFixture is a plain second base that GoogleTest does not know about, so its
    // preparation has to be called from here.
    void SetUp() override { Prepara(); }
    // Stores a type on a reading as a computation would.
    void tipo(const QString& lettura, int id) {
        // Only the type column changes. That is enough for the options, which look at the stored
        // type, but no amounts are written.
        esegui(QStringLiteral("UPDATE Hyd_Lettura SET [Id Tipo ripartizione] = %1 WHERE [Id Lettura] = %2").arg(id).arg(lettura));
    }
    // The messages about a reading start with the caption of its tree node, so expected texts are
    // built from the open window rather than typed out. The reading must be in the tree, as the
    // node is used unchecked.
    static QString nodo(frmHydRptRipartizione& window, const QString& lettura) {
        return window.tvwRpt->Node(chiave(lettura))->text(0);
    }
};

// The state of the options as the user sees it.
struct Opzioni {
    bool calcolo, soloAbilitato, solo;
    // The index is not the stored number: stored type 2 is option 1 and type 1 is option 2. It is
    // -1 when no option is selected.
    int tipo;  // index of the selected type option
    bool tipiAbilitati;
    // The defaulted comparison takes in a new field by itself, but the printing operator below has
    // to be extended by hand.
    bool operator==(const Opzioni&) const = default;
};
// GoogleTest finds this operator and uses it to make a failed comparison readable; the flags print
// as 0 or 1.
std::ostream& operator<<(std::ostream& os, const Opzioni& o) {
    return os << "calcolo " << o.calcolo << ", solo enabled " << o.soloAbilitato << ", solo " << o.solo << ", type "
              << o.tipo << ", types 1-2 enabled " << o.tipiAbilitati;
}

// Reads the widgets themselves, so what is compared is what the window shows and not a value it
// holds internally.
Opzioni StatoDi(const frmHydRptRipartizione& w) {
    int tipo = -1;
    for (int i = 0; i < 3; ++i)
        if (w.optionTipoRipartizione[i]->isChecked()) tipo = i;
    // Opzioni has one flag for both options, so their agreement is checked here; otherwise a
    // difference between them would go unseen.
    EXPECT_EQ(w.optionTipoRipartizione[1]->isEnabled(), w.optionTipoRipartizione[2]->isEnabled());
    return {w.optionTipoOperazione[0]->isChecked(), w.optionTipoOperazione[1]->isEnabled(),
            w.optionTipoOperazione[1]->isChecked(), tipo, w.optionTipoRipartizione[1]->isEnabled()};
}

}  // namespace

// The first reading of the tree (l0) decides the options.
TEST_F(FinestraTest, OptionsFollowTheFirstReading) {
    // The expected values follow the field order of Opzioni. Read down the rows, types 1-2 are
    // enabled just where l0 has an invoice, and printing only is enabled just where the selected
    // option matches the stored type.
    const struct {
        const char* caso;
        int tipoMemorizzato;  // -1: never computed
        bool fatturata;
        int clic;             // type option clicked after loading, -1 none
        Opzioni atteso;
    } casi[] = {
        {"never computed, no invoice", -1, false, -1, {true, false, false, 0, false}},
        {"computed with type 2: its option and printing only", 2, true, -1, {false, true, true, 1, true}},
        {"no invoice: a selected option disabled stays selected", 2, false, -1, {false, true, true, 1, false}},
        {"another type forces computing", 2, true, 2, {true, false, false, 2, true}},
        {"the stored type again allows printing only", 2, true, 1, {false, true, true, 1, true}},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.caso);
        // All cases share one database, so each starts by removing the types and the invoices of
        // l0 that the case before it left.
        esegui(QStringLiteral("UPDATE Hyd_Lettura SET [Id Tipo ripartizione] = NULL"));
        esegui(QStringLiteral("DELETE FROM Hyd_Fattura WHERE [Id Lettura] = ") + l0);
        if (caso.tipoMemorizzato >= 0) tipo(l0, caso.tipoMemorizzato);
        if (caso.fatturata) fattura(l0, 50);
        auto window = apri();
        if (caso.clic >= 0) {
            // With type 2 stored, option 1 is already selected on opening and clicking it would
            // change nothing. Going through option 2 first forces computing, so the last click has
            // to bring printing only back.
            if (caso.clic == 1) window->optionTipoRipartizione[2]->click();
            window->optionTipoRipartizione[caso.clic]->click();
        }
        EXPECT_EQ(StatoDi(*window), caso.atteso);
    }
}

// Each case takes away less than the one before. The first breaks all three rules and must get the
// message about leaves, the second breaks two and gets the one about operations, the third only
// lacks a type. This fixes the order of the checks as well as their texts.
TEST_F(FinestraTest, ChecksRefuseInTheirOrderWithTheirTexts) {
    const QString operazioni = QStringLiteral("Selezionare una delle seguenti opzioni:\n        Calcolo e stampa \n"
                                              "        Solo stampa \n");
    const struct {
        const char* caso;
        std::function<void(frmHydRptRipartizione&)> togli;
        QString messaggio;
    } casi[] = {
        {"no leaf ticked, no option either",
         [](frmHydRptRipartizione& w) {
             // Node positions count from 1, so the loop includes Count().
             for (int i = 1; i <= w.tvwRpt->Count(); ++i) forms::TreeView::SetChecked(*w.tvwRpt->NodeAt(i), false);
             for (QRadioButton* o : w.optionTipoOperazione + w.optionTipoRipartizione) {
                 // Qt ignores setChecked(false) on the selected button of an auto-exclusive group,
                 // so exclusivity has to go first or the option would stay selected.
                 o->setAutoExclusive(false);
                 o->setChecked(false);
             }
         },
         QStringLiteral("Selezionare almeno una voce di ultimo livello")},
        {"no operation, no type",
         [](frmHydRptRipartizione& w) {
             for (QRadioButton* o : w.optionTipoOperazione + w.optionTipoRipartizione) {
                 o->setAutoExclusive(false);
                 o->setChecked(false);
             }
         },
         operazioni},
        {"no type",
         [](frmHydRptRipartizione& w) {
             for (QRadioButton* o : w.optionTipoRipartizione) {
                 o->setAutoExclusive(false);
                 o->setChecked(false);
             }
         },
         QStringLiteral("Selezionare il tipo di ripartizione da adottare")},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.caso);
        auto window = apri();
        caso.togli(*window);
        dialogs.answer(dialogs::Answer::Ok);
        window->Anteprima();
        // Exactly one box also shows that the checks stop at the first one that fails. The
        // assertion must come before shown()[0] is read.
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].text, caso.messaggio);
        EXPECT_EQ(dialogs.shown()[0].icon, dialogs::Icon::Critical);
        EXPECT_TRUE(importi(l1).isEmpty()) << "nothing ran";
        // The list of boxes outlives the window, so it is emptied to let the next case count from
        // zero.
        dialogs.clear();
    }
}

// Computed once without a question (no logged operation); a rebuild asks for
// each reading, No leaves that one alone and the next is still asked.
TEST_F(FinestraTest, TheRecomputeQuestionIsAskedForEachLoggedReading) {
    fattura(l0, 50);
    auto window = apri();
    window->Anteprima();
    EXPECT_TRUE(dialogs.shown().empty());
    const QStringList primi = importi(l0);
    ASSERT_FALSE(primi.isEmpty());

    // Builds the question expected for a reading from the operations logged for it at the moment
    // of the call, one line per operation dated today.
    const auto domanda = [&](const QString& lettura) {
        QString elenco;
        // Everything up to the first colon of an entry is dropped; later colons stay, so "a:b:c"
        // gives "b:c".
        for (const QString& op : operazioni(lettura))
            elenco += QStringLiteral("    ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) +
                      QStringLiteral(" - ") + op.section(u':', 1, -1) + u'\r';
        return nodo(*window, lettura) +
               QStringLiteral("\r\nPer questa lettura sono state precedentemente eseguite le seguenti operazioni: \r\n") +
               elenco + QStringLiteral("\r\nSTAI PER ESEGUIRE UNA NUOVA RIPARTIZIONE,\r\nVuoi continuare?");
    };
    // Both texts are built before the second run, because a new computation adds to the log that
    // domanda reads.
    const QString domanda0 = domanda(l0), domanda1 = domanda(l1);
    // An amount of 1 marks the rows of l0: had the run deleted or recomputed them, the comparison
    // with segnati would fail.
    esegui(QStringLiteral("UPDATE [Hyd_Ripartizione] SET Importo = 1 WHERE [Id Lettura] = ") + l0);
    const QStringList segnati = importi(l0);

    QTemporaryDir cartella;
    const QString rtf = cartella.filePath(QStringLiteral("ripartizione.rtf"));
    doc(*window).setExportFile(rtf);
    // Answers are used in the order of the readings, so No goes to l0 and Yes to l1.
    dialogs.answer(dialogs::Answer::No).answer(dialogs::Answer::Yes);
    window->Anteprima();
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[0].text, domanda0);
    EXPECT_EQ(dialogs.shown()[1].text, domanda1);
    EXPECT_EQ(dialogs.shown()[0].buttons, dialogs::Buttons::YesNo);
    EXPECT_EQ(dialogs.shown()[0].icon, dialogs::Icon::Question);
    EXPECT_EQ(importi(l0), segnati) << "answered No: nothing deleted or stored";

    QFile file(rtf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString esportato = QString::fromLatin1(file.readAll());
    EXPECT_FALSE(esportato.contains(riga(QDate(2024, 1, 10)))) << "the reading answered No is not exported";
    EXPECT_TRUE(esportato.contains(riga(QDate(2024, 6, 10))));
}

// "Solo stampa " follows the first reading's type in the window, yet stores
// every reading with its own; a reading never computed is left with a box.
TEST_F(FinestraTest, PrintingOnlyKeepsEachReadingsOwnTypeAndSkipsOneNeverComputed) {
    // The third reading gets values but is never computed, which makes it the one that printing
    // only has to skip.
    const QString l2 = lettura(QDate(2024, 12, 10));
    valore(l2, m1, 150);
    valore(l2, m2, 300);
    fattura(l0, 50);
    ASSERT_EQ(ripartisci(l0, TipoRipartizione::PartiUguali).esito, engine::Esito::Calcolata);
    // The type differs from that of l0 on purpose. If the window's type were applied to every
    // reading, the amounts of l1 would change and the check on dopo[1] would fail.
    ASSERT_EQ(ripartisci(l1, TipoRipartizione::NonAddebitata).esito, engine::Esito::Calcolata);
    // The stored amounts of l0 no longer match a recomputation, which is what raises the first
    // question. Those of l1 still match, so it passes without a box.
    esegui(QStringLiteral("UPDATE [Hyd_Ripartizione] SET Importo = 1 WHERE [Id Lettura] = ") + l0);
    const QList<QStringList> prima{importi(l0), importi(l1), importi(l2)};

    auto window = apri();
    ASSERT_TRUE(window->optionTipoOperazione[1]->isChecked());
    ASSERT_TRUE(window->optionTipoRipartizione[1]->isChecked()) << "type 2, from the first reading";
    dialogs.answer(dialogs::Answer::Yes);  // l0's amounts, changed outside, stored again
    dialogs.answer(dialogs::Answer::Ok);
    window->Anteprima();

    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith(nodo(*window, l0) +
                                                   QStringLiteral("\r\nGli importi ricalcolati sono diversi")));
    EXPECT_EQ(dialogs.shown()[1].text,
              nodo(*window, l2) + QStringLiteral("\r\nLettura non ancora ripartita: per elaborarla scegliere Calcolo e stampa."));
    EXPECT_EQ(dialogs.shown()[1].icon, dialogs::Icon::Information);
    const QList<QStringList> dopo{importi(l0), importi(l1), importi(l2)};
    EXPECT_NE(dopo[0], prima[0]) << "l0 stored again";
    EXPECT_EQ(dopo[1], prima[1]) << "l1 stored again with its own type";
    EXPECT_EQ(dopo[2], prima[2]) << "l2 untouched";
    const QStringList stampato = testi(*window);
    EXPECT_TRUE(stampato.contains(riga(QDate(2024, 1, 10))));
    EXPECT_TRUE(stampato.contains(riga(QDate(2024, 6, 10))));
    EXPECT_FALSE(stampato.contains(riga(QDate(2024, 12, 10))));
}

// The reading l2 already has amounts from a computation that charged no difference. Asking for a
// split in proportion must refuse it with a notice, keep those amounts and still process l1.
TEST_F(FinestraTest, ADifferenceIsNeverSplitOverAReadingWithoutInvoices) {
    fattura(l0, 50);
    const QString l2 = lettura(QDate(2024, 12, 10));
    valore(l2, m1, 150);
    valore(l2, m2, 300);
    ASSERT_EQ(ripartisci(l2, TipoRipartizione::NonAddebitata).esito, engine::Esito::Calcolata);
    const QStringList prima = importi(l2);

    auto window = apri();
    // The invoice stored on l0 is what enables this option; without it the click would have no
    // effect.
    window->optionTipoRipartizione[2]->click();  // type 1, in proportion
    ASSERT_TRUE(window->optionTipoOperazione[0]->isChecked());
    dialogs.answer(dialogs::Answer::Ok);
    window->Anteprima();
    ASSERT_EQ(dialogs.shown().size(), 1u) << "no question for l2: refused before";
    EXPECT_EQ(dialogs.shown()[0].text,
              nodo(*window, l2) +
                  QStringLiteral("\r\nLettura senza fatture collegate: la differenza non può essere ripartita in parti "
                                 "uguali né in proporzione. La lettura non è stata elaborata."));
    EXPECT_EQ(dialogs.shown()[0].icon, dialogs::Icon::Information);
    EXPECT_EQ(importi(l2), prima);
    EXPECT_FALSE(importi(l1).isEmpty());
}

// When the earlier operations cannot be listed, the user is not asked and the reading is treated
// as if the answer were No, with the error going to the log file alone.
TEST_F(FinestraTest, AFailingListOfTheLogIsLoggedSilentlyAndLeavesTheReading) {
    fattura(l0, 50);
    ASSERT_EQ(ripartisci(l0, TipoRipartizione::NonAddebitata).esito, engine::Esito::Calcolata);
    esegui(QStringLiteral("UPDATE [Hyd_Ripartizione] SET Importo = 1"));
    const QStringList prima = importi(l0);
    // An old log could already hold the name searched for below, so the file is removed to make
    // sure the entry comes from this run.
    QFile::remove(data::Errore::LogFile());
    // With the table renamed, any statement that names it fails, while the amounts stay readable
    // for the final comparison.
    esegui(QStringLiteral("ALTER TABLE [Hyd_Lettura/Operazione] RENAME TO [Registro]"));

    auto window = apri();
    // The stored type makes the window open on printing only, so computing has to be chosen to
    // reach the point where the log is listed.
    window->optionTipoOperazione[0]->click();
    window->Anteprima();
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(importi(l0), prima) << "counted as No: nothing deleted";
    QFile log(data::Errore::LogFile());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("Ripartizione_LetturaOk_AskNew")));
}

// A window whose readings each start once the pace of the progress display
// has passed, so that the bar shows a step of each.
class FinestraLenta : public frmHydRptRipartizione {
public:
    using frmHydRptRipartizione::frmHydRptRipartizione;

protected:
    void Ripartizione_Lettura(const QTreeWidgetItem& reading) override {
        // The wait comes before the base call and lasts twice the interval, so the display is due
        // for an update when the reading starts. Without it a fast run could finish with no step
        // shown.
        QThread::msleep(2 * data::kProgressInterval);
        frmHydRptRipartizione::Ripartizione_Lettura(reading);
    }
};

// The run's bar keeps the range the reset gave it and shows the share of the
// steps done, however the total grows as the readings are read.
TEST_F(FinestraTest, TheBarKeepsItsRangeThroughTheRunAndEndsReset) {
    fattura(l0, 50);
    auto window = apri<FinestraLenta>();
    QList<int> shown, maxima;
    // The signal fires only when the value changes; the maximum is recorded at the same moment so
    // that a range altered for a while in mid-run is caught too.
    QObject::connect(window->pbarRpt, &QProgressBar::valueChanged, [&](int value) {
        shown << value;
        maxima << window->pbarRpt->maximum();
    });
    window->Anteprima();
    ASSERT_FALSE(shown.isEmpty());
    // The expected list has as many entries as were recorded, all 100, so a single different
    // maximum fails the comparison.
    EXPECT_EQ(maxima, QList<int>(maxima.size(), 100)) << "the maximum changed during the run";
    for (int value : shown) EXPECT_TRUE(value >= 0 && value <= 100) << value;
    EXPECT_EQ(shown.last(), 0);
    EXPECT_FALSE(importi(l0).isEmpty());
    EXPECT_FALSE(importi(l1).isEmpty());
}
