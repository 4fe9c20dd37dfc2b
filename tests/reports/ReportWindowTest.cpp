/*
 * Drives the apportionment window as a user would: opening it, dragging the splitter, building the
 * preview, interrupting it and closing it. A probe replaces the printing of each reading with a
 * title and a hook, so that a key, a close or an exception can arrive at a known point of a build.
 * Events raised in the hook are posted, and take effect when the build next yields to the event
 * loop. Answers to message boxes are queued before the action that opens them, and the boxes shown
 * are checked afterwards.
 */
#include "ReportFixture.h"

#include "data/DefaultDatabase.h"
#include "data/ValueQueries.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/Database.h"
#include "platform/forms/TreeView.h"
#include "platform/printer/Preview.h"
#include "reports/ReportStyles.h"
#include "reports/SelectionTree.h"
#include "reports/frmHydRptRipartizione.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace reports;

namespace {

// The apportionment window's frame with a hook into its run: each reading
// prints its title, then something is done (a key, a close, a failure), as a
// user would do while the build yields.
class ProbeWindow : public frmHydRptRipartizione {
public:
    using frmHydRptRipartizione::frmHydRptRipartizione;
    std::function<void(int reading)> afterReading;
    int readings = 0;

protected:
    // The title gives the document something to print, so a page count above zero shows that a
    // build ran. The hook receives the zero-based index of the reading, and the counter rises only
    // after it returns: a hook that throws leaves its reading uncounted.
    void Ripartizione_Lettura(const QTreeWidgetItem& reading) override {
        vspRpt()->document().Paragraph(reading.text(0));
        if (afterReading) afterReading(readings);
        ++readings;
    }
};

void PostKey(QWidget* target, int key) {
    // Posted rather than sent: the key waits in the queue until the build processes events,
    // instead of being handled inside the hook. The queue takes ownership of the event and deletes
    // it.
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
}

class ReportWindowTest : public ::testing::Test {
protected:
    ReportMain main;
    ReportData data;
    ScriptedDialogs dialogs;

    void SetUp() override {
        QDir(StylesFolder()).removeRecursively();
        main.idCondominio = data.condominio;
        // Two readings are the least that can tell a build that stopped early (one printed) from
        // one that went on (two).
        data.addReading(QStringLiteral("2024-01-31 00:00:00"), QStringLiteral("Gennaio"));
        data.addReading(QStringLiteral("2024-06-30 00:00:00"), QStringLiteral("Giugno"));
    }
    // A loaded window of the mode, its tree reloaded with "(tutti)" so that it shows every reading.
    std::unique_ptr<ProbeWindow> open(bool tabulato = true) {
        // One of the two mode flags is set and the other cleared, so the parameter alone picks the
        // printout or the invoices.
        auto window = std::make_unique<ProbeWindow>(frmHydRptRipartizioneState{tabulato, !tabulato});
        window->Load();
        window->show();
        Tvw_Load(*window, true, false, true, false);
        return window;
    }
    static int pages(ProbeWindow& window) { return window.vspRpt()->document().PageCount(); }
};

TEST_F(ReportWindowTest, CaptionsTitlesTypeOptionsAndSplitterStops) {
    const struct {
        frmHydRptRipartizioneState state;
        const char* caption;
    } modes[] = {{{true, false}, "Ripartizione"}, {{false, true}, "Bollette di ripartizione"}, {{}, "Stampa della ripartizione"}};
    for (const auto& mode : modes) {
        frmHydRptRipartizione window(mode.state);
        window.Load();
        EXPECT_EQ(window.Caption(), QString::fromUtf8(mode.caption));
    }
    auto window = open();
    QStringList titles;
    for (QLabel* label : window->lblTitoloFrame) titles << label->text();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Tipo di ripartizione"), QStringLiteral("Selezione"),
                                   QStringLiteral("Nota di piè di pagina")}));
    // The position of an option is not its type id: the second option carries id 2 and the third
    // id 1. Code that needs the type must read the Tag property, not the index.
    const QStringList typeIds{QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("1")};
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(window->optionTipoRipartizione[index]->property("Tag").toString(), typeIds[index]);
        EXPECT_EQ(window->optionTipoRipartizione[index]->text(),
                  data::GetValueField(QStringLiteral("Hyd_Tipo ripartizione"), QStringLiteral("Tipo ripartizione"),
                                      QStringLiteral("[Id Tipo ripartizione] = ") + typeIds[index], QString()));
        EXPECT_FALSE(window->optionTipoRipartizione[index]->text().isEmpty());
    }
    EXPECT_EQ(window->optionTipoOperazione[0]->text(), QStringLiteral("Calcolo e stampa "));
    EXPECT_EQ(window->optionTipoOperazione[1]->text(), QStringLiteral("Solo stampa "));
    // Each option whole, unless the column already takes a third of the window.
    for (QRadioButton* option : window->optionTipoRipartizione)
        EXPECT_TRUE(option->width() >= option->sizeHint().width() || window->SplitterLeft() >= window->width() * 15 / 3)
            << "caption cut: " << option->text().toStdString();

    // Splitter positions are in twips, 15 to a pixel, while widget sizes are in pixels. A drop
    // beyond either end is held 200 twips from that edge: in a window 1000 pixels wide the right
    // stop is 1000 * 15 - 200 = 14800.
    window->Splitter_Drop(0);
    EXPECT_EQ(window->SplitterLeft(), 200);
    window->Splitter_Drop(1000000);
    EXPECT_EQ(window->SplitterLeft(), window->width() * 15 - 200);
    QTest::mousePress(window->picSplitter, Qt::LeftButton, {}, {2, 2});
    const QPoint onTree = window->tvwRpt->geometry().topLeft() + QPoint(40, 40);
    // A mouse release is given in the coordinates of the widget that receives it, here the
    // splitter bar, so the point over the tree is mapped from the window first. Landing 40 pixels
    // into the tree gives 600 twips, and the preview starts 8 pixels further right, leaving room
    // for the bar.
    QTest::mouseRelease(window->picSplitter, Qt::LeftButton, {}, window->picSplitter->mapFrom(window.get(), onTree));
    EXPECT_EQ(window->SplitterLeft(), 40 * 15) << "dropped on the tree";
    EXPECT_EQ(window->vspRpt()->x(), 40 + 8);
}

