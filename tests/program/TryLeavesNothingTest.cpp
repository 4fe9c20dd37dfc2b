#include "support/ProgramFixture.h"
#include "support/Routes.h"
#include "support/SeededRows.h"
#include "support/WriteLockHolder.h"

#include "data/ui/RowVanished.h"
#include "platform/dao/Database.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/GridColumn.h"
#include "shell/frmMain.h"

#include <QRegularExpression>

#include <memory>
#include <string>
#include <vector>

namespace {

using dialogs::Answer;

// A grid's row found gone as it is left, and the try ended there by a read the
// database refused (another program holds it exclusively from the moment the
// user is told the row is gone): then another row typed and left, the
// database readable again. That write stores its row like any other: nothing
// the first try found gone is left for it.
struct EndedTry {
    const char* name;
    std::vector<const char*> route;  // to the grid's window
    const char* grid;
    const char* column;
    const char* gone;     // what the row found gone shows in the column
    const char* deleted;  // what another copy of the program deletes meanwhile
    const char* kept;     // what the row typed next shows in the column
    const char* typed;    // typed over it
    const char* left;     // the row clicked to leave it
    const char* stored;   // a count that reads 1 once that row is stored
    void (*seed)(const ProgramFixture&) = nullptr;
};

void PrintTo(const EndedTry& c, std::ostream* out) { *out << c.name; }

class TryLeavesNothingTest : public ::testing::Test,
                             public ProgramFixture,
                             public ::testing::WithParamInterface<EndedTry> {
protected:
    TryLeavesNothingTest() {
        SeedCondominium();
        Load();
        if (GetParam().seed) GetParam().seed(*this);
        Start();
        dialogs.clear();
    }

    static int RowShowing(forms::DbGrid& grid, const char* column, const char* text) {
        const int col = grid.Columns(QString::fromUtf8(column))->ColIndex();
        for (int row = 0; row < grid.RowCount(); ++row)
            if (grid.CellText(row, col) == QString::fromUtf8(text)) return row;
        return -1;
    }

    void DeleteInAnotherCopy(const char* sql) const {
        const std::shared_ptr<dao::Database> other = dao::Database::Open(MainDatabaseFile());
        other->Execute(QString::fromUtf8(sql), dao::dbFailOnError);
    }
};

TEST_P(TryLeavesNothingTest, TheNextRowLeftIsStored) {
    const EndedTry& c = GetParam();
    UserDriver user(Main(), dialogs);
    QWidget* window = Reach(Main(), user, c.route);
    ASSERT_TRUE(window);
    forms::DbGrid* grid = UserDriver::Grid(*window, QString::fromUtf8(c.grid));
    ASSERT_TRUE(grid);
    const QString column = QString::fromUtf8(c.column);
    const int gone = RowShowing(*grid, c.column, c.gone);
    ASSERT_GE(gone, 0);
    ASSERT_TRUE(UserDriver::TypeInCell(*grid, gone, column, QStringLiteral("Z")));
    ASSERT_NO_FATAL_FAILURE(DeleteInAnotherCopy(c.deleted));

    WriteLockHolder lock;
    dialogs.onMessage([&](const dialogs::ScriptedDialogService::Shown& box) {
        if (box.text == data::kRigaNonPiuPresente) lock.HoldExclusive(MainDatabaseFile());
        if (box.text.startsWith(QStringLiteral("ERRORE "))) lock.Release();
    });
    dialogs.answer(Answer::Ok).answer(Answer::Abort);
    ASSERT_TRUE(UserDriver::ClickCell(*grid, RowShowing(*grid, c.column, c.left), column));
    lock.Release();
    const QStringList first = dialogs.messages();
    ASSERT_EQ(first.size(), 2) << first.join('\n').toStdString();
    EXPECT_EQ(first.front(), data::kRigaNonPiuPresente);
    EXPECT_TRUE(first.back().startsWith(QStringLiteral("ERRORE "))) << first.back().toStdString();

    // The grid shows its rows as it read them last.
    dialogs.clear();
    const int kept = RowShowing(*grid, c.column, c.kept);
    ASSERT_GE(kept, 0);
    ASSERT_TRUE(UserDriver::TypeInCell(*grid, kept, column, QString::fromUtf8(c.typed)));
    ASSERT_TRUE(UserDriver::ClickCell(*grid, RowShowing(*grid, c.column, c.left), column));
    EXPECT_EQ(dialogs.messages(), QStringList());
    EXPECT_FALSE(grid->DataChanged());
    EXPECT_EQ(First(QString::fromUtf8(c.stored)), QStringLiteral("1"));
    EXPECT_GE(RowShowing(*grid, c.column, c.typed), 0);
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
}

const EndedTry kEndedTries[] = {
    // The staircases of the building, a grid bound to a data control of its own.
    {"BuildingStaircases", {"Anagrafiche > Palazzine"}, "dbgScala", "Scala", "Scala B",
     "DELETE FROM Ana_Scala WHERE [Codice scala] = 'B';", "Scala A", "Scala Y", "Scala C",
     "SELECT Count(*) FROM Ana_Scala WHERE Scala = 'Scala Y';", AddEmptyStaircase},
};

INSTANTIATE_TEST_SUITE_P(Grids, TryLeavesNothingTest, ::testing::ValuesIn(kEndedTries),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
