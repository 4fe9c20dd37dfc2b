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

// A grid's row typed in and left pending, on the grid's window; in another
// window, reached from its menu, a record the row refers to is deleted with
// Elimina and Sì; then the grid's window chosen again in "Finestra".
struct ReferenceGone {
    const char* name;
    std::vector<const char*> route;  // to the grid's window
    const char* grid;
    const char* column;
    bool newRow;                     // typed on the grid's new-row line, else in its first row
    const char* keys;                // typed into the row's cell
    const char* pick;                // the entry then clicked in the cell's list, "" for none
    std::vector<const char*> other;  // to the window that deletes, standing on the record to delete
    int yes;                         // the questions of that delete answered Sì
    QString message;                 // the one box the user sees back on the grid
    bool pending;                    // the row stays as typed (else it is let go)
    const char* shown;               // what the cell shows then, "" not looked at
    const char* stored;              // a query over what is stored afterwards
    const char* answer;              // and its answer
};

void PrintTo(const ReferenceGone& c, std::ostream* out) { *out << c.name; }

QString NotInList(const char* list) {
    return QStringLiteral("La voce digitata nell'elenco ") + QString::fromUtf8(list) + QStringLiteral(" non esiste");
}

// The seeded condominium with a reading of its general meter, every unit
// meter's value 100 in it and the invoice "F-1" of 100 linked to it; the
// location "Garage", which no meter stores, and the person "Abate Ugo", tied
// to no unit.
class ReferenceGoneTest : public ::testing::Test,
                          public ProgramFixture,
                          public ::testing::WithParamInterface<ReferenceGone> {
protected:
    ReferenceGoneTest() {
        SeedCondominium();
        Load();
        const QString reading = AddReading(*this);
        AddReadingInvoice(*this, reading);
        AddConsumptions(*this, reading);
        Insert(QStringLiteral("Hyd_Ambiente"), {QStringLiteral("Ambiente")}, {dao::Variant(QStringLiteral("Garage"))});
        Insert(QStringLiteral("Ana_Anagrafica"),
               {QStringLiteral("Id Condominio"), QStringLiteral("Cognome"), QStringLiteral("Nome"),
                QStringLiteral("Nominativo")},
               {dao::Variant(First(QStringLiteral("SELECT [Id Condominio] FROM [Ana_Condominio];")).toInt()),
                dao::Variant(QStringLiteral("Abate")), dao::Variant(QStringLiteral("Ugo")),
                dao::Variant(QStringLiteral("Abate Ugo"))});
        Start();
        dialogs.clear();
    }
};

// One plain box and no engine error, whatever the record gone; the row is
// let go and the window shows what is stored, or the row stays as the user
// typed it with the entry's name, refused until another is picked.
TEST_P(ReferenceGoneTest, OnePlainBoxAndNothingWrittenOntoTheRecordGone) {
    const ReferenceGone& c = GetParam();
    UserDriver user(Main(), dialogs);
    QWidget* window = Reach(Main(), user, c.route);
    ASSERT_TRUE(window);
    forms::DbGrid* grid = UserDriver::Grid(*window, QString::fromUtf8(c.grid));
    ASSERT_TRUE(grid);
    const QString caption = window->windowTitle();
    const int col = grid->Columns(QString::fromUtf8(c.column))->ColIndex();
    const int row = c.newRow ? grid->RowCount() : 0;
    ASSERT_TRUE(UserDriver::TypeInCell(*grid, row, QString::fromUtf8(c.column), QString::fromUtf8(c.keys)));
    if (*c.pick) gridtyping::ClickListEntry(QString::fromUtf8(c.pick));
    ASSERT_TRUE(grid->DataChanged());

    QWidget* other = Reach(Main(), user, c.other);
    ASSERT_TRUE(other);
    ASSERT_NE(other, window);
    for (int i = 0; i < c.yes; ++i) dialogs.answer(dialogs::Answer::Yes);
    ASSERT_TRUE(user.Menu(QStringLiteral("Record > Elimina")));
    ASSERT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
    const qsizetype before = dialogs.messages().size();

    dialogs.answer(dialogs::Answer::Ok);
    ASSERT_TRUE(user.Window(caption));
    EXPECT_EQ(Main().ActiveForm(), window);
    EXPECT_EQ(dialogs.messages().mid(before), QStringList{c.message});
    EXPECT_EQ(grid->DataChanged(), c.pending);
    if (*c.shown) {
        EXPECT_EQ(grid->CellText(row, col), QString::fromUtf8(c.shown));
    }
    EXPECT_EQ(First(QString::fromUtf8(c.stored)), QString::fromUtf8(c.answer));
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
}

const ReferenceGone kReferenceGone[] = {
    // The general meter deleted, and its reading with it.
    {"ReadingUnderAConsumptionRow", {"Acqua > Lettura dei consumi"}, "dbgConsumo", "Lettura attuale", false, "150", "",
     {"Acqua > Misuratore generale"}, 1, data::kRecordNonPiuPresente, false, "",
     "SELECT Count(*) FROM [Hyd_Consumo];", "0"},
    // A new invoice typed on the reading's linked invoices.
    {"ReadingUnderALinkedInvoiceRow", {"Acqua > Lettura dei consumi", "tab:Fatture di riferimento"},
     "dbgFatturaRiferimento", "Importo", true, "120", "", {"Acqua > Misuratore generale"}, 1, data::kRecordNonPiuPresente,
     false, "", "SELECT Count(*) FROM [Hyd_Fattura];", "0"},
    // The location picked for the first unit meter, deleted in the locations' list.
    {"LocationUnderAUnitMeterRow", {"Acqua > Misuratori delle unità immobiliari"}, "dbgData", "Ubicazione", false, "Ga",
     "Garage", {"Acqua > Impostazioni > Ambienti"}, 1, NotInList("UBICAZIONE"), true, "Garage",
     "SELECT Count(*) FROM [Hyd_Misuratore] WHERE [Id Ambiente] Is Not Null;", "0"},
    // The person picked as the first unit's owner, deleted in the persons' window.
    {"PersonUnderAUnitRow", {"Anagrafiche > Unità immobiliari"}, "dbgUnitàImmobiliare", "Cognome", false, "Ab", "Abate",
     {"Anagrafiche > Proprietari/inquilini"}, 1, NotInList("COGNOME"), true, "Abate",
     "SELECT Count(*) FROM [Ana_Anagrafica] WHERE [Cognome] = 'Abate';", "0"},
    // The staircase the units are typed in, deleted with its units.
    {"StaircaseUnderAUnitRow", {"Anagrafiche > Unità immobiliari"}, "dbgUnitàImmobiliare", "Interno", false, "9", "",
     {"Anagrafiche > Scale"}, 1, data::kRecordNonPiuPresente, false, "",
     "SELECT Count(*) FROM [Ana_Unità immobiliare] WHERE [Interno] = '9';", "0"},
};

INSTANTIATE_TEST_SUITE_P(Grids, ReferenceGoneTest, ::testing::ValuesIn(kReferenceGone),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
