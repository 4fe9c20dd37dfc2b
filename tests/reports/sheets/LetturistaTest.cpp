/*
 * Drives the meter reader's window from ticked tree leaves to the finished preview document in its
 * two modes: the sheet, with a table of meters for each staircase, and the receipts, one for each
 * unit. The fixture fills the database, open() loads a ProbeWindow and ticks the chosen leaves,
 * Anteprima() builds the document, and Flow reads its paragraphs, tables and rules back by page.
 * Units, meters and readings have to exist before open(), which loads the tree. Answers to dialogs
 * have to be queued before the run that shows them.
 */
#include "SheetFixture.h"

#include "platform/dao/DaoError.h"
#include "platform/forms/TreeView.h"
#include "support/PageText.h"
#include "platform/printer/Preview.h"
#include "reports/ReportStyles.h"
#include "reports/SelectionTree.h"
#include "reports/sheets/frmHydRptLetturista.h"

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLocale>
#include <QPlainTextEdit>
#include <QSet>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace reports;
using namespace reports::sheets;
using printer::FlowBlock;
using printer::FlowParagraph;
using printer::FlowRule;
using printer::FlowTable;

namespace {

// Lets expected sizes be written in centimetres; the EXPECT_NEAR checks below allow a difference
// of 1 twip.
constexpr double kCm = printer::kTwipsPerCm;

// The window with a hook on the values of each ticked meter, where a test
// makes one fail as a broken record would.
class ProbeWindow : public frmHydRptLetturista {
public:
    using frmHydRptLetturista::frmHydRptLetturista;
    // Runs before the base class works out the meter's values. It may throw, and the exception
    // then leaves Anteprima_Misuratore in place of a result.
    std::function<void(const RigaMisuratore&)> onMeter;

protected:
    MisuratoreStampato Anteprima_Misuratore(const RigaScala& scala, const RigaMisuratore& riga) override {
        // Calling an empty std::function throws, and most tests set no hook.
        if (onMeter) onMeter(riga);
        return frmHydRptLetturista::Anteprima_Misuratore(scala, riga);
    }
};

// Joins the cells with bars, giving for example "2|Owner 2|Bagno|M2-0|0| | ", so that
// section(u'|', 1, 1) picks the owner. A bar inside a cell would shift the columns after it.
QString RowText(const printer::FlowRow& row) {
    QStringList cells;
    for (const printer::FlowCell& cell : row.cells) cells << cell.text;
    return cells.join(u'|');
}

// What the document holds, in flow order.
struct Flow {
    // A reference, not a copy, so the document has to outlive the Flow.
    const printer::Document& doc;
    // kind is the index of the alternative in the block's content: 0 for a paragraph, 1 for a
    // table, 2 for a rule. The pointers refer to the document's own blocks, so they hold only as
    // long as its flow is left unchanged.
    std::vector<const FlowBlock*> of(size_t kind) const {
        std::vector<const FlowBlock*> blocks;
        for (const FlowBlock& block : doc.flow())
            if (block.content.index() == kind) blocks.push_back(&block);
        return blocks;
    }
    std::vector<const FlowBlock*> paragraphs() const { return of(0); }
    std::vector<const FlowBlock*> tables() const { return of(1); }
    std::vector<const FlowBlock*> rules() const { return of(2); }
    // Pages count from 0, and the default of -1 takes the whole document. Each table row gives one
    // string, header rows included; rules have no text and are passed over.
    QStringList texts(int page = -1) const {
        QStringList texts;
        for (const FlowBlock& block : doc.flow()) {
            if (page >= 0 && block.page != page) continue;
            if (const auto* p = std::get_if<FlowParagraph>(&block.content)) texts << p->text;
            if (const auto* t = std::get_if<FlowTable>(&block.content))
                for (const printer::FlowRow& row : t->rows) texts << RowText(row);
        }
        return texts;
    }
    // The body rows (not headers) of every table part, in order.
    QStringList bodyRows() const {
        // A table without header rows gives all of its rows, so for receipts the list also holds
        // the unit and note rows around the meters.
        QStringList rows;
        for (const FlowBlock* block : tables())
            for (const printer::FlowRow& row : std::get<FlowTable>(block->content).rows)
                if (!row.header) rows << RowText(row);
        return rows;
    }
    // Counts paragraphs and table rows that equal the text as a whole; a text inside a longer row
    // does not count.
    int count(const QString& text) const { return int(texts().count(text)); }
    // The meter tables: those with a header row.
    std::vector<const FlowTable*> headed() const {
        std::vector<const FlowTable*> tables;
        for (const FlowBlock* block : of(1)) {
            // Only the first row is examined, so the part of a table that goes on to a new page is
            // listed as well when it starts with the repeated header.
            const FlowTable& table = std::get<FlowTable>(block->content);
            if (!table.rows.empty() && table.rows[0].header) tables.push_back(&table);
        }
        return tables;
    }
};

// std::get throws if the block holds something other than a table, so pass only blocks that come
// from tables().
const FlowTable& TableOf(const FlowBlock* block) { return std::get<FlowTable>(block->content); }

// gtest builds a new fixture object for each test. SetUp leaves one building with one staircase,
// both with code A, and the tests add units, meters and readings to it.
class LetturistaTest : public ::testing::Test {
protected:
    ReportMain main;
    SheetData data;
    ScriptedDialogs dialogs;
    QString palazzina;
    QString scala;
    QString lettura;

