/*
 * Checks how a tree window is built from its definition rows: which nodes the criteria combo lets
 * through, what happens to failing queries and bad rows, which images the nodes get, and how
 * windows share the loader's slots. Each test adds rows to "Nodi", ties them to a tree number with
 * row(), and calls open(), which loads the tree at once. Choosing a combo entry or calling
 * Ricostruisci loads it again behind a modal progress window, so a handler for that window must be
 * set up beforehand. Rows without a criterion pass whatever is chosen.
 */
#include "TreeFixture.h"

#include "data/ui/TreeForm.h"
#include "platform/dao/Connection.h"
#include "tools/frmTreeViewLoad.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using dialogs::Answer;
using forms::TreeView;

namespace {

// A root with four children of different criteria, and two sources of criteria entries.
class CriteriaTest : public TreeTest {
protected:
    // Rosso and rame both begin with r, so a filter that took "r*" for a pattern would let them
    // through. Grigio has no criterion at all. A null parent key makes a node a root.
    CriteriaTest() {
        node(1, "K1", {}, "Radice");
        node(2, "K2a", "K1", "Rosso", "Rosso");
        node(2, "K2b", "K1", "Blu", "Blu");
        node(2, "K2c", "K1", "Grigio");
        node(2, "K2d", "K1", "Rame", "rame");
        // Criteria entries; as nodes they are roots shown only under "(tutti)".
        node(3, "C1", {}, "r*", "x");
        node(3, "C2", {}, "Blu", "x");
        node(4, "D1", {}, "Solo questo", "x");
    }
};

// An entry is data, never a pattern: "r*" keeps the rows of that criterion
// (letter case aside) and those without one, not every criterion beginning with r.
TEST_F(CriteriaTest, AnEntryFiltersByItsOwnTextAndKeepsTheRowsWithoutCriterion) {
    // The criterion differs from the entry "r*" only in letter case, so this is the one row that
    // matches it.
    node(2, "K2e", "K1", "Stella", "R*");
    row(910, 1, 1, level(1));
    row(910, 2, 1, level(2));
    // The last argument marks the row as a source of combo entries: the texts of its nodes follow
    // "(tutti)". The same rows are also loaded as nodes, which explains the two extra roots.
    row(910, 3, 1, level(3), {}, false, true);
    tools::frmTreeView* window = open("910");
    ASSERT_TRUE(window);
    EXPECT_EQ(entries(*window->cmbCriteri), QStringList({"(tutti)", "r*", "Blu"}));
    EXPECT_EQ(window->cmbCriteri->currentText(), "(tutti)");
    EXPECT_EQ(shown(*window->TreeView()),
              QStringList({"Radice", "  Rosso", "  Blu", "  Grigio", "  Rame", "  Stella", "r*", "Blu"}));
    // The message is set during loading and must be gone once the tree stands.
    EXPECT_TRUE(sized.history.contains("caricamento dati in corso ..."));
    EXPECT_EQ(sized.status, "");

    choose(*window, "r*");
    EXPECT_EQ(shown(*window->TreeView()), QStringList({"Radice", "  Grigio", "  Stella"}));
    choose(*window, "Blu");
    EXPECT_EQ(shown(*window->TreeView()), QStringList({"Radice", "  Blu", "  Grigio"}));
    choose(*window, "(tutti)");
    EXPECT_EQ(window->TreeView()->Count(), 8);
    EXPECT_TRUE(dialogs.shown().empty());
}

// With no combo there is no "(tutti)" to choose, so the rows that carry a criterion have nothing
// to match and stay out.
TEST_F(CriteriaTest, WithoutAComboRowOnlyTheRowsWithoutCriterionShow) {
    row(911, 1, 1, level(1));
    row(911, 2, 1, level(2));
    tools::frmTreeView* window = open("911");
    EXPECT_EQ(window->cmbCriteri->count(), 0);
    EXPECT_EQ(shown(*window->TreeView()), QStringList({"Radice", "  Grigio"}));
}

// The second row replaces the entries of the first instead of adding to them, and "(tutti)"
// appears only once.
TEST_F(CriteriaTest, TheLaterOfTwoComboRowsFillsTheCombo) {
    row(912, 1, 1, level(1));
    row(912, 3, 1, level(3), {}, false, true);
    row(912, 3, 2, level(4), {}, false, true);
    EXPECT_EQ(entries(*open("912")->cmbCriteri), QStringList({"(tutti)", "Solo questo"}));
}

// The query has no Criterio column, which does no harm while everything is shown. Choosing Blu
// needs the column, so that definition row fails as a whole and Radice is lost; the criteria rows
// have the criterion "x" and are filtered out as well, which leaves the tree empty.
TEST_F(CriteriaTest, AllRowsNeedNoCriterionColumnButAFilterDoes) {
    db->connection().exec("CREATE TABLE [Radici] ([Chiave] TEXT, [Relativo] TEXT, [Testo] TEXT)");
    db->connection().exec("INSERT INTO [Radici] VALUES ('K1', NULL, 'Radice')");
    row(913, 1, 1, "SELECT [Chiave], [Relativo], [Testo] FROM [Radici];");
    row(913, 3, 1, level(3), {}, false, true);
    tools::frmTreeView* window = open("913");
    EXPECT_EQ(shown(*window->TreeView()), QStringList({"Radice", "r*", "Blu"}));
    dialogs.answer(Answer::Abort);
    choose(*window, "Blu");
    EXPECT_EQ(errorContexts(), QStringList({"LoadNode"}));
    EXPECT_TRUE(shown(*window->TreeView()).isEmpty());
}

// Bad result rows: "Termina" drops the rest of that definition row, "Ignora"
// only the failing node; either way the next definition row loads.
struct BadRowsCase {
    const char* name;
    Answer answer;
    QStringList all;       // under "(tutti)"
    QStringList filtered;  // under "r*", where the parent of "Q" is filtered out
    int boxes;
};

// GoogleTest uses this to print the parameter; without it a failure would show the raw bytes of
// the struct.
void PrintTo(const BadRowsCase& c, std::ostream* out) { *out << c.name; }

class BadRowsTest : public CriteriaTest, public ::testing::WithParamInterface<BadRowsCase> {};

// Three kinds of bad row are mixed with good ones: a key used twice, a null key or text, and a
// parent that is not in the tree. The last occurs only under "r*", where P has the criterion Blu
// and Q is left without its parent. T comes from the last of these definition rows and must appear
// in each case.
TEST_P(BadRowsTest, AreReportedOnceEachAndTheNextRowLoads) {
    node(5, "P", "K1", "P", "Blu");
    node(5, "Q", "P", "Q");
    node(5, "S", "K1", "S");
    node(7, "X1", "K1", "Uno");
    node(7, "X1", "K1", "Doppio");
    node(7, "X2", "K1", "Perso");
    node(8, {}, "K1", "Senza chiave");
    node(8, "Z1", "K1", {});
    node(8, "Z2", "K1", "Ultimo");
    node(6, "T", "K1", "T");
    row(914, 1, 1, level(1));
    row(914, 2, 1, level(5));
    row(914, 2, 2, level(7));
    row(914, 2, 3, level(8));
    row(914, 2, 4, level(6));
    row(914, 3, 1, level(3), {}, false, true);
    // One answer for each expected box, covering the first load and the reload together.
    for (int box = 0; box < GetParam().boxes; ++box) dialogs.answer(GetParam().answer);
    tools::frmTreeView* window = open("914");
    EXPECT_EQ(shown(*window->TreeView()), GetParam().all);
    choose(*window, "r*");
    EXPECT_EQ(shown(*window->TreeView()), GetParam().filtered);
    // A bad row is reported from LoadNodes, whereas a query that cannot run is reported from
    // LoadNode.
    EXPECT_EQ(errorContexts(), QStringList(GetParam().boxes, "LoadNodes"));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, BadRowsTest,
    ::testing::Values(
        BadRowsCase{"Termina", Answer::Abort,
                    {"Radice", "  P", "    Q", "  S", "  Uno", "  T", "r*", "Blu"},
                    {"Radice", "  Uno", "  T"},
                    5},
        BadRowsCase{"Ignora", Answer::Ignore,
                    {"Radice", "  P", "    Q", "  S", "  Uno", "  Perso", "  Ultimo", "  T", "r*", "Blu"},
                    {"Radice", "  S", "  Uno", "  Perso", "  Ultimo", "  T"},
                    7}),
    [](const auto& info) { return std::string(info.param.name); });

// The staircase exists so that a delete that did run would be seen in the count. The refusal is
// reported like a failing query, and the next definition row still loads although the box was
// answered with "Termina".
TEST_F(CriteriaTest, AStoredTextThatIsNotASelectRunsNothing) {
    const QString staircase = program.addScala(
        program.addPalazzina(program.addCondominio(program.addAdministrator(1, "Amm"), "C1"), "A"), "A");
    row(916, 1, 1, "DELETE * FROM [Ana_Scala];");
    row(916, 2, 1, level(1));
    dialogs.answer(Answer::Abort);
    tools::frmTreeView* window = open("916");
    EXPECT_EQ(errorContexts(), QStringList({"LoadNode"}));
    EXPECT_EQ(program.count("Ana_Scala"), 1);
    EXPECT_EQ(shown(*window->TreeView()), QStringList({"Radice"}));
}

// In the first tree Foglia is the first node and has no children, so nothing is expanded, not even
// Ramo, which has a child but stands second.
TEST_F(TreeTest, TheFirstNodeIsExpandedOnlyWhenItHasChildren) {
    node(1, "A", {}, "Foglia");
    node(1, "B", {}, "Ramo");
    node(2, "B1", "B", "Figlio");
    row(917, 1, 1, level(1));
    row(917, 2, 1, level(2));
    tools::frmTreeView* leafFirst = open("917");
    for (int index = 1; index <= leafFirst->TreeView()->Count(); ++index)
        EXPECT_FALSE(TreeView::Expanded(*leafFirst->TreeView()->NodeAt(index))) << index;

    // Moving A to level 0 takes it out of the level 1 query, so Ramo now comes first and Foglia is
    // added last as node 3. NodeAt counts from 1.
    program.db().Execute("UPDATE [Nodi] SET [Livello] = 0 WHERE [Chiave] = 'A'");
    row(918, 1, 1, level(1));
    row(918, 2, 1, level(2));
    row(918, 3, 1, level(0));
    tools::frmTreeView* branchFirst = open("918");
    EXPECT_TRUE(TreeView::Expanded(*branchFirst->TreeView()->NodeAt(1)));
    EXPECT_FALSE(TreeView::Expanded(*branchFirst->TreeView()->NodeAt(3)));
}

// The three nodes cover the combinations that matter: a linked node not marked as last, a linked
// one marked as last and one marked as last without a link. The link becomes the node's tag and
// decides whether it has images for the expanded and selected states.
TEST_F(TreeTest, ALinkedLeafShowsItsExpandedImageOnlyWhenMarkedExpanded) {
    node(1, "K1", {}, "Radice");
    node(2, "K2", "K1", "Collegata");
    node(3, "K3", "K1", "Semplice");
    row(919, 1, 1, level(1), "frmAnaCondominio");
    row(919, 2, 1, level(2), "frmAnaScala", true);
    row(919, 2, 2, level(3), {}, true);
    forms::TreeView& tree = *open("919")->TreeView();
    QTreeWidgetItem& root = *tree.Node("K1");
    QTreeWidgetItem& linked = *tree.Node("K2");
    QTreeWidgetItem& plain = *tree.Node("K3");
    EXPECT_EQ(TreeView::Tag(linked), "frmAnaScala");
    EXPECT_EQ(TreeView::Tag(plain), "");
    const auto images = [](const QTreeWidgetItem& node) {
        const TreeView::Images set = TreeView::ImagesOf(node);
        return QStringList({set.Image, set.ExpandedImage, set.SelectedImage});
    };
    EXPECT_EQ(images(root), QStringList({"Chiuso con maschera", "Aperto con maschera", "Selezionata con maschera"}));
    EXPECT_EQ(images(linked), QStringList({"Dati", "Dati con maschera", "Selezionata con maschera"}));
    EXPECT_EQ(images(plain), QStringList({"Dati", "", ""}));
    // Icons cannot be compared directly; copies of one icon share the cache key, so equal keys
    // mean the node shows that very image.
    const auto shows = [&](const QTreeWidgetItem& node, const char* image) {
        return node.data(0, Qt::DecorationRole).value<QIcon>().cacheKey() == tree.Image(image).cacheKey();
    };

    EXPECT_TRUE(shows(linked, "Dati"));
    // Expanding the branch leaves a node without children unexpanded. ExpandNode marks it expanded
    // even so, and only then does the image change.
    data::ExpandBranch(&linked);
    EXPECT_FALSE(TreeView::Expanded(linked));
    data::ExpandNode(&linked);
    EXPECT_TRUE(shows(linked, "Dati con maschera"));
    // This node has no expanded image, so it keeps its normal one.
    data::ExpandNode(&plain);
    EXPECT_TRUE(shows(plain, "Dati"));
    // The node is still marked expanded, so the selected image takes precedence over the expanded
    // one.
    tree.SetSelectedItem(&linked);
    EXPECT_TRUE(shows(linked, "Selezionata con maschera"));
}

// Closing sets the slot to null but keeps it in the list, so the other window's position does not
// shift. The third window fills index 0 instead of being added at the end.
TEST_F(TreeTest, AClosedWindowsSlotIsTakenByTheNextOne) {
    tools::frmTreeView* first = open("900");
    tools::frmTreeView* second = open("900");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(tools::Tvw().Tvw_Forms, QList<QPointer<tools::frmTreeView>>({first, second}));
    first->close();
    EXPECT_EQ(tools::Tvw().Tvw_Forms[0], nullptr);
    tools::frmTreeView* third = open("900");
    EXPECT_EQ(tools::Tvw().Tvw_Forms, QList<QPointer<tools::frmTreeView>>({third, second}));
}

// The flag is set by hand to stand for a load in progress. The window is refused before it takes a
// slot, and the fixture's destructor clears the flag for the next test.
TEST_F(TreeTest, NoWindowOpensWhileATreeIsLoading) {
    tools::Tvw().flagTvwLoading = true;
    dialogs.answer(Answer::Ok);
    EXPECT_EQ(open("900"), nullptr);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, "Un'altra vista ad albero sta in fase di caricamento. Attendere la fine "
                                       "dell'operazione e riprovare.");
    EXPECT_EQ(dialogs.shown()[0].buttons, dialogs::Buttons::Ok);
    EXPECT_EQ(dialogs.shown()[0].title, "Hydrova");
    EXPECT_TRUE(tools::Tvw().Tvw_Forms.isEmpty());
}

