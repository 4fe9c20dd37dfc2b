#include "support/GridTyping.h"
#include "support/ProgramFixture.h"
#include "support/WizardInput.h"

#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DbCombo.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/TreeView.h"
#include "platform/settings/Paths.h"
#include "data/DefaultDatabase.h"
#include "registry/cadastre/frmAnaCategoriaCatastale.h"
#include "registry/cadastre/frmAnaGruppoCatastale.h"
#include "registry/frmAnaUnitaImmobiliareFull.h"
#include "registry/millesimal/frmAnaMillesimi.h"
#include "registry/millesimal/frmAnaTabellaMillesimale.h"
#include "registry/state/CurrentIds.h"
#include "shell/frmMain.h"
#include "tools/frmTreeView.h"
#include "water/readings/WizardCreate.h"

#include <QAbstractItemView>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

namespace {

using registry::windows::frmAnaCategoriaCatastale;
using registry::windows::frmAnaGruppoCatastale;
using registry::windows::frmAnaMillesimi;
using registry::windows::frmAnaTabellaMillesimale;
using registry::windows::frmAnaUnitaImmobiliareFull;

int Count(const QString& table, const QString& where) {
    auto rs = data::MainDatabase().OpenRecordset(
        QStringLiteral("SELECT Count(*) AS [N] FROM [%1] WHERE %2;").arg(table, where));
    return rs->Value(QStringLiteral("N")).toLong();
}

// Types into the cell as the user does, then leaves it with Tab.
void Type(forms::DbGrid& grid, int row, int col, const QString& keys) {
    gridtyping::TypeKeys(grid, row, col, keys + QLatin1Char('\t'));
}

// A condominium as the wizard makes it, current: one staircase of two units,
// no millesimal table, and no cadastral group in the shipped database.
class FirstUseTest : public LoadedProgramTest {
protected:
    FirstUseTest() {
        water::CreatedIds ids;
        EXPECT_TRUE(water::Wizard_AddNew(WizardInput({{"A", "A", 2, true}}), ids));
        registry::frmAnaAmministratore().IdAmministratore = ids.IdAmministratore;
        MakeCurrent(ids.IdCondominio);
        condominio = ids.IdCondominio;
    }

    tools::frmTreeView& OpenTree() {
        Click({"Anagrafiche", "Vista ad albero per...", "Condominio"});
        auto* tree = dynamic_cast<tools::frmTreeView*>(Main().ActiveForm());
        if (!tree) ADD_FAILURE() << "no tree window";
        return *tree;
    }
    // Clicks the node and presses the space bar on it, as the user opens its window.
    void Press(tools::frmTreeView& window, const QString& text) {
        forms::TreeView& tree = *window.TreeView();
        QTreeWidgetItem* node = nullptr;
        for (int index = 1; index <= tree.Count(); ++index)
            if (tree.NodeAt(index)->text(0) == text) node = tree.NodeAt(index);
        ASSERT_NE(node, nullptr) << text.toStdString();
        tree.scrollToItem(node);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, tree.visualItemRect(node).center());
        ASSERT_EQ(tree.currentItem(), node) << text.toStdString();
        QTest::keyClick(&tree, Qt::Key_Space);
        QApplication::processEvents();
    }
    // A click on the child window's title bar brings it to the front.
    void Activate(QWidget& form) {
        auto* frame = qobject_cast<QMdiSubWindow*>(form.parentWidget());
        ASSERT_NE(frame, nullptr);
        QTest::mouseClick(frame, Qt::LeftButton, Qt::NoModifier, QPoint(frame->width() / 2, form.geometry().top() / 2));
        QApplication::processEvents();
        ASSERT_EQ(Main().mdiArea()->activeSubWindow(), frame);
    }
    // Picks the entry of the combo as the user does: a click on its arrow
    // opens its list, the arrow keys reach the entry and Enter chooses it.
    static void Pick(forms::DbCombo& combo, const QString& text) {
        const int row = combo.findText(text);
        ASSERT_GE(row, 0) << text.toStdString();
        QTest::mouseClick(&combo, Qt::LeftButton, Qt::NoModifier, QPoint(combo.width() - 6, combo.height() / 2));
        QApplication::processEvents();
        QAbstractItemView& list = *combo.view();
        ASSERT_TRUE(list.isVisible()) << "the list of the combo does not show";
        for (int moves = 0; list.currentIndex().row() != row && moves < combo.count(); ++moves)
            QTest::keyClick(&list, list.currentIndex().row() < row ? Qt::Key_Down : Qt::Key_Up);
        QTest::keyClick(&list, Qt::Key_Return);
        QApplication::processEvents();
    }

    QString condominio;
};

