#include "support/SeededOnAFailingDisk.h"
#include "support/SeededRows.h"
#include "support/UserDriver.h"

#include "data/ui/DataEvents.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/GridColumn.h"
#include "shell/frmMain.h"

#include <QRegularExpression>

namespace {

using dialogs::Answer;

// The seeded condominium with a commitment, written through a disk that fails on demand.
class AfterAFailedSaveTest : public SeededOnAFailingDisk {
protected:
    AfterAFailedSaveTest() : SeededOnAFailingDisk{AddCommitment} {}
    QStringList Errors() const { return dialogs.messages().filter(QRegularExpression(QStringLiteral("^ERRORE "))); }
};

// How the disk fails while the commitment's row is saved by a move.
struct FailedMove {
    const char* name;
    void (FailingDisk::*fail)();
    Answer answer;
    friend void PrintTo(const FailedMove& c, std::ostream* os) { *os << c.name; }
};

class CommitmentAfterAFailedSaveTest : public AfterAFailedSaveTest, public ::testing::WithParamInterface<FailedMove> {};

// Acqua > Impegni minimi: a commitment changed to 33, then ">" while the disk
// fails: one box, nothing stored, the row still pending. Once the disk has
// healed, ">" stores it through the window's own row writer, without a box:
// the window's source, which cannot be written, is never put in edit, so no
// 3027 follows, then or at a later Salva.
TEST_P(CommitmentAfterAFailedSaveTest, TheNextMoveOnAHealedDiskStoresTheRow) {
    const FailedMove& c = GetParam();
    UserDriver user(Main(), dialogs);
    ASSERT_TRUE(user.Menu(QStringLiteral("Acqua > Impegni minimi")));
    forms::DbGrid* grid = UserDriver::Grid(*Main().ActiveForm(), QStringLiteral("dbgData"));
    ASSERT_TRUE(grid);
    const char* const stored = "SELECT Count(*) FROM [Hyd_Impegno minimo] WHERE [Impegno minimo] = 33;";
    ASSERT_TRUE(UserDriver::TypeInCell(*grid, 0, QStringLiteral("Impegno minimo"), QStringLiteral("33")));

    (disk.*c.fail)();
    dialogs.answer(c.answer);
    ASSERT_TRUE(user.Toolbar(QStringLiteral("Vai al successivo")));
    disk.Heal();
    ASSERT_EQ(Errors().size(), 1) << dialogs.messages().join('\n').toStdString();
    EXPECT_EQ(Count(stored), 0);
    EXPECT_TRUE(grid->DataChanged());
    EXPECT_EQ(grid->CellText(0, grid->Columns(QStringLiteral("Impegno minimo"))->ColIndex()), QStringLiteral("33"));

    dialogs.clear();
    ASSERT_TRUE(user.Toolbar(QStringLiteral("Vai al successivo")));
    EXPECT_EQ(dialogs.messages(), QStringList());
    EXPECT_EQ(Count(stored), 1);
    EXPECT_FALSE(grid->DataChanged());

    ASSERT_TRUE(user.Toolbar(QStringLiteral("Salva")));
    EXPECT_EQ(dialogs.messages(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Disks, CommitmentAfterAFailedSaveTest,
                         ::testing::Values(FailedMove{"FillIgnora", &FailingDisk::Fill, Answer::Ignore},
                                           FailedMove{"FailDatabaseFileInterrompi", &FailingDisk::FailDatabaseFile,
                                                      Answer::Abort}),
                         [](const ::testing::TestParamInfo<FailedMove>& info) { return std::string(info.param.name); });

// Acqua > Misuratori delle unità immobiliari: a Nota typed on a stored meter,
// F3 while the database file refuses every write, Interrompi: the file reads
// nothing until the disk heals, so the staircase cannot be put back yet. Once
// it has healed, the row left for the next one is written after the staircase
// is put back, and the next row's delete (Elimina) goes through.
TEST_F(AfterAFailedSaveTest, ARowAndADeleteAfterAPutBackThatCouldNotFinish) {
    UserDriver user(Main(), dialogs);
    ASSERT_TRUE(user.Menu(QStringLiteral("Acqua > Misuratori delle unità immobiliari")));
    forms::DbGrid* grid = UserDriver::Grid(*Main().ActiveForm(), QStringLiteral("dbgData"));
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->RowCount(), 2);
    const QString other = grid->CellText(1, grid->Columns(QStringLiteral("Id Misuratore"))->ColIndex());
    ASSERT_FALSE(other.isEmpty());
    const int meters = Count("SELECT Count(*) FROM Hyd_Misuratore;");
    ASSERT_TRUE(UserDriver::TypeInCell(*grid, 0, QStringLiteral("Nota"), QStringLiteral("Rivisto")));

    disk.FailDatabaseFile();
    dialogs.answer(Answer::Abort);
    UserDriver::Key(Qt::Key_F3);
    disk.Heal();
    ASSERT_EQ(Errors().size(), 1) << dialogs.messages().join('\n').toStdString();
    ASSERT_EQ(Count("SELECT Count(*) FROM Hyd_Misuratore WHERE Nota = 'Rivisto';"), 0);
    ASSERT_TRUE(grid->DataChanged());

    dialogs.clear();
    ASSERT_TRUE(UserDriver::ClickCell(*grid, 1, QStringLiteral("Matricola")));
    EXPECT_EQ(dialogs.messages(), QStringList());
    EXPECT_EQ(Count("SELECT Count(*) FROM Hyd_Misuratore WHERE Nota = 'Rivisto';"), 1);
    EXPECT_FALSE(grid->DataChanged());

    dialogs.answer(Answer::Yes);
    ASSERT_TRUE(user.Toolbar(QStringLiteral("Elimina")));
    EXPECT_EQ(dialogs.messages(), QStringList{data::kDeletePrompt});
    EXPECT_EQ(Count("SELECT Count(*) FROM Hyd_Misuratore;"), meters - 1);
    EXPECT_EQ(First(QStringLiteral("SELECT Count(*) FROM Hyd_Misuratore WHERE [Id Misuratore] = %1;").arg(other)).toInt(), 0);
}

}  // namespace
