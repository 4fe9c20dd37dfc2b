#include "support/ProgramFixture.h"

#include "data/ui/RowVanished.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/GridColumn.h"
#include "shell/frmMain.h"
#include "support/GridTyping.h"
#include "support/Routes.h"
#include "support/SeededRows.h"

#include <vector>

namespace {

// A grid's row typed in and left pending; in another window, reached from its
// menu, the record the row stands for is deleted with Elimina; then the grid's
// window chosen again in "Finestra".
struct DeletedElsewhere {
    const char* name;
    std::vector<const char*> route;  // to the grid's window
    const char* grid;
    const char* column;
    const char* keys;                 // typed in the first row's cell
    std::vector<const char*> other;   // to the window that deletes
    const char* otherGrid;            // the grid whose first row is clicked there before Elimina, "" for none
    const char* otherColumn;          // the column of that click
    int yes;                          // the questions of that delete answered Sì
    int rowsLeft;                     // the rows the grid shows afterwards
    const char* firstShown;           // what the first row's cell shows then, as stored
};

void PrintTo(const DeletedElsewhere& c, std::ostream* out) { *out << c.name; }

// The seeded condominium with a reading of its general meter, every unit
// meter's value 100 in it and the invoice "F-1" of 100 linked to it; the
// millesimal table "GEN" with the value 250 for the first unit.
class RowDeletedElsewhereTest : public ::testing::Test,
                                public ProgramFixture,
                                public ::testing::WithParamInterface<DeletedElsewhere> {
protected:
    RowDeletedElsewhereTest() {
        SeedCondominium();
        Load();
        const QString reading = AddReading(*this);
        AddReadingInvoice(*this, reading);
        AddConsumptions(*this, reading);
        AddMillesimalValue(*this);
        Start();
        dialogs.clear();
    }
};

// The user is told once, the row is dropped and the grid shows what is
// stored: no engine error box, whatever is answered, and nothing pending.
TEST_P(RowDeletedElsewhereTest, TheRowIsDroppedAndTheGridReadAgain) {
    const DeletedElsewhere& c = GetParam();
    UserDriver user(Main(), dialogs);
    QWidget* window = Reach(Main(), user, c.route);
    ASSERT_TRUE(window);
    forms::DbGrid* grid = UserDriver::Grid(*window, QString::fromUtf8(c.grid));
    ASSERT_TRUE(grid);
    const QString caption = window->windowTitle();
    ASSERT_TRUE(UserDriver::TypeInCell(*grid, 0, QString::fromUtf8(c.column), QString::fromUtf8(c.keys)));
    ASSERT_TRUE(grid->DataChanged());

    QWidget* other = Reach(Main(), user, c.other);
    ASSERT_TRUE(other);
    ASSERT_NE(other, window);
    if (*c.otherGrid) {
        forms::DbGrid* deleting = UserDriver::Grid(*other, QString::fromUtf8(c.otherGrid));
        ASSERT_TRUE(deleting);
        ASSERT_TRUE(UserDriver::ClickCell(*deleting, 0, QString::fromUtf8(c.otherColumn)));
    }
    for (int i = 0; i < c.yes; ++i) dialogs.answer(dialogs::Answer::Yes);
    ASSERT_TRUE(user.Menu(QStringLiteral("Record > Elimina")));
    ASSERT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();

    dialogs.answer(dialogs::Answer::Ok);
    ASSERT_TRUE(user.Window(caption));
    EXPECT_EQ(Main().ActiveForm(), window);
    EXPECT_EQ(dialogs.messages().last(), data::kRigaNonPiuPresente);
    EXPECT_FALSE(grid->DataChanged());
    ASSERT_EQ(grid->RowCount(), c.rowsLeft);
    if (c.rowsLeft > 0) {
        EXPECT_EQ(grid->CellText(0, grid->Columns(QString::fromUtf8(c.column))->ColIndex()), QString::fromUtf8(c.firstShown));
    }
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
}

const DeletedElsewhere kDeletedElsewhere[] = {
    // The first unit meter of staircase A, deleted in the unit meters' window.
    {"Consumptions", {"Acqua > Lettura dei consumi"}, "dbgConsumo", "Lettura attuale", "1",
     {"Acqua > Misuratori delle unità immobiliari"}, "dbgData", "Matricola", 1, 1, "100"},
    // The linked invoice, deleted in the invoices' window.
    {"ReadingInvoices", {"Acqua > Lettura dei consumi", "tab:Fatture di riferimento"}, "dbgFatturaRiferimento",
     "Importo", "120", {"Acqua > Fatture"}, "", "", 1, 0, ""},
    // The first unit of staircase A, with its meter, deleted in its unit record.
    {"UnitMeters", {"Acqua > Misuratori delle unità immobiliari"}, "dbgData", "Matricola", "M1",
     {"Anagrafiche > Unità immobiliari", "Apri: UNITA' IMMOBILIARE"}, "", "", 1, 1, ""},
    // The first unit of staircase A, deleted in its unit record.
    {"MillesimalValues",
     {"Anagrafiche > Vista ad albero per... > Condominio", "Palazzina A scala A interno 1: 250"}, "dbgData",
     "Valore millesimale", "5", {"Anagrafiche > Unità immobiliari", "Apri: UNITA' IMMOBILIARE"}, "", "", 1, 1, "0"},
};

INSTANTIATE_TEST_SUITE_P(Grids, RowDeletedElsewhereTest, ::testing::ValuesIn(kDeletedElsewhere),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