// Being a child form is not enough: the active window must also stand in one of the loader's
// slots. After close() the main window still points at the same live object, but its slot is
// empty, so it no longer counts.
TEST_F(TreeTest, OnlyARegisteredTreeWindowIsAnActiveTree) {
    data::ChildForm other;
    sized.active = &other;
    EXPECT_FALSE(tools::FormShow_IsActive());
    tools::frmTreeView* window = open("900");
    EXPECT_TRUE(tools::FormShow_IsActive());
    sized.active = &other;
    EXPECT_FALSE(tools::FormShow_IsActive());
    sized.active = nullptr;
    EXPECT_FALSE(tools::FormShow_IsActive());
    sized.active = window;
    window->close();
    EXPECT_FALSE(tools::FormShow_IsActive());
    EXPECT_TRUE(dialogs.shown().empty());
}

// The client area is 1000 by 600, so the window gets three tenths of the width, 300, and the full
// height.
TEST_F(TreeTest, TheWindowTakesTheLeftThirdOfTheClientArea) {
    caption(920, "Albero di prova");
    tools::frmTreeView* window = open("920");
    EXPECT_EQ(window->pos(), QPoint(0, 0));
    EXPECT_EQ(window->size(), QSize(300, 600));
    EXPECT_EQ(window->Caption(), "Albero di prova");
    EXPECT_EQ(window->Tag, "920");
}