    void SetUp() override {
        // A style file left behind by an earlier run would replace the default page set-up that
        // the tests expect.
        QDir(StylesFolder()).removeRecursively();
        main.idCondominio = data.condominio;
        palazzina = data.addBuilding(QStringLiteral("A"), QStringLiteral("Palazzina A"));
        scala = data.addScala(palazzina, QStringLiteral("A"), QStringLiteral("Scala A"));
    }
    // TearDown also runs after a failed ASSERT, so the process-wide locale goes back to C even
    // when a test stops half way.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // A unit of the staircase with an owner and its meters; their ids.
    QStringList addUnit(const QString& onScala, int progressivo, const QString& owner, int meters = 1) {
        // The order number also serves as the unit's printed number and goes into the serials:
        // unit 2 with two meters gets M2-0 and M2-1. An empty owner leaves the unit without one.
        const QString unit = data.addUnit(onScala, progressivo, QString::number(progressivo));
        if (!owner.isEmpty()) data.addOwner(unit, owner);
        QStringList ids;
        for (int index = 0; index < meters; ++index)
            ids << data.addMeter(unit, QStringLiteral("M%1-%2").arg(progressivo).arg(index), QStringLiteral("Bagno"));
        return ids;
    }
    // The description stays "Lettura di giugno" whatever the date, so readings added here differ
    // by date alone.
    QString reading(const QString& date = QStringLiteral("2024-06-30 00:00:00")) {
        lettura = data.addReading(date, QStringLiteral("Lettura di giugno"));
        return lettura;
    }
    // Rebuilds the key of a tree leaf, which tick() compares as text, so spacing and order count:
    // reading 4 and meter 7 give "[Id Lettura] = 4 AND [Id Misuratore] = 7".
    static QString Leaf(const QString& reading, const QString& meter) {
        return QStringLiteral("[Id Lettura] = %1 AND [Id Misuratore] = %2").arg(reading, meter);
    }

