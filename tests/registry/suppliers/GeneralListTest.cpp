/*
 * Tests the window that picks suppliers from the general archive and links them to the current
 * condominium. Ticked rows go from the general list to the list of new ones, and nothing is
 * written until Ok, which inserts the links in one go and sets DataChanged for the caller. The
 * window reads the suppliers when it is built, so tests change the data first, except where a
 * change made meanwhile is the point. The last test runs the whole path from the supplier window's
 * own button.
 */
#include "SupplierFixture.h"

#include "platform/dao/Recordset.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/ListView.h"
#include "registry/suppliers/frmAnaFornitore.h"
#include "registry/suppliers/frmAnaFornitoreGenerale.h"
#include "support/UserDriver.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using forms::ListView;
using registry::suppliers::frmAnaFornitoreGenerale;

// Alfa is this condominium's, Beta the other's, Gamma and Delta nobody's.
class GeneralListTest : public SupplierTest {
protected:
    // The four ids are filled in the order in which the members are declared. Alfa and Beta are
    // each linked to one condominium; Gamma and Delta are stored without a link.
    GeneralListTest()
        : alfa(addSupplier(1, QStringLiteral("Alfa"), {condominio})),
          beta(addSupplier(2, QStringLiteral("Beta"), {altro})),
          gamma(addSupplier(3, QStringLiteral("Gamma"))),
          delta(addSupplier(4, QStringLiteral("Delta"))) {}

