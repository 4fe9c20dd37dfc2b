#include "RiepilogoWindow.h"

#include "reports/SelectionTree.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QProgressBar>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace reports;
using namespace reports::sheets;

namespace {

constexpr double kTwipsPerCm = 1440 / 2.54;

// The document's flow as lines: a paragraph's text, or a table row's cells
// joined by "|", a bold cell marked with "*".
QStringList Flow(const printer::Document& doc, int page = -1) {
    QStringList lines;
    for (const printer::FlowBlock& block : doc.flow()) {
        if (page >= 0 && block.page != page) continue;
        if (const auto* paragraph = std::get_if<printer::FlowParagraph>(&block.content)) lines << paragraph->text;
        if (const auto* table = std::get_if<printer::FlowTable>(&block.content))
            for (const printer::FlowRow& row : table->rows) {
                QStringList cells;
                for (const printer::FlowCell& cell : row.cells)
                    cells << (cell.font.bold ? QStringLiteral("*") : QString()) + cell.text;
                lines << cells.join(QLatin1Char('|'));
            }
    }
    return lines;
}

// The widths in centimetres of the columns of the table rows whose first cell is that text.
QList<double> Widths(const printer::Document& doc, const QString& first) {
    for (const printer::FlowBlock& block : doc.flow())
        if (const auto* table = std::get_if<printer::FlowTable>(&block.content))
            for (const printer::FlowRow& row : table->rows)
                if (!row.cells.empty() && row.cells[0].text == first) {
                    QList<double> widths;
                    for (const printer::Column& column : *row.columns)
                        widths << std::round(column.width / kTwipsPerCm * 10) / 10;
                    return widths;
                }
    return {};
}

// The pages on which a title paragraph starts.
QList<int> TitlePages(const printer::Document& doc) {
    QList<int> pages;
    for (const printer::FlowBlock& block : doc.flow())
        if (const auto* paragraph = std::get_if<printer::FlowParagraph>(&block.content))
            if (paragraph->text.startsWith(QStringLiteral("Riepilogo"))) pages << block.page;
    return pages;
}

// Borders of the body parts of the tables (those with more than one row).
QList<int> BodyBorders(const printer::Document& doc) {
    QList<int> borders;
    for (const printer::FlowBlock& block : doc.flow())
        if (const auto* table = std::get_if<printer::FlowTable>(&block.content))
            if (table->rows.size() > 1) borders << table->border;
    return borders;
}

TEST(RiepilogoFormatoTest, HeaderCellsFollowTheNumberOfReadings) {
    const struct {
        int n;
        const char* scala;
        const char* spanning;
    } cases[] = {{1, "^+10.2 cm", "^+4.2 cm"},
                 {2, "^+12.3 cm", "^+6.3 cm"},
                 {9, "^+27 cm", "^+21 cm"},
                 {12, "^+33.3 cm", "^+27.3 cm"}};
    for (const auto& c : cases) {
        const auto formato = frmHydRptRiepilogo::Riepilogo_FormatoColonne(std::vector<RiepLettura>(size_t(c.n)));
        EXPECT_EQ(formato.Scala, QLatin1String(c.scala)) << c.n;
        EXPECT_EQ(formato.Spanning, QLatin1String(c.spanning)) << c.n;
    }
    const QRegularExpression oneDecimal(QStringLiteral("^\\^\\+\\d+(\\.\\d)? cm$"));
    for (int n = 1; n <= MaxLetture; ++n) {
        const auto formato = frmHydRptRiepilogo::Riepilogo_FormatoColonne(std::vector<RiepLettura>(size_t(n)));
        EXPECT_TRUE(oneDecimal.match(formato.Scala).hasMatch()) << formato.Scala.toStdString();
        EXPECT_TRUE(oneDecimal.match(formato.Spanning).hasMatch()) << formato.Spanning.toStdString();
    }
}

class RiepilogoStampaTest : public RiepilogoWindowTest {
protected:
    // The yearly window with only these staircases of 2001's first meter ticked, built.
    std::unique_ptr<frmHydRptRiepilogo> yearly(const QStringList& scale) {
        auto window = open(true);
        window->cmbCriteri->setCurrentIndex(0);
        emit window->cmbCriteri->activated(0);
        QStringList keys;
        for (const QString& scala : scale) keys << data.scalaKey(2001, data.m1, scala);
        tickOnly(*window->tvwRpt, keys);
        window->Anteprima();
        EXPECT_TRUE(dialogs.shown().empty());
        return window;
    }
    // The yearly window on "(tutti)": every year, meter and staircase.
    std::unique_ptr<frmHydRptRiepilogo> everything() {
        auto window = open(true);
        window->cmbCriteri->setCurrentIndex(0);
        emit window->cmbCriteri->activated(0);
        return window;
    }
};

TEST_F(RiepilogoStampaTest, AYearlyStaircaseInTheItalianFormWhateverTheLocale) {
    const QLocale before;
    QLocale::setDefault(QLocale::c());
    auto window = yearly({QStringLiteral("AA")});
    QLocale::setDefault(before);
    EXPECT_EQ(
        Flow(doc(*window)).join(QLatin1Char('\n')).toStdString(),
        QStringList({QStringLiteral("Riepilogo annuale delle ripartizioni dei consumi dell'acqua"),
                     QStringLiteral("Gestore: Acqua Spa, Numero utente: U1, Misuratore: MAT1, Ubicato in Cantina"),
                     QStringLiteral("Anno: 2001"), QStringLiteral("*Palazzina A Scala A (AA)"),
                     QStringLiteral("*Unità immobiliari|*R i p a r t i z i o n i"),
                     QStringLiteral("*Interno|*Proprietario|*15 gen 2001|*15 lug 2001|*Totali"),
                     QStringLiteral("1|Rossi Mario|10,50|1.234,50|*1.245,00"), QStringLiteral("2||20,00|1,00|*21,00"),
                     QStringLiteral("3||0,00|2,00|*2,00"),
                     QStringLiteral("*|*TOTALI PARZIALI|*30,50|*1.237,50|*1.268,00"),
                     QStringLiteral("*|*TOTALI GENERALI|*35,50|*1.240,50|*1.276,00")})
            .join(QLatin1Char('\n'))
            .toStdString())
        << "the general totals cover the unticked staircase A/B too";
    EXPECT_EQ(Widths(doc(*window), QStringLiteral("Palazzina A Scala A (AA)")), QList<double>{12.3});
    EXPECT_EQ(Widths(doc(*window), QStringLiteral("Unità immobiliari")), (QList<double>{6, 6.3}));
    EXPECT_EQ(Widths(doc(*window), QStringLiteral("1")), (QList<double>{2.3, 3.7, 2.1, 2.1, 2.1}));
}

TEST_F(RiepilogoStampaTest, TheSelectionHasItsOwnTitleAndNoYear) {
    auto window = open(false);
    tickOnly(*window->tvwRpt, {data.letturaKey(QStringLiteral("r4"))});
    window->Anteprima();
    const QStringList flow = Flow(doc(*window));
    ASSERT_GE(flow.size(), 3);
    EXPECT_EQ(flow.mid(0, 3),
              (QStringList{QStringLiteral("Riepilogo delle ripartizioni dei consumi dell'acqua"),
                           QStringLiteral("Gestore: Idro Srl"), QStringLiteral("*Palazzina B Scala A (BA)")}));
}

TEST_F(RiepilogoStampaTest, EveryStaircaseAfterTheFirstStartsAPageAlsoForAnotherMeterOrYear) {
    auto window = everything();
    window->Anteprima();
    // 2001: the first meter's A/A and A/B, the second meter's B/A; 2002: A/A.
    EXPECT_EQ(TitlePages(doc(*window)), (QList<int>{0, 1, 2, 3}));
    EXPECT_EQ(doc(*window).PageCount(), 4);
}

TEST_F(RiepilogoStampaTest, ALongStaircaseRepeatsItsCaptionRowsOnEveryPageItRunsOnto) {
    main.tableBorder = 4;
    const QString ad = data.addStaircase(data.palazzinaA, QStringLiteral("D"), data.m1, 60);
    data.scale[QStringLiteral("AD")] = ad;
    for (qsizetype unit = data.units.size() - 60; unit < data.units.size(); ++unit)
        data.amount(data.letture[QStringLiteral("r1")], data.units[unit], 1);
    auto window = yearly({QStringLiteral("AA"), QStringLiteral("AD")});
    const printer::Document& document = doc(*window);
    ASSERT_EQ(TitlePages(document), (QList<int>{0, 1}));
    ASSERT_GE(document.PageCount(), 3) << "A/D runs over at least two pages";
    const QStringList caption{QStringLiteral("*Palazzina A Scala D (AD)"),
                              QStringLiteral("*Unità immobiliari|*R i p a r t i z i o n i"),
                              QStringLiteral("*Interno|*Proprietario|*15 gen 2001|*15 lug 2001|*Totali")};
    EXPECT_EQ(Flow(document, 1).first(), QStringLiteral("Riepilogo annuale delle ripartizioni dei consumi dell'acqua"))
        << "the page A/D starts on begins with its title, not with A/A's header again";
    EXPECT_EQ(Flow(document, 1).mid(3, 3), caption);
    for (int page = 2; page < document.PageCount(); ++page) {
        SCOPED_TRACE(page);
        const QStringList flow = Flow(document, page);
        EXPECT_EQ(flow.mid(0, 3), caption);
        EXPECT_FALSE(flow.mid(3).join(QLatin1Char('\n')).contains(QStringLiteral("Interno"))) << "once a page";
    }
    for (const int border : BodyBorders(document)) EXPECT_EQ(border, 4);
}

// Twelve readings are never narrowed: 33.3 cm from the left margin on A4
// portrait, whole on A3 landscape, and every column in RTF and HTML.
TEST_F(RiepilogoStampaTest, TwelveReadingsKeepEveryColumn) {
    QStringList keys;
    QStringList captions;
    for (int month = 1; month <= 12; ++month) {
        const QDate day(2003, month, 10);
        const QString reading = data.reading(data.m1, day.toString(Qt::ISODate));
        data.amount(reading, data.units[0], 1);
        keys << QStringLiteral("[Hyd_Lettura].[Id Lettura] = ") + reading;
        captions << QLocale(QLocale::Italian).toString(day, QStringLiteral("dd MMM yyyy"));
    }
    auto window = open(false);
    tickOnly(*window->tvwRpt, keys);
    printer::Document& document = doc(*window);
    const QString caption = QStringLiteral("Palazzina A Scala A (AA)");
    const auto captionTable = [&]() -> const printer::FlowBlock* {
        for (const printer::FlowBlock& block : document.flow())
            if (const auto* table = std::get_if<printer::FlowTable>(&block.content))
                if (table->rows.front().cells.front().text == caption) return &block;
        return nullptr;
    };
    for (const bool a3 : {false, true}) {
        SCOPED_TRACE(a3 ? "A3 landscape" : "A4 portrait");
        document.setPaperSize(a3 ? 8 : 9);
        document.setOrientation(a3 ? 1 : 0);
        window->Anteprima();
        EXPECT_EQ(Widths(document, caption), QList<double>{33.3});
        const printer::FlowBlock* block = captionTable();
        ASSERT_TRUE(block);
        const double left = std::get<printer::FlowTable>(block->content).left;
        const double right = left + 33.3 * kTwipsPerCm;
        if (a3)
            EXPECT_LE(right, document.PageWidth() - document.MarginRight() + 1);
        else
            EXPECT_NEAR(left, document.MarginLeft(), 1);
        EXPECT_EQ(Flow(document).mid(4, 1),
                  QStringList{QStringLiteral("*Interno|*Proprietario|*") + captions.join(QStringLiteral("|*")) +
                              QStringLiteral("|*Totali")});
    }
    QTemporaryDir out;
    for (const char* extension : {"rtf", "htm"}) {
        const QString path = out.filePath(QStringLiteral("riepilogo.") + QLatin1String(extension));
        document.Export(path, QLatin1String(extension) == QLatin1String("rtf") ? 4 : 1);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        for (const QString& date : captions) EXPECT_TRUE(text.contains(date)) << extension << " " << date.toStdString();
    }
}

TEST_F(RiepilogoStampaTest, AnotherTableBorderAndARebuildChangeTheBody) {
    for (const std::int16_t border : {std::int16_t(4), std::int16_t(8)}) {
        main.tableBorder = border;
        auto window = yearly({QStringLiteral("AA")});
        ASSERT_FALSE(BodyBorders(doc(*window)).isEmpty());
        for (const int body : BodyBorders(doc(*window))) EXPECT_EQ(body, border);
    }
}

// The window's own reaction to a new page of its preview, reached as the
// preview reaches it.
struct NuovaPaginaDi : frmHydRptRiepilogo {
    static void Esegui(frmHydRptRiepilogo& window) { (window.*&NuovaPaginaDi::NuovaPagina)(); }
};

// Esc pressed while a staircase prints, once the first one is on its page:
// the run stops before the next staircase.
TEST_F(RiepilogoStampaTest, EscConfirmedEndsTheDocumentWithTheStaircasesPrintedSoFar) {
    auto window = everything();
    bool posted = false;
    doc(*window).setNewPageHandler([&, w = window.get()] {
        NuovaPaginaDi::Esegui(*w);
        if (posted || TitlePages(doc(*w)).isEmpty()) return;
        posted = true;
        QCoreApplication::postEvent(w->tvwRpt, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    });
    dialogs.answer(dialogs::Answer::Yes);
    window->Anteprima();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Vuoi interrompere l'elaborazione in corso?")});
    const QList<int> titoli = TitlePages(doc(*window));
    EXPECT_TRUE(!titoli.isEmpty() && titoli.size() < 4) << "the stop left " << titoli.size() << " of 4 staircases";
    EXPECT_EQ(titoli, QList<int>({0, 1, 2, 3}).mid(0, titoli.size()));
    EXPECT_TRUE(Flow(doc(*window)).contains(QStringLiteral("*|*TOTALI GENERALI|*35,50|*1.240,50|*1.276,00")))
        << "the staircases printed before the stop are whole";
    EXPECT_FALSE(window->flagElaborazione || window->flagInterrompi);
}

}  // namespace