TEST_F(TreeTest, ATreeWithoutRowsIsEmptyAndQuiet) {
    tools::frmTreeView* window = open("900");
    EXPECT_EQ(window->TreeView()->topLevelItemCount(), 0);
    EXPECT_EQ(window->cmbCriteri->count(), 0);
    EXPECT_EQ(window->Caption(), "Vista ad albero dei dati");
    EXPECT_TRUE(dialogs.shown().empty());
}

// A tree without a row gets the default caption, but a row whose caption is Null gives an empty
// text and not the default.
TEST_F(TreeTest, TheCaptionComesFromTheTreeRow) {
    caption(921, {});
    caption(922, "Albero");
    EXPECT_EQ(tools::frmTreeView::LeggiDescrizione(900), "Vista ad albero dei dati");
    EXPECT_EQ(tools::frmTreeView::LeggiDescrizione(921), "");
    EXPECT_EQ(tools::frmTreeView::LeggiDescrizione(922), "Albero");
}

// Interrupting does not leave the tree empty: Radice is still loaded, and only the caption records
// the interruption. The flag has to be cleared by then, or the next reload would count as
// interrupted too.
TEST_F(CriteriaTest, AnInterruptedReloadMarksTheCaptionUntilTheNextReload) {
    row(910, 1, 1, level(1));
    tools::frmTreeView* window = open("910");
    QString label;
    const auto pressed = OnModal([&](QWidget& modal) {
        auto& load = dynamic_cast<tools::frmTreeViewLoad&>(modal);
        load.cmdInterrompi->click();
        // The label is read when the window finishes, since its text changes after the button is
        // pressed.
        QObject::connect(&load, &QDialog::finished, [&] { label = load.lblProcess->text(); });
    });
    window->Ricostruisci();
    EXPECT_EQ(label, "Caricamento dati interrotto...\n\nVista ad albero dei dati");
    EXPECT_EQ(window->Caption(), "(Interotto) - Vista ad albero dei dati");
    EXPECT_EQ(shown(*window->TreeView()), QStringList({"Radice"}));
    EXPECT_FALSE(tools::Tvw().flagTvwInterrotto);

    // This handler only listens and presses nothing, so the reload runs to its end. Its label
    // still carries the marked caption, because the caption is put right only by that reload.
    const auto watched = OnModal([&](QWidget& modal) {
        auto& load = dynamic_cast<tools::frmTreeViewLoad&>(modal);
        QObject::connect(&load, &QDialog::finished, [&] { label = load.lblProcess->text(); });
    });
    window->Ricostruisci();
    EXPECT_EQ(label, "Caricamento dati in corso...\n\n(Interotto) - Vista ad albero dei dati");
    EXPECT_EQ(window->Caption(), "Vista ad albero dei dati");
}