// In the main window the frame takes 0.9 of the client area: sizing the window inside it left a bare title bar.
TEST_F(ReportWindowTest, InItsFrameTheWindowTakesNineTenthsOfTheClientArea) {
    QMdiArea area;
    area.resize(1300, 900);
    area.show();
    // The frame takes ownership of the window, hence the bare new. The window is put in its frame
    // before Load, so that Load can size the frame.
    auto* window = new ProbeWindow(frmHydRptRipartizioneState{true, false});
    QMdiSubWindow* frame = area.addSubWindow(window);
    window->Load();
    frame->show();
    // The size comes from the client area that the main window reports, not from the 1300 by 900
    // area here: 1200 * 0.9 = 1080 and 800 * 0.9 = 720.
    EXPECT_EQ(frame->size(), QSize(1080, 720));
}

TEST_F(ReportWindowTest, EnterBuildsExceptInTheNoteAndEscIdleDoesNothing) {
    auto window = open();
    window->txtNota->setFocus();
    // In the note Return is text: it adds a line break and must not reach the window's build key.
    QTest::keyClick(window->txtNota, Qt::Key_Return);
    EXPECT_EQ(window->txtNota->toPlainText(), QStringLiteral("\n"));
    EXPECT_EQ(pages(*window), 0);

    // With no build running there is nothing to interrupt, so Esc must not even ask.
    QTest::keyClick(window->tvwRpt, Qt::Key_Escape);
    EXPECT_TRUE(dialogs.shown().empty());

    QTest::keyClick(window->tvwRpt, Qt::Key_Return);
    EXPECT_EQ(window->readings, 2);
    EXPECT_GT(pages(*window), 0);
    EXPECT_TRUE(window->vspRpt()->isVisible());
}