    // List rows count from 1, unlike the columns, which count from 0.
    static QStringList texts(const ListView& list) {
        QStringList shown;
        for (int i = 1; i <= list.Count(); ++i) shown << list.Text(i);
        return shown;
    }
    // Returns the first column of the selected rows, the supplier's name. Selected is not the same
    // as ticked: the check boxes are read with Checked.
    static QStringList selected(const ListView& list) {
        QStringList shown;
        for (const QModelIndex& row : list.selectionModel()->selectedRows()) shown << row.data().toString();
        return shown;
    }
    static void show(QWidget& window) {
        if (window.isVisible()) return;
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // Ticks a row as the user does: a click on its check box.
    static void tick(ListView& list, const QString& text) {
        // The click is a mouse event at the check box, so the window has to be on screen first;
        // show does nothing when it already is.
        show(*list.window());
        UserDriver::ClickListCheckBox(list, text);
    }
    // Gives an invalid colour when no row has the text, which equals neither the red nor the black
    // the tests expect, so a missing row fails the comparison.
    static QColor colorOf(const ListView& list, const QString& text) {
        for (int i = 1; i <= list.Count(); ++i)
            if (list.Text(i) == text) return list.ForeColor(i);
        return {};
    }
    // Ticks the rows one by one and adds them with a single click, as the button takes all ticked
    // rows together.
    void pick(frmAnaFornitoreGenerale& window, const QStringList& names) {
        for (const QString& name : names) tick(*window.lvwGenerale, name);
        UserDriver::Click(window.cmdAggiungi);
    }
    // Call it before the window is built, or the lists will still show the old town.
    void setTown(const QString& supplier, const QString& town) {
        database.db().Execute(QStringLiteral("UPDATE [Ana_Fornitore] SET [Comune] = '") + town +
                              QStringLiteral("' WHERE [Id Fornitore] = ") + supplier);
    }

    QString alfa, beta, gamma, delta;
};

TEST_F(GeneralListTest, TheGeneralListHoldsWhatTheCondominiumDoesNotUse) {
    database.db().Execute(QStringLiteral("UPDATE [Ana_Fornitore] SET [Indirizzo] = 'Via Po 1', [CAP] = '10100', [Comune] = "
                                         "'Torino', [Provincia] = 'TO', [Partita IVA] = '01234567890' WHERE [Id Fornitore] = ") +
                          beta);
    frmAnaFornitoreGenerale window;
    // Sorted by name, not by the order of entry: Delta was added after Gamma. Beta is listed
    // although another condominium uses it, because only the links of this condominium count.
    EXPECT_EQ(texts(*window.lvwGenerale), QStringList({"Beta", "Delta", "Gamma"}));
    EXPECT_EQ(texts(*window.lvwAttuali), QStringList({"Alfa"}));
    EXPECT_EQ(window.lvwNuovi->Count(), 0);
    const QStringList headers{"Ragione sociale", "Indirizzo", "CAP", "Comune", "Provincia", "Codice fiscale", "Partita IVA"};
    for (ListView* list : {window.lvwGenerale, window.lvwAttuali, window.lvwNuovi}) {
        QStringList shown;
        for (int i = 0; i < list->ColumnHeaderCount(); ++i) shown << list->ColumnHeaderText(i);
        EXPECT_EQ(shown, headers) << list->objectName().toStdString();
    }
    // The key is a search criterion for the supplier's id, and the tag repeats it. It identifies
    // the supplier even if two of them share a name.
    EXPECT_EQ(window.lvwGenerale->Key(1), "[Id Fornitore]=" + beta);
    EXPECT_EQ(window.lvwGenerale->Tag(1), window.lvwGenerale->Key(1));
    QStringList cells;
    for (int column = 0; column < window.lvwGenerale->ColumnHeaderCount(); ++column)
        cells << window.lvwGenerale->Text(1, column);
    // The tax code was not set for Beta and shows as an empty cell, so the columns after it keep
    // their places.
    EXPECT_EQ(cells, QStringList({"Beta", "Via Po 1", "10100", "Torino", "TO", "", "01234567890"}));
    EXPECT_FALSE(window.DataChanged);
}

// Picking twice gives one row; the general row is red until it is dropped.
TEST_F(GeneralListTest, PickingAndDroppingMoveRowsAndColours) {
    frmAnaFornitoreGenerale window;
    tick(*window.lvwGenerale, QStringLiteral("Beta"));
    // The default button follows the user's work: after a tick Enter adds the row, and after
    // adding it confirms the window.
    EXPECT_TRUE(window.cmdAggiungi->isDefault());
    UserDriver::Click(window.cmdAggiungi);
    EXPECT_TRUE(window.cmdOk->isDefault());
    // Beta is still in the general list after the first pick, so it can be ticked again; the list
    // of new suppliers must not grow.
    pick(window, {QStringLiteral("Beta")});
    EXPECT_EQ(texts(*window.lvwNuovi), QStringList({"Beta"}));
    EXPECT_EQ(colorOf(*window.lvwGenerale, QStringLiteral("Beta")), QColor(255, 0, 0));
    // Adding clears the tick, so the next click on the button does not take the same row again.
    // Beta is row 1.
    EXPECT_FALSE(window.lvwGenerale->Checked(1));

    tick(*window.lvwNuovi, QStringLiteral("Beta"));
    EXPECT_TRUE(window.cmdTogli->isDefault());
    UserDriver::Click(window.cmdTogli);
    EXPECT_EQ(window.lvwNuovi->Count(), 0);
    // Dropping the row also takes the red mark off in the general list, where Beta can be picked
    // again.
    EXPECT_EQ(colorOf(*window.lvwGenerale, QStringLiteral("Beta")), QColor(Qt::black));
}

// A click on a column header sorts by it; the marks, colours and the
// selected row go with their rows.
TEST_F(GeneralListTest, AClickOnAColumnHeaderSortsByItAndTheRowsKeepTheirState) {
    setTown(beta, QStringLiteral("Torino"));
    setTown(gamma, QStringLiteral("Asti"));
    setTown(delta, QStringLiteral("Milano"));
    frmAnaFornitoreGenerale window;
    ListView& list = *window.lvwGenerale;
    // Each row gets a different state, to be found again after sorting: Delta red and no longer
    // ticked, Beta ticked, Gamma selected.
    pick(window, {QStringLiteral("Delta")});
    tick(list, QStringLiteral("Beta"));
    UserDriver::ClickListRow(list, QStringLiteral("Gamma"));

    UserDriver::ClickColumnHeader(list, QStringLiteral("Comune"));
    // By town the order is Asti, Milano, Torino, hence Gamma, Delta, Beta. The tick of Beta moves
    // from row 1 to row 3, so the marks must follow the supplier and not the position.
    EXPECT_EQ(texts(list), QStringList({"Gamma", "Delta", "Beta"}));
    EXPECT_EQ(selected(list), QStringList({"Gamma"}));
    // The current row is checked apart from the selection, because Qt keeps the two separately.
    EXPECT_EQ(list.currentIndex().data().toString(), "Gamma");
    EXPECT_EQ(colorOf(list, QStringLiteral("Delta")), QColor(255, 0, 0));
    EXPECT_EQ(QList<bool>({list.Checked(1), list.Checked(2), list.Checked(3)}), QList<bool>({false, false, true}));

    UserDriver::ClickColumnHeader(list, QStringLiteral("Ragione sociale"));
    EXPECT_EQ(texts(list), QStringList({"Beta", "Delta", "Gamma"}));
    EXPECT_EQ(selected(list), QStringList({"Gamma"}));
    EXPECT_TRUE(list.Checked(1));
}

// The find box over the general list: Trova selects the first row holding the
// text in any column, Continua the next one; keys typed into the list go to the
// row that starts with them.
TEST_F(GeneralListTest, TheFindBoxAndTheKeysTypedInTheListSelectRows) {
    // The texts are chosen so that the searches tell columns apart: "ar" is found in the town
    // Bari, while "ta" is in the names Beta and Delta.
    setTown(beta, QStringLiteral("Asti"));
    setTown(delta, QStringLiteral("Pisa"));
    setTown(gamma, QStringLiteral("Bari"));
    frmAnaFornitoreGenerale window;
    show(window);
    ListView& list = *window.lvwGenerale;
    UserDriver::Type(window.findChild<QLineEdit*>(QStringLiteral("txtTrova")), QStringLiteral("ar"));
    UserDriver::Keys(QStringLiteral("\n"));
    EXPECT_EQ(selected(list), QStringList({"Gamma"}));
    UserDriver::Type(window.findChild<QLineEdit*>(QStringLiteral("txtTrova")), QStringLiteral("ta"));
    UserDriver::Keys(QStringLiteral("\n"));
    EXPECT_EQ(selected(list), QStringList({"Beta"}));
    // The search goes on from the selected row, Beta, so it reaches Delta instead of finding Beta
    // again.
    UserDriver::Click(UserDriver::Button(window, QStringLiteral("Continua")));
    EXPECT_EQ(selected(list), QStringList({"Delta"}));

    // The find box had the focus until now, and the key has to arrive in the list.
    list.setFocus();
    UserDriver::Keys(QStringLiteral("g"));
    EXPECT_EQ(list.currentIndex().data().toString(), "Gamma");
    EXPECT_EQ(selected(list), QStringList({"Gamma"}));
}

// Each column is at least as wide as its widest text, wherever that row lies.
TEST_F(GeneralListTest, EachColumnIsAsWideAsItsWidestText) {
    const QString longTown = QStringLiteral("San Giovanni in Persiceto di Sopra");
    setTown(beta, QStringLiteral("Bra"));
    setTown(delta, QStringLiteral("Bra"));
    // The long town belongs to Gamma, the last row, so measuring just the first rows would leave
    // the column too narrow.
    setTown(gamma, longTown);
    frmAnaFornitoreGenerale window;
    show(window);
    const ListView& list = *window.lvwGenerale;
    ASSERT_EQ(list.ColumnHeaderText(3), "Comune");
    EXPECT_GE(list.columnWidth(3), list.fontMetrics().horizontalAdvance(longTown));
    // The next column stays narrower than the long town, which shows that each column is measured
    // on its own texts.
    EXPECT_LT(list.columnWidth(4), list.fontMetrics().horizontalAdvance(longTown));
}

// A supplier picked shows whole in the new list too, whatever its list
// showed before it: each column is as wide as its widest text.
TEST_F(GeneralListTest, APickedSupplierShowsWholeInTheNewList) {
    const QString longName = QStringLiteral("Acque Potabili del Basso Monferrato Srl");
    // Renamed before the window is built, so the supplier appears, and is picked, under the long
    // name.
    database.db().Execute(QStringLiteral("UPDATE [Ana_Fornitore] SET [Ragione sociale] = '") + longName +
                          QStringLiteral("' WHERE [Id Fornitore] = ") + gamma);
    frmAnaFornitoreGenerale window;
    show(window);
    pick(window, {longName});
    const ListView& list = *window.lvwNuovi;
    ASSERT_EQ(texts(list), QStringList({longName}));
    EXPECT_GE(list.columnWidth(0), list.fontMetrics().horizontalAdvance(longName));
}

// The two flags describe what happens to a picked supplier between the pick and Ok, while the
// window still shows its old data.
struct OkCase {
    const char* name;
    bool linkGammaMeanwhile;
    bool deleteDeltaMeanwhile;
};

void PrintTo(const OkCase& c, std::ostream* out) { *out << c.name; }

class GeneralListOkTest : public GeneralListTest, public ::testing::WithParamInterface<OkCase> {};

// Ok links each picked supplier that still exists once.
TEST_P(GeneralListOkTest, OkLinksEachPickedSupplierOnce) {
    frmAnaFornitoreGenerale window;
    pick(window, {QStringLiteral("Beta"), QStringLiteral("Gamma"), QStringLiteral("Delta")});
    // Done after the pick, so the window cannot know of it from its lists; Ok has to look at the
    // database again.
    if (GetParam().linkGammaMeanwhile) link(condominio, gamma);
    if (GetParam().deleteDeltaMeanwhile)
        database.db().Execute(QStringLiteral("DELETE FROM [Ana_Fornitore] WHERE [Id Fornitore] = ") + delta);
    window.cmdOk_Click();
    EXPECT_TRUE(window.DataChanged);
    EXPECT_EQ(links(beta, condominio), 1);
    // The count is 1 in both situations: Ok adds the link when it is missing and leaves it alone
    // when someone else has already made it.
    EXPECT_EQ(links(gamma, condominio), 1);
    EXPECT_EQ(links(delta, condominio), GetParam().deleteDeltaMeanwhile ? 0 : 1);
    // Counts the links written by Ok, which carry the user name; the ones made by the fixture do
    // not enter the expected number. Beta counts in each case, Gamma unless linked meanwhile,
    // Delta unless deleted: 2 + 1 = 3 with nothing changed, 1 + 1 = 2 when Gamma was linked, 2 + 0
    // = 2 when Delta vanished.
    EXPECT_EQ(database.count(QStringLiteral("Ana_Fornitore/Condominio"),
                             QStringLiteral("[Id Condominio] = ") + condominio + QStringLiteral(" AND [SysUtente] = 'admin'")),
              (GetParam().linkGammaMeanwhile ? 1 : 2) + (GetParam().deleteDeltaMeanwhile ? 0 : 1));
}

INSTANTIATE_TEST_SUITE_P(Meanwhile, GeneralListOkTest,
                         ::testing::Values(OkCase{"NothingChanged", false, false}, OkCase{"LinkedMeanwhile", true, false},
                                           OkCase{"VanishedMeanwhile", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GeneralListTest, AnnullaWritesNothingAndOkWithNothingPickedReportsAChange) {
    const int before = database.count(QStringLiteral("Ana_Fornitore/Condominio"));
    {
        // The block destroys the cancelled window, so the second one starts with no picks left
        // over.
        frmAnaFornitoreGenerale window;
        pick(window, {QStringLiteral("Beta")});
        window.cmdAnnulla_Click();
        EXPECT_FALSE(window.DataChanged);
    }
    frmAnaFornitoreGenerale window;
    window.cmdOk_Click();
    // DataChanged tells that the window was confirmed, not that rows were added: it is true here
    // although the number of links stays the same.
    EXPECT_TRUE(window.DataChanged);
    EXPECT_EQ(database.count(QStringLiteral("Ana_Fornitore/Condominio")), before);
}

// A link refused halfway keeps none of them, is reported once, and Ok can be
// pressed again.
TEST_F(GeneralListTest, AFailedLinkWritesNoneAndKeepsTheWindow) {
    frmAnaFornitoreGenerale window;
    pick(window, {QStringLiteral("Beta"), QStringLiteral("Gamma")});
    // The trigger refuses Gamma's link alone, so Beta's would be accepted if it stood by itself.
    database.db().connection().exec(QStringLiteral("CREATE TRIGGER [refuse] BEFORE INSERT ON [Ana_Fornitore/Condominio]"
                                                   " WHEN NEW.[Id Fornitore] = ") +
                                    gamma + QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'no'); END;"));
    dialogs.answer(dialogs::Answer::Abort);
    window.cmdOk_Click();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().front().contains(QStringLiteral("InserisciNuoviFornitori")));
    EXPECT_FALSE(window.DataChanged);
    // Beta's link must be missing too, as both belong to one transaction that is rolled back as a
    // whole.
    EXPECT_EQ(links(beta, condominio), 0);
    EXPECT_EQ(window.lvwNuovi->Count(), 2);
    // No transaction may stay open, or the next attempt would run inside the failed one. Both
    // picks are still listed for it.
    EXPECT_EQ(database.db().connection().transactionDepth(), 0);
}

// The "..." button: the picked suppliers join the list, the current one stays.
TEST_F(GeneralListTest, TheSupplierWindowListsTheLinkedSuppliersAndKeepsItsCurrentOne) {
    auto& window = open<registry::windows::frmAnaFornitore>(QStringLiteral("frmAnaFornitore"));
    ASSERT_EQ(window.IdFornitore, alfa);
    // The click below does not return while the picking window is open, so the work in that window
    // is scheduled beforehand and runs from its event loop. Calling cmdOk_Click there closes the
    // window and lets the click return.
    QTimer::singleShot(0, &window, [&] {
        auto* general = window.findChild<frmAnaFornitoreGenerale*>();
        ASSERT_NE(general, nullptr);
        pick(*general, {QStringLiteral("Beta"), QStringLiteral("Gamma")});
        general->cmdOk_Click();
    });
    window.cmdApriFornitoreGenerale->click();
    // Alfa was linked from the start and two were picked, hence 3. The list has been reloaded, yet
    // the current supplier must still be Alfa.
    EXPECT_EQ(window.Data()->Recordset()->RecordCount(), 3);
    EXPECT_EQ(window.IdFornitore, alfa);
    // The criterion used to find a record again must be empty afterwards, so that a later reload
    // does not jump to an old supplier.
    EXPECT_TRUE(window.DataFindFirstCriteria.isEmpty());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

}  // namespace
