/*
 * Drives the summary window as a user would, from opening it to the pages of its preview. Each
 * test opens a window on the seeded data, changes ticks or criterion, starts the preview and then
 * looks at the dialogs shown and the text on the pages. Rows that a test adds or alters are
 * written before the window is opened, so that its tree and its preview work from the same data.
 * An answer is queued before a preview that is expected to raise a box, and the recorded boxes are
 * cleared before the next round.
 */
#include "RiepilogoWindow.h"

#include "data/ui/WindowRegistry.h"
#include "platform/dao/Connection.h"
#include "support/PageText.h"
#include "reports/ModeFlags.h"
#include "reports/sheets/Install.h"
#include "reports/SelectionTree.h"

#include <QComboBox>
#include <QTest>

using namespace reports;
using namespace reports::sheets;

namespace {

// Texts come page after page in one list, so tests can search or count without knowing where the
// page breaks fall. A document without pages gives an empty list.
QStringList AllTexts(printer::Document& doc) {
    QStringList texts;
    for (int page = 0; page < doc.PageCount(); ++page) texts << pagetext::texts(doc, page);
    return texts;
}

TEST_F(RiepilogoWindowTest, ModesCaptionsAndTrees) {
    const struct {
        bool perAnno;
        const char* caption;
        const char* tree;
    } modes[] = {{true, "Riepilogo delle ripartizioni per anno", "25"},
                 {false, "Riepilogo delle ripartizioni a selezione", "30"}};
    // The window is opened anew for each mode, since caption, tree and starting criterion are all
    // settled by the time it is open.
    for (const auto& mode : modes) {
        auto window = open(mode.perAnno);
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(mode.caption));
        EXPECT_EQ(window->IdTreeView, QLatin1String(mode.tree));
        EXPECT_EQ(window->MaxLetture, 12);
        // Per year the last criterion is chosen, by selection "(tutti)"; every node is ticked.
        EXPECT_EQ(window->cmbCriteri->currentIndex(), mode.perAnno ? window->cmbCriteri->count() - 1 : 0);
        EXPECT_EQ(Tvw_GetCheckedCount(*window->tvwRpt, false), window->tvwRpt->Count()) << mode.tree;
    }
}

// Only the first root is ticked, and a root has leaves below it. The tick therefore does not count
// as a choice, although the tree is not without ticks.
TEST_F(RiepilogoWindowTest, NoTickedLeafIsRefusedInEitherMode) {
    for (const bool perAnno : {true, false}) {
        auto window = open(perAnno);
        tickOnly(*window->tvwRpt, {forms::TreeView::Key(*window->tvwRpt->topLevelItem(0))});
        dialogs.answer(dialogs::Answer::Ok);
        window->Anteprima();
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Selezionare almeno una voce di ultimo livello"));
        EXPECT_EQ(dialogs.shown()[0].icon, dialogs::Icon::Critical);
        EXPECT_EQ(doc(*window).PageCount(), 0);
        // Without this the box of the first mode would still be on record and the count of one
        // would fail in the second.
        dialogs.clear();
    }
}

// Opened on "(tutti)", the selection ticks every reading: 13 are refused,
// 12 run, and a refusal leaves the previous preview as it was.
TEST_F(RiepilogoWindowTest, SelectionTakesAtMostTwelveReadings) {
    // Nine readings are added, each with an amount, dated from 2003-01-10 to 2003-09-10; the month
    // is padded to two digits. With r1, r2, r3 and r4 that makes the 13 expected below. Reading r0
    // has no amounts and is not among them.
    for (int month = 1; month <= 9; ++month)
        data.amount(data.reading(data.m1, QStringLiteral("2003-%1-10").arg(month, 2, 10, QLatin1Char('0'))),
                    data.units[0], 1);
    auto window = open(false);
    // Passing true counts ticked leaves alone; the meters above them are ticked too but are not
    // readings.
    ASSERT_EQ(Tvw_GetCheckedCount(*window->tvwRpt, true), 13);
    // The whole list of messages is compared, so a second box would fail as well. The icon is read
    // only when the message matched, because the list of boxes may otherwise be empty.
    const auto refused = [&] {
        dialogs.answer(dialogs::Answer::Ok);
        window->Anteprima();
        const bool shown = dialogs.messages() == QStringList{QStringLiteral("Non selezionare più di 12 letture")};
        EXPECT_TRUE(shown) << dialogs.messages().join(QLatin1Char('\n')).toStdString();
        if (shown) {
            EXPECT_EQ(dialogs.shown()[0].icon, dialogs::Icon::Critical);
        }
        dialogs.clear();
    };
    refused();
    EXPECT_EQ(doc(*window).PageCount(), 0);

    // r4 is the only reading of the second meter. Without it exactly 12 are left, all of the first
    // meter, so the limit itself is accepted and only one meter is printed.
    QTreeWidgetItem* r4 = window->tvwRpt->Node(data.letturaKey(QStringLiteral("r4")));
    forms::TreeView::SetChecked(*r4, false);
    window->Anteprima();
    EXPECT_TRUE(dialogs.shown().empty());
    const QStringList built = AllTexts(doc(*window));
    ASSERT_FALSE(built.isEmpty());
    EXPECT_EQ(built.count(QStringLiteral("Totali")), 2) << "two staircases of the one meter, 12 columns each";
    EXPECT_TRUE(built.contains(QStringLiteral("10 set 2003")));

    // Ticking r4 again brings the count back to 13. The texts must equal those built before, so
    // the refusal has to come before the document is touched.
    forms::TreeView::SetChecked(*r4, true);
    refused();
    EXPECT_EQ(AllTexts(doc(*window)), built);
}

