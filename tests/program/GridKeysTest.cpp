#include "support/ProgramFixture.h"

#include "platform/dao/Database.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/GridColumn.h"
#include "shell/frmMain.h"
#include "support/GridTyping.h"
#include "support/Routes.h"
#include "support/SeededRows.h"

#include <vector>

namespace {

// A grid as a user reaches it: a menu item, then "Apri: ..." buttons, "tab:"
// tabs or the tree's nodes; the grid by its name.
struct GridRoute {
    std::vector<const char*> route;
    const char* grid;
};

const char* const kUnits = "Anagrafiche > Unità immobiliari";
const char* const kUnitRecord = "Apri: UNITA' IMMOBILIARE";
const char* const kCategories = "Apri: CATEGORIA CATASTALE";
const char* const kTree = "Anagrafiche > Vista ad albero per... > Condominio";
const char* const kUnitValue = "Palazzina A scala A interno 1: 250";
const char* const kReadings = "Acqua > Lettura dei consumi";
const char* const kUnitMeters = "Acqua > Misuratori delle unità immobiliari";

// The seeded condominium with a reading of its general meter, every unit
// meter's value in it and an invoice linked to it, a unit's commitment, a
// location, a millesimal table with a unit's value, a cadastral group, and
// staircases "D" and "E" of building A that the general meter does not serve.
class GridKeysTest : public ::testing::Test, public ProgramFixture {
protected:
    GridKeysTest() {
        SeedCondominium();
        Load();
        const QString reading = AddReading(*this);
        AddReadingInvoice(*this, reading);
        AddConsumptions(*this, reading);
        AddCommitment(*this);
        Insert(QStringLiteral("Hyd_Ambiente"), {QStringLiteral("Ambiente")}, {dao::Variant(QStringLiteral("Cantina"))});
        AddMillesimalValue(*this);
        AddCadastralCategory(*this, AddCadastralGroup(*this));
        const QString building = First(QStringLiteral("SELECT [Id Palazzina] FROM [Ana_Palazzina];"));
        for (const char* code : {"D", "E"})
            Insert(QStringLiteral("Ana_Scala"),
                   {QStringLiteral("Id Palazzina"), QStringLiteral("Codice scala"), QStringLiteral("Scala")},
                   {dao::Variant(building.toInt()), dao::Variant(QString::fromUtf8(code)),
                    dao::Variant(QStringLiteral("Scala ") + QString::fromUtf8(code))});
        Start();
        dialogs.clear();
    }

    forms::DbGrid* OpenGrid(UserDriver& user, const GridRoute& to) {
        QWidget* window = Reach(Main(), user, to.route);
        return window ? UserDriver::Grid(*window, QString::fromUtf8(to.grid)) : nullptr;
    }

    static int ColumnOf(forms::DbGrid& grid, const char* caption) {
        forms::GridColumn* column = grid.Columns(QString::fromUtf8(caption));
        if (!column) ADD_FAILURE() << "no column " << caption;
        return column ? column->ColIndex() : -1;
    }