TEST_F(FirstUseTest, TheFirstMillesimalTableAndItsValuesAreMadeFromTheTree) {
    tools::frmTreeView& tree = OpenTree();
    Press(tree, "Tabelle millesimali");
    auto* tables = Loaded<frmAnaTabellaMillesimale>("frmAnaTabellaMillesimale");
    ASSERT_NE(tables, nullptr);
    EXPECT_EQ(Main().ActiveForm(), tables);
    EXPECT_TRUE(dialogs.shown().empty());

    const int row = tables->grid->RowCount();
    Type(*tables->grid, row, frmAnaTabellaMillesimale::ColCodice, "gen");
    Type(*tables->grid, row, frmAnaTabellaMillesimale::ColTabella, "Generale");
    Click({"Record", "Salva"});
    EXPECT_TRUE(dialogs.shown().empty());
    ASSERT_EQ(Count("Ana_Tabella millesimale", "[Codice tabella millesimale] = 'GEN' AND [Id Condominio] = " + condominio), 1);
    const QString table = data::MainDatabase()
                              .OpenRecordset("SELECT [Id Tabella millesimale] FROM [Ana_Tabella millesimale]")
                              ->Value("Id Tabella millesimale")
                              .toString();

    // Its "..." leads to the values, where the new table is picked and a value typed.
    tables->grid->setRow(0);
    QTest::mouseClick(tables->cmdApri, Qt::LeftButton);
    auto* values = Loaded<frmAnaMillesimi>("frmAnaMillesimi");
    ASSERT_NE(values, nullptr);
    Pick(*values->dbcmbTabellaMillesimale, "GEN - Generale");
    ASSERT_EQ(values->grid->RowCount(), 2);
    Type(*values->grid, 1, frmAnaMillesimi::ColValore, "250");
    Click({"Record", "Salva"});
    EXPECT_EQ(Count("Ana_Millesimo", "[Id Tabella millesimale] = " + table), 1);
    EXPECT_EQ(values->lblTotaleScala->text(), "250");

    // The values window closed, the tree rebuilt: the value's leaf opens the
    // values on its table, staircase and unit.
    Click({"File", "Chiudi"});
    ASSERT_EQ(Loaded<frmAnaMillesimi>("frmAnaMillesimi"), nullptr);
    Activate(tree);
    Click({"Albero", "Ricostruisci"});
    Press(tree, "Palazzina A scala A interno 2: 250");
    values = Loaded<frmAnaMillesimi>("frmAnaMillesimi");
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(Main().ActiveForm(), values);
    EXPECT_EQ(values->IdTabellaMillesimale(), table);
    EXPECT_EQ(values->dbcmbTabellaMillesimale->currentText(), "GEN - Generale");
    EXPECT_EQ(values->grid->Row(), 1);
    EXPECT_EQ(values->grid->CellText(1, frmAnaMillesimi::ColValore), "250");
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(FirstUseTest, TheFirstCadastralGroupAndCategoryAreMadeFromTheUnitRecord) {
    tools::frmTreeView& tree = OpenTree();
    Press(tree, "Interno 1");
    auto* unit = Loaded<frmAnaUnitaImmobiliareFull>("frmAnaUnitaImmobiliareFull");
    ASSERT_NE(unit, nullptr);
    QTest::mouseClick(unit->cmdApriCategoriaCatastale, Qt::LeftButton);
    auto* categories = Loaded<frmAnaCategoriaCatastale>("frmAnaCategoriaCatastale");
    ASSERT_NE(categories, nullptr);
    ASSERT_EQ(categories->grid->RowCount(), 0);

    // No group to choose yet: the button of the empty row opens the groups.
    QTest::mouseClick(categories->cmdApri, Qt::LeftButton);
    auto* groups = Loaded<frmAnaGruppoCatastale>("frmAnaGruppoCatastale");
    ASSERT_NE(groups, nullptr);
    EXPECT_EQ(Main().ActiveForm(), groups);
    const int first = groups->grid->RowCount();
    Type(*groups->grid, first, frmAnaGruppoCatastale::ColCodice, "a");
    Type(*groups->grid, first, frmAnaGruppoCatastale::ColGruppo, "Abitazioni");
    Click({"Record", "Salva"});
    ASSERT_EQ(Count("Ana_Gruppo catastale", "[Codice Gruppo catastale] = 'A'"), 1);

    // Back in the categories, the group is offered for the first category.
    Activate(*categories);
    const int row = categories->grid->RowCount();
    Type(*categories->grid, row, frmAnaCategoriaCatastale::ColGruppo, "A");
    Type(*categories->grid, row, frmAnaCategoriaCatastale::ColCodice, "2");
    Type(*categories->grid, row, frmAnaCategoriaCatastale::ColCategoria, "Abitazioni civili");
    Click({"Record", "Salva"});
    EXPECT_EQ(Count("Ana_Categoria catastale", "[Codice Categoria catastale] = 2"), 1);
    EXPECT_TRUE(dialogs.shown().empty());
}

// The help of the millesimal tables says how the first one is made.
TEST(FirstUseHelp, TheTablesPageTellsHowToMakeTheFirstTable) {
    QFile page(settings::ShareFolder() + "/help/tabelle-millesimali.html");
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(page.readAll());
    EXPECT_TRUE(text.contains("<h2>Creare la prima tabella millesimale</h2>"));
    EXPECT_TRUE(text.contains("Vista ad albero per... &gt; Condominio"));
}

}  // namespace
