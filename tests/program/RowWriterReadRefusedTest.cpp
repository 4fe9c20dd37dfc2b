#include "support/FaultAnswers.h"
#include "support/SeededOnAFailingDisk.h"
#include "support/WriteLockHolder.h"
#include "support/WritePaths.h"

#include "data/ui/RowVanished.h"
#include "platform/forms/DbGrid.h"
#include "shell/frmMain.h"

#include <QPointer>

namespace {

using dialogs::Answer;
using writepaths::WritePath;

// What keeps the file from being read as the row is left.
enum class Refusal {
    AfterARefusedWrite,  // the disk refused the row's write, Interrompi, and the file cannot be read until it heals
    ExclusiveLock,       // another program holds the database exclusively
};

void PrintTo(Refusal refusal, std::ostream* out) {
    *out << (refusal == Refusal::AfterARefusedWrite ? "AfterARefusedWrite" : "ExclusiveLock");
}

class RowWriterReadRefusedTest : public ::testing::TestWithParam<Refusal> {};

// Acqua > Impegni minimi: a commitment typed and left while the file cannot
// be read: what the row's writer reads before it writes is refused. The box
// names the writer, as Errori.Txt then does; after Interrompi the row stays
// typed and pending, never let go as a row deleted elsewhere, and once the
// file can be read again leaving the row stores it with no box.
TEST_P(RowWriterReadRefusedTest, TheBoxNamesTheWriterAndTheRowStaysPending) {
    const Refusal refusal = GetParam();
    const WritePath& path = writepaths::CommitmentLeft();
    const QString writer = QStringLiteral("Nel modulo 'DbGridData_UpdateImpegniMinimi'");
    ProgramOnAFailingDisk program(path.seeds);
    FaultAnswers answers;
    UserDriver user(program.Main(), answers);
    const QPointer<QWidget> window = writepaths::ReachAndType(program, user, path);
    ASSERT_TRUE(window);
    forms::DbGrid& grid = *writepaths::Grid(*window, path);

    WriteLockHolder lock;
    answers.OnErrors({Answer::Abort});
    if (refusal == Refusal::AfterARefusedWrite) {
        program.disk.FailDatabaseFile();
        writepaths::Write(*window, path);
        ASSERT_EQ(answers.Errors().size(), 1) << answers.messages().join('\n').toStdString();
        answers.clear();
    } else {
        ASSERT_TRUE(lock.HoldExclusive(program.MainDatabaseFile()));
    }
    writepaths::Write(*window, path);
    const QStringList boxes = answers.messages();
    const std::string shown = boxes.join(QStringLiteral("\n----\n")).toStdString();
    ASSERT_FALSE(answers.Errors().isEmpty()) << shown;
    for (const QString& box : answers.Errors())
        EXPECT_TRUE(box.contains(writer)) << shown;
    EXPECT_FALSE(boxes.contains(data::kRigaNonPiuPresente)) << shown;
    EXPECT_TRUE(grid.DataChanged()) << "the row is not pending any more";

    program.disk.Heal();
    lock.Release();
    answers.clear();
    writepaths::Write(*window, path);
    EXPECT_EQ(answers.messages(), QStringList());
    EXPECT_EQ(program.Count(path.stored), 1);
    program.ExpectLeftWhole();
    EXPECT_TRUE(answers.failures().isEmpty()) << answers.failures().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Refusals, RowWriterReadRefusedTest,
                         ::testing::Values(Refusal::AfterARefusedWrite, Refusal::ExclusiveLock),
                         [](const auto& info) { return ::testing::PrintToString(info.param); });

}  // namespace