TEST_F(ReportWindowTest, EscDuringABuildAskedNoGoesOnYesStopsBeforeTheNextReading) {
    for (const dialogs::Answer answer : {dialogs::Answer::No, dialogs::Answer::Yes}) {
        auto window = open();
        window->afterReading = [&](int reading) {
            // Only the first reading posts the key, so one question is expected. It is asked after
            // that reading has printed and before the second begins, which is why Yes leaves a
            // count of 1 and No a count of 2.
            if (reading == 0) PostKey(window->tvwRpt, Qt::Key_Escape);
        };
        dialogs.answer(answer);
        window->Anteprima();
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Vuoi interrompere l'elaborazione in corso?"));
        EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Interrompi"));
        EXPECT_EQ(dialogs.shown()[0].buttons, dialogs::Buttons::YesNo);
        EXPECT_EQ(dialogs.shown()[0].icon, dialogs::Icon::Exclamation);
        EXPECT_EQ(window->readings, answer == dialogs::Answer::Yes ? 1 : 2);
        EXPECT_GT(pages(*window), 0) << "the pages built so far are shown";
        EXPECT_TRUE(window->vspRpt()->isVisible());
        // Both flags must be down after either answer, or the next build would be refused or
        // stopped at once.
        EXPECT_FALSE(window->flagElaborazione || window->flagInterrompi);
        // Empties the record of boxes, so that the second round again expects exactly one.
        dialogs.clear();
    }
}

TEST_F(ReportWindowTest, ASecondBuildAskedMidBuildIsRefusedSilently) {
    auto window = open();
    window->afterReading = [&](int reading) {
        // If the second request were accepted, or kept for later within the call, the count would
        // go past 2.
        if (reading == 0) PostKey(window->tvwRpt, Qt::Key_Return);
    };
    window->Anteprima();
    EXPECT_EQ(window->readings, 2) << "one build of the two readings";
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(ReportWindowTest, ClosingMidBuildAsksAndClosesOnceTheBuildEnded) {
    auto window = open();
    // Follows the window without owning it, and turns null when the window deletes itself.
    QPointer<ProbeWindow> alive(window.get());
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->afterReading = [&](int reading) {
        if (reading == 0) QCoreApplication::postEvent(window.get(), new QCloseEvent);
    };
    dialogs.answer(dialogs::Answer::Yes);
    window->Anteprima();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Vuoi interrompere l'elaborazione in corso?")});
    EXPECT_EQ(window->readings, 1);
    EXPECT_TRUE(window->isVisible()) << "not closed while building";
    // The window is about to delete itself on closing, so the smart pointer has to let go before
    // the event loop runs, or it would be deleted twice. The wait then lets the postponed close
    // and the deletion happen.
    window.release();
    QTest::qWait(50);
    EXPECT_TRUE(alive.isNull()) << "closed once the build ended";
}

TEST_F(ReportWindowTest, TerminaLeavesThePreviewHiddenAndTheFlagsCleared) {
    auto window = open();
    // The error is raised in the middle of the first reading, when the build flag is up and the
    // title is already printed. The build has to catch it, name itself in the box and clean up.
    window->afterReading = [](int) { throw dao::DaoError(3021, QStringLiteral("Nessun record corrente.")); };
    dialogs.answer(dialogs::Answer::Abort);
    window->Anteprima();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("'Anteprima'")));
    EXPECT_FALSE(window->vspRpt()->isVisible());
    EXPECT_FALSE(window->flagElaborazione || window->flagInterrompi);
}

TEST_F(ReportWindowTest, NoLeafTickedIsRefusedWithTheMessage) {
    auto window = open();
    // Tree nodes are numbered from 1 to Count, inclusive.
    for (int index = 1; index <= window->tvwRpt->Count(); ++index)
        forms::TreeView::SetChecked(*window->tvwRpt->NodeAt(index), false);
    dialogs.answer(dialogs::Answer::Ok);
    window->Anteprima();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Selezionare almeno una voce di ultimo livello")});
    EXPECT_EQ(window->readings, 0);
}

TEST_F(ReportWindowTest, FirstCloseWritesTheModesStyleFiles) {
    // SetUp emptied the folder, so both files can only come from these closes, one for each mode's
    // caption.
    for (const bool tabulato : {true, false}) {
        auto window = open(tabulato);
        window->close();
    }
    EXPECT_TRUE(QFile::exists(StyleFile(QStringLiteral("Ripartizione"))));
    EXPECT_TRUE(QFile::exists(StyleFile(QStringLiteral("Bollette di ripartizione"))));
}

}  // namespace