// Under any criterion the tree holds a leaf for every staircase or reading
// the summary's queries return (a missing one would be an error box), and no
// root is left without leaves (it would count as a ticked leaf).
TEST_F(RiepilogoWindowTest, UnderEveryCriterionTheTreeCoversWhatTheSummaryReads) {
    // A meter with amounts but no staircase served, and one without amounts.
    const QString m3 = data.db.addGeneralMeter(data.condominio);
    // This amount belongs to a unit of staircase AA, which the first meter serves; the new meter
    // itself is linked to no staircase.
    data.amount(data.reading(m3, QStringLiteral("2001-04-01")), data.units[0], 1);
    data.reading(data.db.addGeneralMeter(data.condominio), QStringLiteral("2001-04-01"));
    for (const bool perAnno : {true, false}) {
        auto window = open(perAnno);
        const int criteria = window->cmbCriteri->count();
        ASSERT_GT(criteria, 2);
        for (int index = 0; index < criteria; ++index) {
            SCOPED_TRACE(window->cmbCriteri->itemText(index).toStdString());
            window->cmbCriteri->setCurrentIndex(index);
            // Qt does not emit activated when the index is set from code, so the signal is sent by
            // hand to make the window react as it does to a user's choice.
            emit window->cmbCriteri->activated(index);
            tickOnly(*window->tvwRpt, {});
            for (int root = 0; root < window->tvwRpt->topLevelItemCount(); ++root) {
                QTreeWidgetItem& node = *window->tvwRpt->topLevelItem(root);
                EXPECT_GT(node.childCount(), 0) << forms::TreeView::Key(node).toStdString();
                // Under the first criterion only the first root is ticked; under the others all
                // roots are.
                if (index > 0 || root == 0) {
                    forms::TreeView::SetChecked(node, true);
                    // Passes the root's tick down to its nodes, because the preview counts ticked
                    // leaves and a ticked root alone would be refused.
                    Tvw_CheckChildren(*window->tvwRpt, &node);
                }
            }
            window->Anteprima();
            // No box means two things here: at least one leaf was ticked, and no staircase or
            // reading that the summary read lacked its node.
            EXPECT_TRUE(dialogs.shown().empty()) << dialogs.messages().join(QLatin1Char('\n')).toStdString();
            dialogs.clear();
        }
    }
}

// Large amounts print whole, each inside its cell: run with Enter in the
// tree as a user does.
TEST_F(RiepilogoWindowTest, LargeAmountsPrintWholeInsideTheirCells) {
    // The two amounts replaced are those of unit 1 in r2 and r1. Their sum, 987654.32 + 876543.21
    // = 1864197.53, is the unit's row total, so the widest figures meet in one row.
    data.db.db().connection().exec(QStringLiteral("UPDATE Hyd_Ripartizione SET Importo = 987654.32 WHERE Importo = 1234.5"));
    data.db.db().connection().exec(QStringLiteral("UPDATE Hyd_Ripartizione SET Importo = 876543.21 WHERE Importo = 10.5"));
    auto window = open(false);
    tickOnly(*window->tvwRpt, {data.letturaKey(QStringLiteral("r1")), data.letturaKey(QStringLiteral("r2"))});
    // The preview is started by the key alone; Anteprima is not called, so the tree's handling of
    // Enter is tested too.
    QTest::keyClick(window->tvwRpt, Qt::Key_Return);
    ASSERT_TRUE(dialogs.shown().empty()) << dialogs.messages().join(QLatin1Char('\n')).toStdString();
    const QStringList texts = AllTexts(doc(*window));
    for (const char* figure : {"987.654,32", "876.543,21", "1.864.197,53"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(figure))) << figure;
    for (int page = 0; page < doc(*window).PageCount(); ++page)
        EXPECT_EQ(pagetext::overflowing(doc(*window), page), QStringList()) << "page " << page + 1;
}

// The shell's openers set one mode flag by name on each instance.
TEST_F(RiepilogoWindowTest, EachInstanceOpensInTheModeItsOpenerNames) {
    data::WindowRegistry registry;
    // SetWindows hands back the registry it replaces, which is kept so that the last line can
    // reinstate it. The new one is a local object and must not stay current after the test.
    data::WindowRegistry* previous = data::SetWindows(&registry);
    reports::sheets::Install();
    // The mode flags are kept per instance outside the windows, so both are reset first; a flag
    // set earlier could otherwise decide the caption.
    reports::ModeState<frmHydRptRiepilogoState>(data::Instance::Default) = {};
    reports::ModeState<frmHydRptRiepilogoState>(data::Instance::Second) = {};
    EXPECT_TRUE(registry.Open(QStringLiteral("frmHydRptRiepilogo"), data::OpenKind::OpenOrFocus,
                              {{QStringLiteral("RaggruppaPerAnno"), true}}));
    // The flag is written in lower case on purpose: it must still be recognised, as the second
    // caption shows. Only the second instance receives it, and the first must stay in yearly mode.
    EXPECT_TRUE(registry.Open(QStringLiteral("frmHydRptRiepilogo"), data::OpenKind::SecondInstance,
                              {{QStringLiteral("raggruppaaselezione"), true}}));
    const QString captions[] = {QStringLiteral("Riepilogo delle ripartizioni per anno"),
                                QStringLiteral("Riepilogo delle ripartizioni a selezione")};
    int index = 0;
    for (const data::Instance which : {data::Instance::Default, data::Instance::Second}) {
        // The smart pointer deletes each window at the end of its turn, while the local registry
        // still exists.
        std::unique_ptr<QWidget> window(registry.Loaded(QStringLiteral("frmHydRptRiepilogo"), which));
        ASSERT_TRUE(window);
        EXPECT_EQ(window->windowTitle(), captions[index++]);
    }
    data::SetWindows(previous);
}

}  // namespace