// Esc in the reload window, pressed before the load step, does what
// "Interrompi" does: the load still runs, so the tree shows what the combo chose.
TEST_F(CriteriaTest, EscInTheReloadWindowLeavesTreeAndComboAgreeing) {
    row(910, 1, 1, level(1));
    row(910, 2, 1, level(2));
    row(910, 3, 1, level(3), {}, false, true);
    tools::frmTreeView* window = open("910");
    // Prepared before choose(), which starts the reload and returns only when it is over.
    const auto escaped = OnModal([](QWidget& modal) { QTest::keyClick(&modal, Qt::Key_Escape); });
    choose(*window, "Blu");
    EXPECT_EQ(window->cmbCriteri->currentText(), "Blu");
    EXPECT_EQ(shown(*window->TreeView()), QStringList({"Radice", "  Blu", "  Grigio"}));
    EXPECT_EQ(window->Caption(), "(Interotto) - Vista ad albero dei dati");
}

// The new node is added after both windows have loaded. The first window still counts 7, the root,
// four children and two criteria rows; a reload would have made it 8.
TEST_F(CriteriaTest, AChoiceReloadsOnlyItsOwnWindow) {
    row(910, 1, 1, level(1));
    row(910, 2, 1, level(2));
    row(910, 3, 1, level(3), {}, false, true);
    tools::frmTreeView* first = open("910");
    tools::frmTreeView* second = open("910");
    node(2, "K2e", "K1", "Nuovo");
    choose(*second, "Blu");
    EXPECT_EQ(shown(*second->TreeView()), QStringList({"Radice", "  Blu", "  Grigio", "  Nuovo"}));
    EXPECT_EQ(first->TreeView()->Count(), 7);
    EXPECT_EQ(first->cmbCriteri->currentText(), "(tutti)");
}

}  // namespace