    // The window of the mode, loaded, its tree showing every reading with
    // only the given leaves ticked (every one when none is given).
    std::unique_ptr<ProbeWindow> open(bool ricevute, const QStringList& ticked = {}) {
        // The two flags of the state are kept opposite: true opens the receipts, false the sheet.
        auto window = std::make_unique<ProbeWindow>(frmHydRptLetturistaState{ricevute, !ricevute});
        window->Load();
        window->show();
        Tvw_Load(*window, true, false, true, false);
        // An empty list keeps the ticks that Tvw_Load set. To untick everything a test has to call
        // tick() itself with an empty list.
        if (!ticked.isEmpty()) tick(*window, ticked);
        return window;
    }
    static void tick(ProbeWindow& window, const QStringList& leaves) {
        // Nodes count from 1. The loop visits roots as well as leaves, and a root's key is not
        // among the given leaf keys, so ticked meters end up under roots that were set to
        // unticked.
        for (int index = 1; index <= window.tvwRpt->Count(); ++index) {
            QTreeWidgetItem& node = *window.tvwRpt->NodeAt(index);
            forms::TreeView::SetChecked(node, leaves.contains(forms::TreeView::Key(node)));
        }
    }
    static const printer::Document& doc(ProbeWindow& window) { return window.vspRpt()->document(); }
};

// ----- the run

TEST_F(LetturistaTest, NoTickedLeafIsRefusedAndThePreviousDocumentStays) {
    const QStringList meters = addUnit(scala, 1, QStringLiteral("Rossi"));
    reading();
    for (const bool ricevute : {false, true}) {
        auto window = open(ricevute);
        window->Anteprima();
        // The first run leaves a document to compare with; the refused second run must not change
        // its number of blocks.
        const size_t before = doc(*window).flow().size();
        ASSERT_GT(before, 0u);
        tick(*window, {});
        dialogs.answer(dialogs::Answer::Ok);
        window->Anteprima();
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Selezionare almeno una voce di ultimo livello"));
        EXPECT_EQ(dialogs.shown()[0].icon, dialogs::Icon::Critical);
        EXPECT_EQ(doc(*window).flow().size(), before);
        // Without this the second mode would start with the first one's dialog still on record and
        // find two instead of one.
        dialogs.clear();
    }
}

// A root's own tick does not matter: its ticked meters print; a root whose
// meters are all unticked gives no page, no heading and no empty table.
TEST_F(LetturistaTest, OnlyTickedMetersPrintWhateverTheirRoot) {
    const QStringList meters = addUnit(scala, 1, QStringLiteral("Rossi"), 2);
    const QString gennaio = reading(QStringLiteral("2024-01-31 00:00:00"));
    reading();  // a root whose meters are all unticked
    for (const bool ricevute : {false, true}) {
        auto window = open(ricevute, {Leaf(gennaio, meters[1])});
        window->Anteprima();
        EXPECT_EQ(doc(*window).PageCount(), 1);
        const QStringList rows = Flow{doc(*window)}.bodyRows();
        // The first text is a sheet row, the second a receipt row, which has no unit and owner in
        // front. Each mode prints one of the two forms, so the sum has to be 1 in both.
        EXPECT_EQ(rows.count(QStringLiteral("1|Rossi|Bagno|M1-1|0| | ")) + rows.count(QStringLiteral("Bagno|M1-1|0| | ")), 1)
            << rows.join(u'\n').toStdString();
        // M1-0 is the same unit's other meter, unticked in both readings.
        EXPECT_FALSE(rows.join(u'\n').contains(QStringLiteral("M1-0")));
    }
}

// Two units sharing their order number: each unit's rows are adjacent and
// each unit gets one receipt.
TEST_F(LetturistaTest, AUnitsMetersStayTogetherOnTheSheetAndInOneReceipt) {
    const QString first = data.addUnit(scala, 1, QStringLiteral("1"));
    const QString second = data.addUnit(scala, 1, QStringLiteral("2"));
    data.addOwner(first, QStringLiteral("Primo"));
    data.addOwner(second, QStringLiteral("Secondo"));
    // The meters go in alternately as S0, P0, S1, P1, so rows in insertion order would mix the two
    // units.
    for (int round = 0; round < 2; ++round) {
        data.addMeter(second, QStringLiteral("S%1").arg(round));
        data.addMeter(first, QStringLiteral("P%1").arg(round));
    }
    reading();
    auto sheet = open(false);
    sheet->Anteprima();
    QStringList owners;
    // On the sheet field 1, counted from 0, is the owner.
    for (const QString& row : Flow{doc(*sheet)}.bodyRows()) owners << row.section(u'|', 1, 1);
    EXPECT_EQ(owners, QStringList({"Primo", "Primo", "Secondo", "Secondo"}));

    auto receipts = open(true);
    receipts->Anteprima();
    const Flow flow{doc(*receipts)};
    EXPECT_EQ(flow.count(QStringLiteral("Ricevuta della lettura dell'acqua")), 2);
    QStringList serials;
    // Rows 1 and 2 are the unit's two meters. A receipt row starts with the location, so its field
    // 1 is the serial and not the owner as on the sheet.
    for (const FlowTable* table : flow.headed())
        serials << RowText(table->rows[1]).section(u'|', 1, 1) + u' ' + RowText(table->rows[2]).section(u'|', 1, 1);
    EXPECT_EQ(serials, QStringList({"P0 P1", "S0 S1"}));
}

// The previous value is the one the reading window and the apportionment
// take, in the Italian form whatever the locale.
TEST_F(LetturistaTest, PreviousValuesSkipAnUnreadReadingInItalianForm) {
    const QStringList meters = addUnit(scala, 1, QStringLiteral("Rossi"), 3);
    const QString gennaio = reading(QStringLiteral("2024-01-31 00:00:00"));
    const QString marzo = reading(QStringLiteral("2024-03-31 00:00:00"));
    const QString giugno = reading();
    // meters[0] gets no value, meters[1] gets two, and meters[2] has a null after its January
    // value. For June this gives 0, March's 40718 and January's 12345.
    data.setValue(gennaio, meters[1], dao::Variant(1200));
    data.setValue(marzo, meters[1], dao::Variant(40718));
    data.setValue(gennaio, meters[2], dao::Variant(12345));
    data.setValue(marzo, meters[2], dao::Variant::Null());
    // The C locale does not write a point between thousands, so the expected "40.718" cannot come
    // from the default locale.
    QLocale::setDefault(QLocale::c());
    auto window = open(false, {Leaf(giugno, meters[0]), Leaf(giugno, meters[1]), Leaf(giugno, meters[2])});
    window->Anteprima();
    QStringList previous;
    // Counting from 0, field 4 follows unit, owner, location and serial, and is the previous
    // value.
    for (const QString& row : Flow{doc(*window)}.bodyRows()) previous << row.section(u'|', 4, 4);
    EXPECT_EQ(previous, QStringList({"0", "40.718", "12.345"}));
}

// A register of nine digits prints whole inside its cell on the sheet and on
// the receipt: run with Enter in the tree as a user does.
TEST_F(LetturistaTest, ANineDigitRegisterPrintsWholeInsideItsCell) {
    const QStringList meters = addUnit(scala, 1, QStringLiteral("Rossi"));
    // The nine digits are January's value, so they print as the previous value of the June reading
    // added next.
    data.setValue(reading(QStringLiteral("2024-01-31 00:00:00")), meters[0], dao::Variant(987654321));
    reading();
    for (const bool ricevute : {false, true}) {
        SCOPED_TRACE(ricevute ? "receipts" : "sheet");
        auto window = open(ricevute);
        // Nothing else in this test starts the build, so the key press has to do it.
        QTest::keyClick(window->tvwRpt, Qt::Key_Return);
        QStringList texts;
        for (int page = 0; page < doc(*window).PageCount(); ++page) {
            // The texts come from the laid-out pages and not from the flow, so a number broken
            // into two runs would fail the search below.
            for (const printer::TextRun& run : doc(*window).page(page).texts) texts << run.text;
            EXPECT_EQ(pagetext::overflowing(doc(*window), page), QStringList()) << "page " << page + 1;
        }
        EXPECT_TRUE(texts.contains(QStringLiteral("987.654.321")));
    }
}

// Esc confirmed in the middle of a unit: the open table, or the receipt, is
// closed with the rows printed so far, and nothing follows it.
TEST_F(LetturistaTest, AnInterruptionClosesTheOpenTableOrReceipt) {
    const QStringList meters = addUnit(scala, 1, QStringLiteral("Uno"), 2);
    addUnit(scala, 2, QStringLiteral("Due"));
    reading();
    for (const bool ricevute : {false, true}) {
        auto window = open(ricevute);
        window->onMeter = [&](const RigaMisuratore& riga) {
            // The key is posted, not sent: it waits in the queue until the run next handles
            // events, so the first meter's row is still finished. The queue takes ownership of the
            // event object.
            if (riga.IdMisuratore == meters[0])
                QCoreApplication::postEvent(window->tvwRpt, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        };
        dialogs.answer(dialogs::Answer::Yes);
        window->Anteprima();
        EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Vuoi interrompere l'elaborazione in corso?")});
        const Flow flow{doc(*window)};
        const auto headed = flow.headed();
        ASSERT_EQ(headed.size(), 1u);
        EXPECT_EQ(RowText(headed[0]->rows[1]).contains(QStringLiteral("M1-0")), true);
        // The sheet's table ends with its header and the one printed row, 2 in all. The receipt is
        // still filled up to its header and eight rows, 9 in all, and gets its signatures.
        EXPECT_EQ(headed[0]->rows.size(), ricevute ? 9u : 2u);
        EXPECT_EQ(flow.count(QStringLiteral("il letturista|l'utente")), ricevute ? 1 : 0);
        EXPECT_FALSE(flow.texts().join(u'\n').contains(QStringLiteral("Due")));
        dialogs.clear();
    }
}

// The sheet's page header and footer are set before the build takes the font
// box's font, so the header keeps the preview's font; the receipts have none.
TEST_F(LetturistaTest, OnlyTheSheetHasAPageHeaderInThePreviewsFont) {
    addUnit(scala, 1, QStringLiteral("Rossi"));
    reading();
    main.fonts->addItem(QStringLiteral("Courier New"));
    main.fonts->setCurrentText(QStringLiteral("Courier New"));
    for (const bool ricevute : {false, true}) {
        auto window = open(ricevute);
        window->txtNota->setPlainText(QStringLiteral("Nota del mese"));
        window->Anteprima();
        const printer::Document& d = doc(*window);
        // The build leaves the document in the font box's font, while the sheet's header is still
        // expected in Arial. A header set after the font change would take Courier New.
        EXPECT_EQ(d.FontName(), QStringLiteral("Courier New"));
        if (ricevute) {
            EXPECT_EQ(d.Header(), QString());
            EXPECT_EQ(d.Footer(), QString());
        } else {
            EXPECT_EQ(d.HdrFontName(), QStringLiteral("Arial"));
            EXPECT_TRUE(d.Header().contains(QStringLiteral("Condominio Uno")));
            EXPECT_TRUE(d.Footer().contains(QStringLiteral("Nota del mese")));
        }
    }
}

// ----- the sheet

TEST_F(LetturistaTest, SheetHeadingHeaderAndTickedRows) {
    QStringList meters;
    // One meter for each of ten units, so the ticked meters[1], meters[4] and meters[8] belong to
    // units 2, 5 and 9.
    for (int unit = 1; unit <= 10; ++unit) meters << addUnit(scala, unit, QStringLiteral("Owner %1").arg(unit));
    const QString giugno = reading();
    auto window = open(false, {Leaf(giugno, meters[1]), Leaf(giugno, meters[4]), Leaf(giugno, meters[8])});
    window->FontSizePerc = -40;  // a header row lower than the body rows
    window->Anteprima();
    const Flow flow{doc(*window)};
    EXPECT_EQ(flow.texts(0).mid(0, 4),
              QStringList({"Tabulato per la lettura dell'acqua", "Gestore: ACEA", "Lettura di giugno del 30/06/2024",
                           "Palazzina A Scala A (AA)"}));
    ASSERT_EQ(flow.tables().size(), 1u);
    const FlowTable& table = TableOf(flow.tables()[0]);
    // The header and the three ticked meters; the seven others leave no row.
    ASSERT_EQ(table.rows.size(), 4u);
    EXPECT_TRUE(table.rows[0].header);
    EXPECT_EQ(RowText(table.rows[0]),
              QStringLiteral("Interno|Proprietario|Ubicazione|Matricola|Lettura precedente|Lettura attuale|Consumo"));
    for (const printer::FlowCell& cell : table.rows[0].cells) EXPECT_TRUE(cell.font.bold);
    // The height of 0.8 cm holds for body rows only. The header row follows its reduced font and
    // has to end up more than 1 twip lower.
    EXPECT_LT(table.rows[0].height, 0.8 * kCm - 1);
    // The last two cells, present reading and consumption, are printed as a single space.
    EXPECT_EQ(RowText(table.rows[1]), QStringLiteral("2|Owner 2|Bagno|M2-0|0| | "));
    for (size_t row = 1; row < 4; ++row) {
        EXPECT_NEAR(table.rows[row].height, 0.8 * kCm, 1);
        EXPECT_FALSE(table.rows[row].cells[0].font.bold);
    }
}

// Within a reading the staircases come in building, staircase code order, and
// each one that prints starts its own page with the whole heading.
TEST_F(LetturistaTest, EveryPrintingStaircaseHasItsPageAndHeadingInOrder) {
    const QString b = data.addBuilding(QStringLiteral("B"), QStringLiteral("Palazzina B"));
    const QString a2 = data.addScala(palazzina, QStringLiteral("C"), QStringLiteral("Scala C"));
    const QString b1 = data.addScala(b, QStringLiteral("A"), QStringLiteral("Scala A"));
    // The units go in for B/A, then A/C, then A/A, the reverse of the page order expected below.
    addUnit(b1, 1, QStringLiteral("Rossi"));
    addUnit(a2, 1, QStringLiteral("Verdi"));
    addUnit(scala, 1, QStringLiteral("Bianchi"));
    data.addScala(b, QStringLiteral("B"));  // no meters: no page
    reading();
    auto window = open(false);
    window->Anteprima();
    const Flow flow{doc(*window)};
    ASSERT_EQ(doc(*window).PageCount(), 3);
    // The brackets hold the building code followed by the staircase code, so staircase C of
    // building A gives (AC).
    const QStringList staircases = {"Palazzina A Scala A (AA)", "Palazzina A Scala C (AC)", "Palazzina B Scala A (BA)"};
    for (int page = 0; page < 3; ++page)
        EXPECT_EQ(flow.texts(page).mid(0, 4),
                  QStringList({"Tabulato per la lettura dell'acqua", "Gestore: ACEA", "Lettura di giugno del 30/06/2024",
                               staircases[page]}));
}

TEST_F(LetturistaTest, SupplierAndReadingLinesOfAGeneralMeter) {
    // The cases run from all parts filled, through the supplier alone, to none. A {} entry leaves
    // its field without a value; without a description the reading line starts with the plain word
    // "Lettura".
    const struct {
        dao::Variant fornitore, numeroUtente, matricola, ambiente, lettura;
        const char* gestore;
        const char* riga;
    } cases[] = {
        {QStringLiteral("X"), QStringLiteral("N"), QStringLiteral("M"), QStringLiteral("L"), QStringLiteral("Giugno"),
         "Gestore: X, Numero utente: N, Misuratore: M, Ubicato in L", "Giugno del 30/06/2024"},
        {QStringLiteral("X"), {}, {}, {}, QStringLiteral("Giugno"), "Gestore: X", "Giugno del 30/06/2024"},
        {{}, {}, {}, {}, {}, "Gestore:", "Lettura del 30/06/2024"},
    };
    for (const auto& c : cases) {
        // Each round adds its own general meter, staircase Z and reading. The leaf names both
        // reading and meter, so the staircases of earlier rounds, which share the code Z, stay out
        // of the document.
        const QString meter = data.addGeneralMeter(c.fornitore, c.numeroUtente, c.matricola, c.ambiente);
        const QString served = data.addScala(palazzina, QStringLiteral("Z"), {}, meter);
        const QStringList meters = addUnit(served, 1, QStringLiteral("Rossi"));
        const QString id = data.addReading(QStringLiteral("2024-06-30 00:00:00"), c.lettura, meter);
        auto window = open(false, {Leaf(id, meters[0])});
        window->Anteprima();
        // mid(1, 3) skips the title. The staircase has no description, which leaves two spaces
        // before the brackets.
        EXPECT_EQ(Flow{doc(*window)}.texts(0).mid(1, 3),
                  QStringList({QString::fromUtf8(c.gestore), QString::fromUtf8(c.riga), QStringLiteral("Palazzina A  (AZ)")}));
    }
}

TEST_F(LetturistaTest, FontSizesFollowThePercentage) {
    addUnit(scala, 1, QStringLiteral("Rossi"));
    reading();
    auto window = open(false);
    window->FontSizePerc = 20;
    window->Anteprima();
    const Flow flow{doc(*window)};
    // An increase of 20 percent multiplies the sizes by 1.2: the title goes from 14 to 16.8
    // points, the body rows from 9 to 10.8.
    EXPECT_FLOAT_EQ(std::get<FlowParagraph>(flow.paragraphs()[0]->content).font.size, 16.8f);
    EXPECT_FLOAT_EQ(TableOf(flow.tables()[0]).rows[1].cells[0].font.size, 10.8f);
}

// A table longer than the page goes on after its header row, without the heading.
TEST_F(LetturistaTest, AnOverflowingTableRepeatsItsHeaderRowOnly) {
    // Forty rows of 0.8 cm take 32 cm, more than one page of 29.7 cm can hold but less than two.
    for (int unit = 1; unit <= 40; ++unit) addUnit(scala, unit, QStringLiteral("Owner %1").arg(unit));
    reading();
    auto window = open(false);
    window->Anteprima();
    const Flow flow{doc(*window)};
    ASSERT_EQ(doc(*window).PageCount(), 2);
    const QStringList second = flow.texts(1);
    ASSERT_FALSE(second.isEmpty());
    EXPECT_EQ(second[0], QStringLiteral("Interno|Proprietario|Ubicazione|Matricola|Lettura precedente|Lettura attuale|Consumo"));
    EXPECT_FALSE(second.contains(QStringLiteral("Tabulato per la lettura dell'acqua")));
    // The count covers both parts of the table, so a row lost or printed twice at the break would
    // change it.
    EXPECT_EQ(flow.bodyRows().size(), 40);
}

TEST_F(LetturistaTest, DefaultPageSetUpByMode) {
    // The margins are in centimetres. Only the top and bottom margins and the page border differ
    // between the modes; the values checked against constants below are common to both.
    const struct {
        bool ricevute;
        double top, bottom;
        int pageBorder;
    } cases[] = {{false, 1.5, 1, 3}, {true, 0.5, 0, 0}};
    for (const auto& c : cases) {
        // No style file yet: the window opens with its default set-up.
        auto window = open(c.ricevute);
        const printer::Document& d = doc(*window);
        EXPECT_EQ(d.PaperSize(), 9);
        EXPECT_EQ(d.Orientation(), 0);
        EXPECT_EQ(d.FontName(), QStringLiteral("Arial"));
        EXPECT_FLOAT_EQ(d.FontSize(), 8);
        EXPECT_NEAR(d.MarginLeft(), kCm, 1);
        EXPECT_NEAR(d.MarginRight(), kCm, 1);
        EXPECT_NEAR(d.MarginTop(), c.top * kCm, 1);
        EXPECT_NEAR(d.MarginBottom(), c.bottom * kCm, 1);
        EXPECT_EQ(d.PageBorder(), c.pageBorder);
        EXPECT_EQ(d.TableBorder(), 7);
        EXPECT_EQ(d.PenStyle(), 0);
    }
}

// ----- the receipts

TEST_F(LetturistaTest, ReceiptsTwoToAPageWithTheDottedLine) {
    const QStringList meters = {addUnit(scala, 1, QStringLiteral("Uno"))[0], addUnit(scala, 2, QStringLiteral("Due"))[0],
                                addUnit(scala, 3, QStringLiteral("Tre"))[0]};
    reading();
    auto window = open(true);
    window->Anteprima();
    const printer::Document& d = doc(*window);
    const Flow flow{d};
    ASSERT_EQ(d.PageCount(), 2);
    const auto rules = flow.rules();
    // The second page has its line too, although only one receipt stands on it.
    ASSERT_EQ(rules.size(), 2u);
    const double half = d.PageHeight() / 2;
    // Half of 29.7 cm is 14.85 cm, which at about 566.93 twips to the centimetre makes 8419.
    EXPECT_NEAR(half, 8419, 1);
    for (int page = 0; page < 2; ++page) {
        const FlowRule& rule = std::get<FlowRule>(rules[size_t(page)]->content);
        EXPECT_EQ(rules[size_t(page)]->page, page);
        EXPECT_EQ(rule.pen.style, 2);
        EXPECT_NEAR(rule.line.y1(), half, 1);
        EXPECT_NEAR(rule.line.x1(), 2.5 * kCm, 1);
        EXPECT_NEAR(rule.line.x2(), 18.5 * kCm, 1);
    }
    // The dotted pen is for the line alone; left in place it would also draw whatever comes after.
    EXPECT_EQ(d.PenStyle(), 0);
    // The lower receipt starts at the line plus the top margin.
    const auto tables = flow.tables();
    // The flow is in printing order, so the first table on page 0 that starts below the line is
    // the top of the second receipt.
    const auto lower = std::find_if(tables.begin(), tables.end(), [&](const FlowBlock* block) {
        return block->page == 0 && block->top > half;
    });
    ASSERT_NE(lower, tables.end());
    EXPECT_NEAR((*lower)->top, half + d.MarginTop(), 1);
    EXPECT_EQ(flow.count(QStringLiteral("Ricevuta della lettura dell'acqua")), 3);
    EXPECT_EQ(flow.texts(1).count(QStringLiteral("Ricevuta della lettura dell'acqua")), 1);
}

TEST_F(LetturistaTest, AReceiptHasEightRowsFilledWithItsTickedMeters) {
    const QStringList meters = addUnit(scala, 1, QStringLiteral("Rossi"), 2);
    // The arguments are evaluated before the call, so the reading is in the database by the time
    // open() loads the tree.
    auto window = open(true, {Leaf(reading(), meters[1])});
    window->Anteprima();
    const auto headed = Flow{doc(*window)}.headed();
    ASSERT_EQ(headed.size(), 1u);
    const FlowTable& table = *headed[0];
    // The header and eight rows: one for the ticked meter and seven blank ones that fill the
    // receipt up.
    ASSERT_EQ(table.rows.size(), 9u);
    EXPECT_EQ(RowText(table.rows[0]), QStringLiteral("Ubicazione|Matricola|Lettura preced.|Lettura attuale|Nota"));
    EXPECT_EQ(RowText(table.rows[1]), QStringLiteral("Bagno|M1-1|0| | "));
    for (size_t row = 1; row < 9; ++row) EXPECT_NEAR(table.rows[row].height, 0.8 * kCm, 1);
    // Filler cells may hold spaces, so the bars are removed and the rest is trimmed before the
    // comparison with an empty string.
    for (size_t row = 2; row < 9; ++row) EXPECT_EQ(RowText(table.rows[row]).remove(u'|').trimmed(), QString());
}

// A receipt that ends below the middle of its page has no line across it,
// and the next one starts a new page; so does a second staircase.
TEST_F(LetturistaTest, ATallReceiptAndANewStaircaseStartNewPages) {
    // Twelve rows of 0.8 cm make 9.6 cm, which together with the rest of the receipt goes past the
    // middle of the page at 14.85 cm.
    addUnit(scala, 1, QStringLiteral("Lungo"), 12);
    addUnit(scala, 2, QStringLiteral("Corto"));
    const QString other = data.addScala(palazzina, QStringLiteral("B"), QStringLiteral("Scala B"));
    addUnit(other, 1, QStringLiteral("Altro"));
    reading();
    auto window = open(true);
    window->Anteprima();
    const printer::Document& d = doc(*window);
    const Flow flow{d};
    ASSERT_EQ(d.PageCount(), 3);
    for (int page = 0; page < 3; ++page)
        EXPECT_EQ(flow.texts(page).count(QStringLiteral("Ricevuta della lettura dell'acqua")), 1) << page;
    std::vector<int> rulePages;
    for (const FlowBlock* rule : flow.rules()) rulePages.push_back(rule->page);
    // Page 0 holds the tall receipt and has no line. Corto's receipt leaves the lower half of page
    // 1 free, yet the other staircase still starts on page 2.
    EXPECT_EQ(rulePages, (std::vector<int>{1, 2}));
}

TEST_F(LetturistaTest, AReceiptsCellsPrintTheirDataAsTyped) {
    // The bar and the semicolon separate cells and rows in the document's table strings. In an
    // address, an owner's name or a note they have to print as ordinary characters.
    data.db.db().Execute(QStringLiteral("UPDATE [Ana_Condominio] SET [Indirizzo] = 'Via Roma 1 | scala interna'"));
    const QString unit = data.addUnit(scala, 3, QStringLiteral("3"));
    data.addOwner(unit, QStringLiteral("Rossi; Bianchi"));
    data.addMeter(unit);
    reading();
    for (const QString& note : {QString(), QStringLiteral("Nota; con | segni")}) {
        auto window = open(true);
        window->txtNota->setPlainText(note);
        window->Anteprima();
        const Flow flow{doc(*window)};
        const QStringList rows = flow.bodyRows();
        ASSERT_FALSE(rows.isEmpty());
        const FlowTable& address = TableOf(flow.tables()[0]);
        ASSERT_EQ(address.rows.size(), 1u);
        // Still two cells, so the bar in the address has not split the first one.
        ASSERT_EQ(address.rows[0].cells.size(), 2u);
        EXPECT_TRUE(address.rows[0].cells[0].text.contains(QStringLiteral("Via Roma 1 | scala interna")));
        EXPECT_TRUE(address.rows[0].cells[1].text.startsWith(QStringLiteral("Mario Rossi")));
        EXPECT_TRUE(rows.contains(QStringLiteral("Palazzina A Scala A (AA)\r\nInterno: 3 - Rossi; Bianchi")))
            << rows.join(u'\n').toStdString();
        // tables() builds a new vector on each call, so the iterators compared below must all come
        // from this one.
        const auto tables = flow.tables();
        const auto signatures = std::find_if(tables.begin(), tables.end(), [](const FlowBlock* block) {
            return RowText(TableOf(block).rows[0]) == QStringLiteral("il letturista|l'utente");
        });
        ASSERT_NE(signatures, tables.end());
        for (const printer::FlowCell& cell : TableOf(*signatures).rows[0].cells) EXPECT_TRUE(cell.font.italic);
        // For the empty note this asks that no body row is an empty string; the blank meter rows
        // do not count as such, because RowText keeps their bars.
        EXPECT_EQ(rows.contains(note), !note.isEmpty());
        // The signatures are the last table when there is no note; otherwise the note's table
        // follows them.
        EXPECT_EQ(signatures + 1 == tables.end(), note.isEmpty()) << "a note row only for a note";
    }
}

// A failure left with Termina closes its staircase's table; the next
// staircase's table holds only its own rows.
TEST_F(LetturistaTest, TerminaOnAStaircasesErrorLeavesTheNextTableItsOwnRows) {
    const QStringList first = addUnit(scala, 1, QStringLiteral("Uno"), 2);
    const QString other = data.addScala(palazzina, QStringLiteral("B"), QStringLiteral("Scala B"));
    addUnit(other, 1, QStringLiteral("Due"));
    reading();
    auto window = open(false);
    // The failure comes at the first staircase's second meter, when M1-0 already has its row in
    // the open table.
    window->onMeter = [&](const RigaMisuratore& riga) {
        if (riga.IdMisuratore == first[1]) throw dao::DaoError(3021, QStringLiteral("Nessun record corrente."));
    };
    // Abort is the answer for Termina. It gives up the failing staircase only, and the run goes on
    // with the next one.
    dialogs.answer(dialogs::Answer::Abort);
    window->Anteprima();
    ASSERT_EQ(dialogs.messages().size(), 1);
    // The hook throws inside Anteprima_Misuratore, but the message names the procedure that reads
    // the staircase's meters.
    EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("Anteprima_LeggiMisuratori")));
    const Flow flow{doc(*window)};
    ASSERT_EQ(flow.tables().size(), 2u);
    EXPECT_EQ(flow.tables()[0]->page, 0);
    EXPECT_EQ(flow.tables()[1]->page, 1);
    // Each table has its header and one row, M1-0 in the first and Due in the second. Had the
    // first table stayed open, its row would have turned up in the second.
    EXPECT_EQ(TableOf(flow.tables()[0]).rows.size(), 2u);
    EXPECT_EQ(TableOf(flow.tables()[1]).rows.size(), 2u);
    EXPECT_EQ(RowText(TableOf(flow.tables()[1]).rows[1]).section(u'|', 1, 1), QStringLiteral("Due"));
}

}  // namespace
