#include "support/SeededOnAFailingDisk.h"
#include "support/Routes.h"
#include "support/SeededRows.h"
#include "support/UserDriver.h"

#include "data/ui/DataEvents.h"
#include "data/ui/DataForm.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/GridColumn.h"
#include "shell/frmMain.h"

#include <QPointer>

#include <tuple>
#include <vector>

namespace {

using dialogs::Answer;

const char* const kUnits = "Anagrafiche > Unità immobiliari";
const char* const kUnitRecord = "Apri: UNITA' IMMOBILIARE";
const char* const kMeters = "Acqua > Misuratori delle unità immobiliari";
const char* const kTree = "Anagrafiche > Vista ad albero per... > Condominio";
const char* const kUnitValue = "Palazzina A scala A interno 1: 250";
const QString kIo = QStringLiteral("ERRORE '3043 Errore di disco o di rete.'");

// A row typed in a grid, then written while the database file refuses every
// write: saved with the record (F3), or left on its own for another row.
struct TypedRow {
    const char* name;
    std::vector<const char*> route;
    const char* grid;
    int row;  // -1: the new-row line
    std::vector<std::pair<const char*, const char*>> cells;  // column caption, text typed
    bool saved;                                              // F3, else a click on the row above
    const char* procedure;                                   // the one box names it
    const char* stored;                                      // a count that is 1 once the row is written
    friend void PrintTo(const TypedRow& c, std::ostream* os) { *os << c.name; }
};

struct Answered {
    const char* name;
    Answer answer;
};

void PrintTo(const Answered& a, std::ostream* os) { *os << a.name; }

// The seeded condominium with a commitment and a millesimal value, written
// through a disk that fails on demand.
class RolledBackRowTest : public SeededOnAFailingDisk,
                          public ::testing::WithParamInterface<std::tuple<TypedRow, Answered>> {
protected:
    RolledBackRowTest() : SeededOnAFailingDisk{AddCommitment, AddMillesimalValue} {}
    QString Text(forms::DbGrid& grid, int row, const char* caption) const {
        return grid.CellText(row, grid.Columns(QString::fromUtf8(caption))->ColIndex());
    }
};

// Riprova once the disk has healed writes the row (with the record when it
// was saved with it); after Interrompi or Ignora nothing is stored and the
// row shows as typed, still pending, never as a stored row: closing the
// window then asks to save it, and Sì stores it.
TEST_P(RolledBackRowTest, ARowIsStoredOrStaysPendingAsTyped) {
    const auto& [c, a] = GetParam();
    UserDriver user(Main(), dialogs);
    QPointer<QWidget> window = Reach(Main(), user, c.route);
    ASSERT_TRUE(window);
    forms::DbGrid* grid = UserDriver::Grid(*window, QString::fromUtf8(c.grid));
    ASSERT_TRUE(grid);
    const int rows = grid->RowCount();
    const int row = c.row < 0 ? rows : c.row;
    ASSERT_EQ(Count(c.stored), 0);
    for (const auto& [column, text] : c.cells)
        ASSERT_TRUE(UserDriver::TypeInCell(*grid, row, QString::fromUtf8(column), QString::fromUtf8(text)));
    ASSERT_TRUE(grid->DataChanged());

    const bool retried = a.answer == Answer::Retry;
    disk.FailDatabaseFile();
    dialogs.onMessage([&](const dialogs::ScriptedDialogService::Shown& box) {
        if (retried && box.text.startsWith(kIo)) disk.Heal();
    });
    dialogs.answer(a.answer);
    if (c.saved) UserDriver::Key(Qt::Key_F3);
    else UserDriver::ClickCell(*grid, row == 0 ? 1 : 0, QString::fromUtf8(c.cells.front().first));
    disk.Heal();

    ASSERT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join('\n').toStdString();
    EXPECT_TRUE(dialogs.messages().front().startsWith(kIo)) << dialogs.messages().front().toStdString();
    EXPECT_TRUE(dialogs.messages().front().contains(QStringLiteral("Nel modulo '%1'").arg(QString::fromUtf8(c.procedure))))
        << dialogs.messages().front().toStdString();
    EXPECT_EQ(Count(c.stored), retried ? 1 : 0);
    EXPECT_EQ(grid->DataChanged(), !retried);
    if (!retried) {
        EXPECT_EQ(grid->EditRow(), row);
        EXPECT_EQ(grid->RowCount(), rows) << "a new row is not drawn as stored";
        for (const auto& [column, text] : c.cells)
            EXPECT_EQ(Text(*grid, row, column).toUpper(), QString::fromUtf8(text).toUpper()) << column;
    }

    dialogs.clear();
    if (!retried) dialogs.answer(Answer::Yes);
    ASSERT_TRUE(UserDriver::ClickCloseBox(*window));
    EXPECT_EQ(dialogs.messages(), retried ? QStringList() : QStringList{data::kSavePrompt});
    EXPECT_TRUE(!window || !window->isVisible());
    EXPECT_EQ(Count(c.stored), 1);
}

const TypedRow kRows[] = {
    {"NewOwner", {kUnits, kUnitRecord}, "dbgProprietario", -1, {{"Cognome", "Sesto"}, {"Nome", "Druso"}}, true,
     "DataUpdate",
     "SELECT Count(*) FROM Ana_Proprietario INNER JOIN Ana_Anagrafica ON Ana_Proprietario.[Id Anagrafica] = "
     "Ana_Anagrafica.[Id Anagrafica] WHERE Cognome = 'Sesto' AND Nome = 'Druso';"},
    {"ShareChange", {kUnits, kUnitRecord}, "dbgProprietario", 0, {{"Possesso (%)", "50"}}, true, "DataUpdate",
     "SELECT Count(*) FROM Ana_Proprietario WHERE [Percentuale di possesso] = 50;"},
    {"EndDate", {kUnits, kUnitRecord}, "dbgProprietario", 0, {{"Data di fine", "31/12/2030"}}, true, "DataUpdate",
     "SELECT Count(*) FROM Ana_Proprietario WHERE [Data di fine] Is Not Null;"},
    {"MeterSavedWithF3", {kMeters}, "dbgData", 0, {{"Nota", "Rivisto"}}, true, "DataUpdate",
     "SELECT Count(*) FROM Hyd_Misuratore WHERE Nota = 'Rivisto';"},
    {"MeterLeft", {kMeters}, "dbgData", -1, {{"Interno", "2"}, {"Matricola", "MNEW1"}}, false,
     "DbGridData_UpdateMisuratore", "SELECT Count(*) FROM Hyd_Misuratore WHERE Matricola = 'MNEW1';"},
    {"CommitmentLeft", {"Acqua > Impegni minimi"}, "dbgData", 0, {{"Impegno minimo", "33"}}, false,
     "DbGridData_UpdateImpegniMinimi", "SELECT Count(*) FROM [Hyd_Impegno minimo] WHERE [Impegno minimo] = 33;"},
    {"MillesimalValueLeft", {kTree, kUnitValue}, "dbgData", 0, {{"Valore millesimale", "300"}}, false,
     "DbGridData_UpdateMillesimo", "SELECT Count(*) FROM Ana_Millesimo WHERE Valore = 300;"},
};

const Answered kAnswers[] = {{"RiprovaAfterHealing", Answer::Retry}, {"Interrompi", Answer::Abort}, {"Ignora", Answer::Ignore}};

INSTANTIATE_TEST_SUITE_P(Answers, RolledBackRowTest, ::testing::Combine(::testing::ValuesIn(kRows), ::testing::ValuesIn(kAnswers)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
