#include "support/ProgramFixture.h"

#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DbGrid.h"
#include "registry/frmAnaUnitaImmobiliare.h"
#include "shell/frmMain.h"
#include "support/FailingDisk.h"

namespace {

using dialogs::Answer;
using registry::windows::frmAnaUnitaImmobiliare;

struct LeftRow {
    const char* name;
    void (FailingDisk::*arm)();
    QList<Answer> answers;
    const char* box;
    friend void PrintTo(const LeftRow& c, std::ostream* os) { *os << c.name; }
};

class FailedCommitTest : public ::testing::TestWithParam<LeftRow> {};

qint64 Count(ProgramFixture& program, const QString& sql) {
    return program.Db().OpenRecordset(sql)->Fields(0).Value().toInt64();
}

// An edited row of the units editor left while the disk refuses the commit:
// the failure is shown under the row writer's name (Riprova writes it again),
// nothing of the row is stored, the row stays pending as typed, the program
// goes on, and leaving the row once the disk takes writes again stores it.
TEST_P(FailedCommitTest, LeavingAnEditedUnitRowKeepsItPending) {
    const LeftRow& c = GetParam();
    FailingDisk disk;
    ProgramFixture program;
    program.SeedCondominium();
    shell::frmMain& main = program.Start();
    UserDriver user(main, program.dialogs);
    ASSERT_TRUE(user.Menu(QStringLiteral("Anagrafiche > Unità immobiliari")));
    auto* editor = dynamic_cast<frmAnaUnitaImmobiliare*>(main.ActiveForm());
    ASSERT_TRUE(editor);
    forms::DbGrid& rows = *editor->dbgUnitaImmobiliare;
    ASSERT_GT(rows.RowCount(), 1);
    const QString named = QStringLiteral("SELECT Count(*) FROM Ana_Anagrafica WHERE Nome = 'Luigi';");
    ASSERT_TRUE(UserDriver::TypeInCell(rows, 0, QStringLiteral("Nome"), QStringLiteral("Luigi")));

    (disk.*c.arm)();
    for (Answer answer : c.answers) program.dialogs.answer(answer);
    UserDriver::ClickCell(rows, 1, QStringLiteral("Interno"));

    ASSERT_EQ(program.dialogs.messages().size(), c.answers.size());
    for (const QString& box : program.dialogs.messages()) {
        EXPECT_TRUE(box.startsWith(QString::fromUtf8(c.box))) << box.toStdString();
        EXPECT_TRUE(box.contains(QStringLiteral("Nel modulo 'UnitàImmobiliare_UpdateRow'"))) << box.toStdString();
    }
    EXPECT_EQ(main.ActiveForm(), editor);
    EXPECT_TRUE(rows.DataChanged());
    EXPECT_EQ(rows.EditRow(), 0);
    EXPECT_EQ(rows.CellText(0, frmAnaUnitaImmobiliare::ColNome), "Luigi");
    EXPECT_EQ(program.endedNow.ends(), 0);
    disk.Heal();
    EXPECT_EQ(Count(program, named), 0);

    UserDriver::ClickCell(rows, 1, QStringLiteral("Interno"));
    EXPECT_FALSE(rows.DataChanged());
    EXPECT_EQ(Count(program, named), 1);
    EXPECT_TRUE(program.dialogs.failures().isEmpty()) << program.dialogs.failures().join('\n').toStdString();
}

const char* const kFull = "ERRORE '3026 Spazio su disco insufficiente.'";
const char* const kIo = "ERRORE '3043 Errore di disco o di rete.'";

INSTANTIATE_TEST_SUITE_P(
    Answers, FailedCommitTest,
    ::testing::Values(LeftRow{"FullDiskTermina", &FailingDisk::Fill, {Answer::Abort}, kFull},
                      LeftRow{"FullDiskIgnora", &FailingDisk::Fill, {Answer::Ignore}, kFull},
                      LeftRow{"FailingDiskRiprovaThenTermina", &FailingDisk::FailDatabaseWrites,
                              {Answer::Retry, Answer::Abort}, kIo}),
    [](const ::testing::TestParamInfo<LeftRow>& info) { return std::string(info.param.name); });

}  // namespace
