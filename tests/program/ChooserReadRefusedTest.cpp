#include "support/FaultAnswers.h"
#include "support/SeededOnAFailingDisk.h"
#include "support/UserDriver.h"
#include "support/WriteLockHolder.h"

#include "registry/state/CurrentIds.h"
#include "shell/frmMain.h"
#include "shell/frmSceltaCondominio.h"

#include <QPushButton>

namespace {

using dialogs::Answer;

// Principale > Scelta condominio while another program holds the database
// exclusively from before the chooser opens: it cannot read its lists nor the
// current condominium's administrator; every box answered Ignora, the chooser
// closed with Annulla, the lock still held as the main window's caption is
// read again. Once the lock is gone the program still works for the current
// condominium's administrator.
TEST(ChooserReadRefusedTest, TheCurrentAdministratorStays) {
    ProgramOnAFailingDisk program({});
    FaultAnswers answers;
    UserDriver user(program.Main(), answers);
    const QString administrator = registry::frmAnaAmministratore().IdAmministratore;
    const QString condominium = registry::frmAnaCondominio().IdCondominio;
    ASSERT_FALSE(administrator.isEmpty());

    WriteLockHolder lock;
    bool shown = false;
    answers.OnErrors({Answer::Ignore});
    // Each read under the lock waits its time out before the chooser shows.
    UserDriver::WhenShown<shell::frmSceltaCondominio>(
        [&](shell::frmSceltaCondominio& chooser) {
            shown = true;
            UserDriver::Click(chooser.cmdChiudi);
        },
        60000);
    ASSERT_TRUE(lock.HoldExclusive(program.MainDatabaseFile()));
    ASSERT_TRUE(user.Menu(QStringLiteral("Principale > Scelta condominio")));
    lock.Release();
    ASSERT_TRUE(shown);

    EXPECT_FALSE(answers.Errors().isEmpty()) << answers.messages().join('\n').toStdString();
    EXPECT_EQ(registry::frmAnaCondominio().IdCondominio, condominium);
    EXPECT_EQ(registry::frmAnaAmministratore().IdAmministratore, administrator) << "the current administrator changed";
    program.ExpectLeftWhole();
    EXPECT_TRUE(answers.failures().isEmpty()) << answers.failures().join('\n').toStdString();
}

}  // namespace
