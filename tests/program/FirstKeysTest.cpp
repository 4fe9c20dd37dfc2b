#include "support/ProgramFixture.h"

#include "platform/forms/DbGrid.h"
#include "platform/forms/GridColumn.h"
#include "shell/frmMain.h"
#include "support/GridTyping.h"
#include "support/Routes.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <vector>

namespace {

// A window opened from its menus (and the steps after it), then keys typed at
// once, each to the widget that has the keyboard focus; where they must land:
// a field by its name, or a grid's column on the row the grid is at.
struct FirstKeys {
    const char* name;
    std::vector<const char*> route;
    const char* afterward;  // a menu item chosen once the window is open, "" for none
    const char* keys;
    const char* field;      // the field, or the grid
    const char* column;     // "" for a field
    const char* typed;
    const char* secondColumn = "";  // the column the keys after a Tab reach
    const char* secondTyped = "";
};

void PrintTo(const FirstKeys& c, std::ostream* out) { *out << c.name; }

class FirstKeysTest : public ::testing::TestWithParam<FirstKeys>, public ProgramFixture {
protected:
    FirstKeysTest() {
        SeedCondominium();
        Load();
        Start();
        dialogs.clear();
    }

    static QString CellText(forms::DbGrid& grid, const char* caption) {
        forms::GridColumn* column = grid.Columns(QString::fromUtf8(caption));
        if (!column) ADD_FAILURE() << "no column " << caption;
        return column ? grid.EditText(grid.currentIndex().row(), column->ColIndex()) : QString();
    }
};

// The keys typed straight after the window opens go to its first field, or to
// its grid's current cell, and the window stays the active one.
TEST_P(FirstKeysTest, LandInTheFirstField) {
    const FirstKeys& c = GetParam();
    UserDriver user(Main(), dialogs);
    QWidget* window = Reach(Main(), user, c.route);
    ASSERT_TRUE(window);
    if (*c.afterward) {
        ASSERT_TRUE(user.Menu(QString::fromUtf8(c.afterward)));
    }
    // The closed menu gives the front back to the program, as the window
    // manager does (offscreen, the menu keeps it).
    Main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Main()));
    if (!Main().isActiveWindow()) QApplication::setActiveWindow(&Main());
    ASSERT_TRUE(QApplication::focusWidget());
    gridtyping::Keys(QString::fromUtf8(c.keys));
    EXPECT_EQ(&user.ActiveWindow(), window);

    if (!*c.column) {
        auto* field = window->findChild<QLineEdit*>(QString::fromUtf8(c.field));
        ASSERT_TRUE(field);
        EXPECT_EQ(field->text(), QString::fromUtf8(c.typed));
        return;
    }
    forms::DbGrid* grid = UserDriver::Grid(*window, QString::fromUtf8(c.field));
    ASSERT_TRUE(grid);
    EXPECT_EQ(CellText(*grid, c.column), QString::fromUtf8(c.typed));
    if (*c.secondColumn) {
        EXPECT_EQ(CellText(*grid, c.secondColumn), QString::fromUtf8(c.secondTyped));
    }
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
}

const FirstKeys kFirstKeys[] = {
    {"Locations", {"Acqua > Impostazioni > Ambienti"}, "", "Cantina", "dbgData", "Ambiente", "Cantina"},
    {"NewBuilding", {"Anagrafiche > Palazzine"}, "Record > Nuovo", "B", "txtCodicePalazzina", "", "B"},
    // The window's first controls in tab order are hidden keys: the keys go past them.
    {"StoredBuilding", {"Anagrafiche > Palazzine"}, "", "B", "txtCodicePalazzina", "", "B"},
    {"MillesimalTables", {"Anagrafiche > Vista ad albero per... > Condominio", "Tabelle millesimali"}, "",
     "001\tGenerale", "dbgData", "Codice", "001", "Tabella millesimale", "Generale"},
};

INSTANTIATE_TEST_SUITE_P(Windows, FirstKeysTest, ::testing::ValuesIn(kFirstKeys),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