    // How many rows the condition finds, "" for none asked.
    int Count(const char* rows) const {
        return First(QStringLiteral("SELECT Count(*) FROM ") + QString::fromUtf8(rows) + QStringLiteral(";")).toInt();
    }
};

// A double click on a cell of the new row (of the first stored row, in a
// grid with none), keys, Tab, keys: and, where the row is complete, leaving
// it with Down stores it. In a single-column grid Tab stores the row and goes
// on to the new-row line, where the next keys start another row.
struct DoubleClicked {
    const char* name;
    GridRoute to;
    const char* column;
    const char* keys;
    const char* next;  // the column Tab goes to
    const char* nextKeys;
    const char* stored;  // rows that hold the typed row once it is left, "" when it is not left
    // Where a grid differs from a new row's cells taking the keys alone:
    bool storedRow = false;           // the first stored row double-clicked, in a grid with no new row
    const char* shown = nullptr;      // what the cell shows, when not the keys: they go in at the caret
    int tabDown = 0;                  // the rows Tab moves down, when it leaves the row's last column
    const char* nextShown = nullptr;  // what the next cell shows, when not the keys: a locked cell takes none
};

// What a cell shows after the keys: the keys, unless the row says otherwise.
QString Shown(const char* keys, const char* shown) { return QString::fromUtf8(shown ? shown : keys); }

void PrintTo(const DoubleClicked& c, std::ostream* out) { *out << c.name; }

class DoubleClickedCellTest : public GridKeysTest, public ::testing::WithParamInterface<DoubleClicked> {};

// The keys go into the cell double-clicked, and after Tab into the next
// cell, which is then the current one.
TEST_P(DoubleClickedCellTest, KeysGoIntoTheCellAndTabMovesThemOn) {
    const DoubleClicked& c = GetParam();
    UserDriver user(Main(), dialogs);
    forms::DbGrid* grid = OpenGrid(user, c.to);
    ASSERT_TRUE(grid);
    const int row = c.storedRow ? 0 : grid->RowCount();
    const int col = ColumnOf(*grid, c.column);
    const int next = ColumnOf(*grid, c.next);
    ASSERT_GE(col, 0);
    ASSERT_GE(next, 0);

    gridtyping::DoubleClickCell(*grid, row, col);
    gridtyping::Keys(QString::fromUtf8(c.keys) + QStringLiteral("\t") + QString::fromUtf8(c.nextKeys));

    EXPECT_EQ(grid->EditText(row, col), Shown(c.keys, c.shown));
    EXPECT_EQ(grid->EditText(row + c.tabDown, next), Shown(c.nextKeys, c.nextShown));
    EXPECT_EQ(grid->Row(), row + c.tabDown);
    EXPECT_EQ(grid->Col(), next);
    if (*c.stored) {
        gridtyping::Key(Qt::Key_Down);
        EXPECT_FALSE(grid->DataChanged());
        EXPECT_EQ(Count(c.stored), 1);
    }
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
}

const DoubleClicked kDoubleClicked[] = {
    {"UnitsEditor", {{kUnits}, "dbgUnitàImmobiliare"}, "Interno", "T5", "Cognome", "Conti",
     "[Ana_Unità immobiliare] INNER JOIN ([Ana_Proprietario] INNER JOIN [Ana_Anagrafica] ON "
     "[Ana_Proprietario].[Id Anagrafica] = [Ana_Anagrafica].[Id Anagrafica]) ON [Ana_Unità immobiliare].[Id Unità "
     "immobiliare] = [Ana_Proprietario].[Id Unità immobiliare] WHERE [Interno] = 'T5' AND [Cognome] = 'Conti'"},
    {"Owners", {{kUnits, kUnitRecord}, "dbgProprietario"}, "Nome", "Anna", "Codice", "7", ""},
    {"Staircases", {{"Anagrafiche > Palazzine"}, "dbgScala"}, "Codice", "C", "Scala", "Scala C",
     "[Ana_Scala] WHERE [Codice scala] = 'C' AND [Scala] = 'Scala C'"},
    {"SupplierBands", {{"Acqua > Fornitore", "tab:Fasce"}, "dbgFascia"}, "Fascia", "Extra", "Costo fascia", "2", ""},
    {"SupplierFees", {{"Acqua > Fornitore", "tab:Canoni"}, "dbgCanone"}, "Canone", "Fogne", "Costo canone", "3", ""},
    {"DefaultBands", {{"Acqua > Impostazioni > Fasce"}, "dbgData"}, "Fascia", "Extra", "Costo fascia", "2", ""},
    {"DefaultFees", {{"Acqua > Impostazioni > Canoni"}, "dbgData"}, "Canone", "Fogne", "Costo canone", "3", ""},
    {"UnitMeters", {{kUnitMeters}, "dbgData"}, "Matricola", "M9", "Numero di cifre intere", "5", ""},
    {"ReadingInvoices", {{kReadings, "tab:Fatture di riferimento"}, "dbgFatturaRiferimento"}, "Numero fattura", "N1",
     "Data emissione", "01/02/2026", ""},
    {"MillesimalTables", {{kTree, kUnitValue, "Apri: TABELLE MILLESIMALI"}, "dbgData"}, "Codice", "ACQ",
     "Tabella millesimale", "Acqua", ""},
    {"CadastralCategories", {{kUnits, kUnitRecord, "tab:altri dati...", kCategories}, "dbgData"}, "Codice", "9",
     "Categoria catastale", "Villa", ""},
    {"CadastralGroups", {{kUnits, kUnitRecord, "tab:altri dati...", kCategories, "Apri: GRUPPO CATASTALE"}, "dbgData"},
     "Codice", "Z", "Gruppo catastale", "Ville", ""},
    {"Locations", {{"Acqua > Impostazioni > Ambienti"}, "dbgData"}, "Ambiente", "Soffitta", "Ambiente", "Box",
     "[Hyd_Ambiente] AS a INNER JOIN [Hyd_Ambiente] AS b ON a.[Ambiente] = 'Soffitta' AND b.[Ambiente] = 'Box'", false,
     nullptr, 1},
    {"Commitments", {{"Acqua > Impegni minimi"}, "dbgData"}, "Impegno minimo", "5", "Nota", "Rivisto",
     "[Hyd_Impegno minimo] WHERE [Impegno minimo] = 125 AND [Nota] = 'Rivisto'", true, "125"},
    // Return closes the list the keys opened, the text as typed, so that Down leaves the row.
    {"GeneralMeterStaircases", {{"Acqua > Misuratore generale"}, "dbgMisuratoreScala"}, "Scala",
     "AD - Palazzina A/Scala D", "Scala", "AE - Palazzina A/Scala E\n",
     "[Ana_Scala] AS d INNER JOIN [Ana_Scala] AS e ON d.[Codice scala] = 'D' AND e.[Codice scala] = 'E' WHERE "
     "d.[Id Scala] IN (SELECT [Id Scala] FROM [Hyd_Misuratore generale/Scala]) AND "
     "e.[Id Scala] IN (SELECT [Id Scala] FROM [Hyd_Misuratore generale/Scala])",
     false, nullptr, 1, "AE - Palazzina A/Scala E"},
    // Tab stops on the locked Consumo, as on any locked cell, which takes no keys: the second Tab reaches Nota.
    {"Consumptions", {{kReadings}, "dbgConsumo"}, "Lettura attuale", "5", "Nota", "\tRivista",
     "[Hyd_Consumo] WHERE [Lettura attuale] = 1005 AND [Nota] = 'Rivista'", true, "1005", 0, "Rivista"},
    // Tab out of the row's last column goes on to the next row's first cell, the locked Interno, which takes no keys.
    {"MillesimalValues", {{kTree, kUnitValue}, "dbgData"}, "Valore millesimale", "5", "Interno", "7",
     "[Ana_Millesimo] WHERE [Valore] = 2505", true, "2505", 1, "2"},
};

INSTANTIATE_TEST_SUITE_P(Grids, DoubleClickedCellTest, ::testing::ValuesIn(kDoubleClicked),
                         [](const auto& info) { return std::string(info.param.name); });

// A meter not read yet at the reading shows the mark "-" as its current
// value: a double click there takes the mark whole, so the digits typed are
// the reading, never a negative number ("-150") that nobody typed.
TEST_F(GridKeysTest, ADoubleClickOnAMeterNotReadYetTypesTheReadingInPlaceOfItsMark) {
    Db().Execute(QStringLiteral("DELETE FROM [Hyd_Consumo];"));
    UserDriver user(Main(), dialogs);
    forms::DbGrid* grid = OpenGrid(user, {{kReadings}, "dbgConsumo"});
    ASSERT_TRUE(grid);
    const int col = ColumnOf(*grid, "Lettura attuale");
    ASSERT_GE(col, 0);
    ASSERT_EQ(grid->EditText(0, col), QStringLiteral("-"));

    gridtyping::DoubleClickCell(*grid, 0, col);
    gridtyping::Keys(QStringLiteral("150"));
    EXPECT_EQ(grid->EditText(0, col), QStringLiteral("150"));
    gridtyping::Key(Qt::Key_Down);

    EXPECT_FALSE(grid->DataChanged());
    EXPECT_EQ(Count("[Hyd_Consumo] WHERE [Lettura attuale] = 150"), 1);
    EXPECT_EQ(Count("[Hyd_Consumo] WHERE [Lettura attuale] < 0"), 0);
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
}

// A double click on a drop-down cell of a stored row, Ctrl+A and keys that
// open its list, then Tab with the list open, then keys.
struct ListOpenTab {
    const char* name;
    GridRoute to;
    const char* column;
    const char* keys;  // what the list opens on
    const char* next;      // the column Tab goes to
    const char* nextKeys;  // typed there: it ends with them ("" for a locked cell, which takes none)
    int row = 0;           // the stored row double-clicked
    int tabDown = 0;   // the rows Tab moves down, when it leaves the row's last column (and writes the row)
};

void PrintTo(const ListOpenTab& c, std::ostream* out) { *out << c.name; }

class ListOpenTabTest : public GridKeysTest, public ::testing::WithParamInterface<ListOpenTab> {};

// Tab with the list open goes where Tab goes without it: the cell keeps the
// text typed, the next cell of the same row is current and takes the next
// keys, and the row is written only when the user leaves it.
TEST_P(ListOpenTabTest, TabTakesTheTextAndGoesToTheNextCellOfTheRow) {
    const ListOpenTab& c = GetParam();
    UserDriver user(Main(), dialogs);
    forms::DbGrid* grid = OpenGrid(user, c.to);
    ASSERT_TRUE(grid);
    const int col = ColumnOf(*grid, c.column);
    const int next = ColumnOf(*grid, c.next);
    ASSERT_GE(col, 0);
    ASSERT_GE(next, 0);
    ASSERT_GT(grid->RowCount(), c.row);

    gridtyping::DoubleClickCell(*grid, c.row, col);
    gridtyping::Key(Qt::Key_A, Qt::ControlModifier);
    gridtyping::Keys(QString::fromUtf8(c.keys));
    ASSERT_NE(gridtyping::OpenList(), nullptr) << "the keys open no list";
    gridtyping::Key(Qt::Key_Tab);

    EXPECT_EQ(gridtyping::OpenList(), nullptr);
    EXPECT_EQ(grid->Row(), c.row + c.tabDown);
    EXPECT_EQ(grid->Col(), next);
    EXPECT_EQ(grid->EditText(c.row, col), QString::fromUtf8(c.keys));
    if (c.tabDown) {
        EXPECT_FALSE(grid->DataChanged());
    } else {
        EXPECT_EQ(grid->EditRow(), c.row) << "the row was written on Tab";
        gridtyping::Keys(QString::fromUtf8(c.nextKeys));
        EXPECT_TRUE(grid->EditText(c.row, next).endsWith(QString::fromUtf8(c.nextKeys), Qt::CaseInsensitive))
            << grid->EditText(c.row, next).toStdString();
    }
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
}

const ListOpenTab kListOpenTab[] = {
    // "2" is unit 1's own row: the duplicate's message waits until the row is left.
    {"UnitsEditorInterno", {{kUnits}, "dbgUnitàImmobiliare"}, "Interno", "2", "Cognome", "Conti"},
    {"UnitsEditorCognome", {{kUnits}, "dbgUnitàImmobiliare"}, "Cognome", "Pro", "Nome", "Anna"},
    {"OwnersCognome", {{kUnits, kUnitRecord}, "dbgProprietario"}, "Cognome", "Pro", "Nome", "Anna"},
    {"UnitMetersInterno", {{kUnitMeters}, "dbgData"}, "Interno", "2", "Proprietario", ""},
    {"UnitMetersUbicazione", {{kUnitMeters}, "dbgData"}, "Ubicazione", "Ca", "Matricola", "M9"},
    {"CategoriesGruppo", {{kUnits, kUnitRecord, "tab:altri dati...", kCategories}, "dbgData"}, "Gruppo", "A", "Codice",
     "7"},
    // One column: Tab leaves the row, which is written, as without the list.
    {"GeneralMeterStaircases", {{"Acqua > Misuratore generale"}, "dbgMisuratoreScala"}, "Scala",
     "AD - Palazzina A/Scala D", "Scala", "", 0, 1},
};

INSTANTIATE_TEST_SUITE_P(Grids, ListOpenTabTest, ::testing::ValuesIn(kListOpenTab),
                         [](const auto& info) { return std::string(info.param.name); });

// A cell of the new row that the row fills with a default when it starts,
// typed into after a click; then the keys that complete the row and leave it.
struct Defaulted {
    const char* name;
    GridRoute to;
    const char* column;
    const char* keys;
    const char* rest;    // typed from the cell on to complete the row, "" to leave it pending
    const char* stored;  // rows that hold the typed row once it is left
};

void PrintTo(const Defaulted& c, std::ostream* out) { *out << c.name; }

class DefaultedCellTest : public GridKeysTest, public ::testing::WithParamInterface<Defaulted> {};

// The first key replaces the default: the cell shows what was typed.
TEST_P(DefaultedCellTest, TheFirstKeyReplacesTheDefault) {
    const Defaulted& c = GetParam();
    UserDriver user(Main(), dialogs);
    forms::DbGrid* grid = OpenGrid(user, c.to);
    ASSERT_TRUE(grid);
    const int row = grid->RowCount();
    const int col = ColumnOf(*grid, c.column);
    ASSERT_GE(col, 0);

    ASSERT_TRUE(UserDriver::TypeInCell(*grid, row, QString::fromUtf8(c.column), QString::fromUtf8(c.keys)));

    EXPECT_EQ(grid->EditText(row, col), QString::fromUtf8(c.keys));
    if (*c.rest) {
        gridtyping::Keys(QString::fromUtf8(c.rest));
        gridtyping::Key(Qt::Key_Down);
        EXPECT_FALSE(grid->DataChanged());
        EXPECT_EQ(Count(c.stored), 1);
    }
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
}

const Defaulted kDefaulted[] = {
    {"ReadingInvoices", {{kReadings, "tab:Fatture di riferimento"}, "dbgFatturaRiferimento"}, "Fattura",
     "Bolletta prova", "\t\t01/03/2026\t\t12",
     "[Hyd_Fattura] WHERE [Fattura] = 'Bolletta prova' AND [Id Lettura] IS NOT NULL"},
    {"UnitMeterDigits", {{kUnitMeters}, "dbgData"}, "Numero di cifre intere", "6", "", ""},
    {"OwnerCode", {{kUnits, kUnitRecord}, "dbgProprietario"}, "Codice", "7", "", ""},
};

INSTANTIATE_TEST_SUITE_P(Grids, DefaultedCellTest, ::testing::ValuesIn(kDefaulted),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
