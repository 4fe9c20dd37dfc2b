#include "support/ProgramFixture.h"

#include "platform/forms/DbGrid.h"
#include "platform/forms/GridColumn.h"
#include "shell/frmMain.h"
#include "support/GridTyping.h"
#include "support/Routes.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <memory>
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

// The seeded condominium, the program started on it.
class JustOpened : public ProgramFixture {
protected:
    JustOpened() {
        SeedCondominium();
        Load();
        Start();
        dialogs.clear();
    }

    // The window reached by the route, after the menu item chosen in it, when
    // one is given; the keys typed next go to the widget with the focus.
    QWidget* Open(UserDriver& user, const std::vector<const char*>& route, const char* afterward) {
        QWidget* window = Reach(Main(), user, route);
        if (!window) return nullptr;
        if (*afterward && !user.Menu(QString::fromUtf8(afterward))) return nullptr;
        // The closed menu gives the front back to the program, as the window
        // manager does (offscreen, the menu keeps it).
        Main().activateWindow();
        if (!QTest::qWaitForWindowActive(&Main())) ADD_FAILURE() << "the program is not in front";
        if (!Main().isActiveWindow()) QApplication::setActiveWindow(&Main());
        return window;
    }
};

class FirstKeysTest : public ::testing::TestWithParam<FirstKeys>, public JustOpened {
protected:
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
    QWidget* window = Open(user, c.route, c.afterward);
    ASSERT_TRUE(window);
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
    // The first field is on the first page of the window's tabs, not the tabs themselves.
    {"StoredPerson", {"Anagrafiche > Proprietari/inquilini"}, "", "9", "txtCodiceAnagrafica", "", "9"},
    // No invoice yet: the window opens on a new one, with the keys on its amount.
    {"NewInvoice", {"Acqua > Fatture"}, "", "125", "txtImporto", "", "125"},
    {"MillesimalTables", {"Anagrafiche > Vista ad albero per... > Condominio", "Tabelle millesimali"}, "",
     "001\tGenerale", "dbgData", "Codice", "001", "Tabella millesimale", "Generale"},
};

INSTANTIATE_TEST_SUITE_P(Windows, FirstKeysTest, ::testing::ValuesIn(kFirstKeys),
                         [](const auto& info) { return std::string(info.param.name); });

// A data window opened from its menus (and the menu item after it), then
// Ctrl+F at once: the find dialog's caption names the field of the control
// that has the keys.
struct FindAtOnce {
    const char* name;
    std::vector<const char*> route;
    const char* afterward;  // a menu item chosen once the window is open, "" for none
    const char* field;
};

void PrintTo(const FindAtOnce& c, std::ostream* out) { *out << c.name; }

class FindAtOnceTest : public ::testing::TestWithParam<FindAtOnce>, public JustOpened {};

// The keys go to the first field of the window's first page (a window that
// opens on a new record, where "Trova" is not offered, is in the table above).
TEST_P(FindAtOnceTest, FindsInTheFieldTheWindowOpensOn) {
    const FindAtOnce& c = GetParam();
    UserDriver user(Main(), dialogs);
    ASSERT_TRUE(Open(user, c.route, c.afterward));
    // Kept by the watch for the dialog, which outlives the test when no dialog shows.
    const auto caption = std::make_shared<QString>();
    UserDriver::WhenShown([](QWidget& window) { return window.windowTitle().startsWith(QStringLiteral("Trova nel campo")); },
                          [caption](QWidget& find) {
                              *caption = find.windowTitle();
                              UserDriver::Click(UserDriver::Button(find, QStringLiteral("Chiudi")));
                          });
    UserDriver::Key(Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(*caption, QStringLiteral("Trova nel campo:  ") + QString::fromUtf8(c.field));
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
}

const FindAtOnce kFindsAtOnce[] = {
    {"Administrator", {"Anagrafiche > Amministratore"}, "", "Codice amministratore"},
    {"Condominium", {"Anagrafiche > Condominio"}, "", "Codice condominio"},
    {"Building", {"Anagrafiche > Palazzine"}, "", "Codice palazzina"},
    {"Staircase", {"Anagrafiche > Scale"}, "", "Codice scala"},
    {"Person", {"Anagrafiche > Proprietari/inquilini"}, "", "Codice anagrafica"},
    {"Supplier", {"Anagrafiche > Fornitori"}, "", "Codice fornitore"},
    {"WaterSupplier", {"Acqua > Fornitore"}, "", "Id Fornitore"},
    {"GeneralMeter", {"Acqua > Misuratore generale"}, "", "Id Fornitore"},
};

INSTANTIATE_TEST_SUITE_P(Windows, FindAtOnceTest, ::testing::ValuesIn(kFindsAtOnce),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
