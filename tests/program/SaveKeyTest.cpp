#include "support/GridTyping.h"
#include "support/ProgramFixture.h"
#include "support/Routes.h"
#include "support/SeededRows.h"

#include "data/ui/RecordCommands.h"
#include "platform/forms/GridColumn.h"

#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DbGrid.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QTest>

namespace {

// Salva's key (F3) pressed while a cell's editor is still open writes what the
// cell shows, as a click on the toolbar button would: the typed staircase is stored.
TEST(SaveKeyTest, F3WritesTheCellStillBeingTyped) {
    ProgramFixture program;
    program.Load();
    program.AddCondominioWithBuilding();
    shell::frmMain& main = program.Start();
    program.MenuItem(QStringLiteral("Anagrafiche.Palazzine"))->trigger();
    ASSERT_TRUE(main.ActiveForm());
    auto* grid = main.ActiveForm()->findChild<forms::DbGrid*>(QStringLiteral("dbgScala"));
    ASSERT_TRUE(grid);

    gridtyping::TypeKeys(*grid, grid->RowCount(), 2, QStringLiteral("B\tScala B"));
    gridtyping::Key(Qt::Key_F3);

    const auto stored = program.Db().OpenRecordset(QStringLiteral("SELECT Scala FROM Ana_Scala WHERE [Codice scala]='B'"));
    ASSERT_FALSE(stored->Eof());
    EXPECT_EQ(stored->Fields(0).Value().toString(), QStringLiteral("Scala B"));
    EXPECT_TRUE(program.dialogs.failures().isEmpty());
}

// A stored row of a grid, reached as a user reaches it, and what a user
// types into one of its columns; the entry of the column's list then clicked
// ("" for a column without one), and F3 pressed at once.
struct SavedRow {
    const char* name;
    std::vector<const char*> route;
    const char* grid;
    const char* column;
    const char* row;    // what the column shows on the row
    const char* typed;
    const char* entry;
    const char* table;
    const char* written;  // the row's condition once written
};

void PrintTo(const SavedRow& c, std::ostream* out) { *out << c.name; }

class SavedRowTest : public ::testing::TestWithParam<SavedRow>, public ProgramFixture {};

// The row changed, as typed or as picked, is written with the record, also
// where the save reads the window's only record again; and the status line
// says the save was done.
TEST_P(SavedRowTest, F3WritesTheRowChangedWithTheRecord) {
    const SavedRow& c = GetParam();
    SeedCondominium();
    Load();
    AddEmptyStaircase(*this);
    shell::frmMain& main = Start();
    dialogs.clear();
    UserDriver user(main, dialogs);
    QWidget* window = Reach(main, user, c.route);
    ASSERT_TRUE(window);
    forms::DbGrid* grid = UserDriver::Grid(*window, QString::fromUtf8(c.grid));
    ASSERT_TRUE(grid);
    const int col = grid->Columns(QString::fromUtf8(c.column))->ColIndex();
    int row = 0;
    while (row < grid->RowCount() && grid->CellText(row, col) != QString::fromUtf8(c.row)) ++row;
    ASSERT_LT(row, grid->RowCount()) << "the grid does not show the row";
    ASSERT_TRUE(UserDriver::TypeInCell(*grid, row, QString::fromUtf8(c.column), QString::fromUtf8(c.typed)));
    if (*c.entry) gridtyping::ClickListEntry(QString::fromUtf8(c.entry));
    gridtyping::Key(Qt::Key_F3);

    EXPECT_EQ(First(QStringLiteral("SELECT Count(*) FROM [%1] WHERE %2;").arg(QString::fromUtf8(c.table), QString::fromUtf8(c.written))),
              "1");
    EXPECT_FALSE(grid->DataChanged());
    EXPECT_EQ(main.StatusMessage(), window->windowTitle() + data::kUpdated);
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
}

// The unit of staircase A numbered 1 tied to the person first owning unit 1 of staircase B.
const char* const kUnitA1OfPersonB1 =
    "[Id Unità immobiliare] IN (SELECT [Id Unità immobiliare] FROM [Ana_Unità immobiliare] INNER JOIN [Ana_Scala]"
    " ON [Ana_Scala].[Id Scala] = [Ana_Unità immobiliare].[Id Scala] WHERE [Codice scala]='A' AND [Interno]='1')"
    " AND [Id Anagrafica] IN (SELECT [Id Anagrafica] FROM [Ana_Anagrafica] WHERE [Cognome]='Proprietario AB1')";

const SavedRow kSavedRows[] = {
    {"BuildingStaircase", {"Anagrafiche > Palazzine"}, "dbgScala", "Scala", "Scala B", "Scala Bis", "", "Ana_Scala",
     "[Scala]='Scala Bis'"},
    {"GeneralMeterStaircase", {"Acqua > Misuratore generale"}, "dbgMisuratoreScala", "Scala", "AB - Palazzina A/Scala B",
     "AC", "AC - Palazzina A/Scala C", "Hyd_Misuratore generale/Scala",
     "[Id Scala] IN (SELECT [Id Scala] FROM [Ana_Scala] WHERE [Codice scala]='C')"},
    {"UnitsEditorPerson", {"Anagrafiche > Unità immobiliari"}, "dbgUnitàImmobiliare", "Cognome", "Proprietario AA1",
     "Proprietario AB", "Proprietario AB1", "Ana_Proprietario", kUnitA1OfPersonB1},
    {"UnitOwner", {"Anagrafiche > Unità immobiliari", "Apri: UNITA' IMMOBILIARE"}, "dbgProprietario", "Cognome",
     "Proprietario AA1", "Proprietario AB", "Proprietario AB1", "Ana_Proprietario", kUnitA1OfPersonB1},
};

INSTANTIATE_TEST_SUITE_P(Windows, SavedRowTest, ::testing::ValuesIn(kSavedRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
