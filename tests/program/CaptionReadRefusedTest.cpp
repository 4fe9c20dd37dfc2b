#include "support/FaultAnswers.h"
#include "support/SeededOnAFailingDisk.h"
#include "support/UserDriver.h"
#include "support/WriteLockHolder.h"

#include "registry/state/CurrentIds.h"
#include "shell/frmMain.h"
#include "shell/frmSceltaCondominio.h"

#include <QLabel>
#include <QPushButton>

namespace {

using dialogs::Answer;

// Principale > Scelta condominio, closed with Chiudi while another program
// holds the database exclusively: the main window's caption cannot read the
// current condominium's administrator, and its box is answered Interrompi,
// the lock gone meanwhile: the program still works for that administrator.
TEST(CaptionReadRefusedTest, TheCurrentAdministratorStays) {
    ProgramOnAFailingDisk program({});
    FaultAnswers answers;
    UserDriver user(program.Main(), answers);
    const QString administrator = registry::frmAnaAmministratore().IdAmministratore;
    ASSERT_FALSE(administrator.isEmpty());

    WriteLockHolder lock;
    bool shown = false;
    answers.OnErrors({Answer::Abort});
    // The lock goes as the first box shows: each read under it waits its time out.
    answers.onMessage([&](const dialogs::ScriptedDialogService::Shown& box) {
        if (box.text.startsWith(QStringLiteral("ERRORE "))) lock.Release();
    });
    UserDriver::WhenShown<shell::frmSceltaCondominio>([&](shell::frmSceltaCondominio& chooser) {
        shown = true;
        ASSERT_TRUE(lock.HoldExclusive(program.MainDatabaseFile()));
        UserDriver::Click(chooser.cmdChiudi);
    });
    ASSERT_TRUE(user.Menu(QStringLiteral("Principale > Scelta condominio")));
    ASSERT_TRUE(shown);
    lock.Release();

    EXPECT_FALSE(answers.Errors().isEmpty()) << answers.messages().join('\n').toStdString();
    EXPECT_EQ(registry::frmAnaAmministratore().IdAmministratore, administrator) << "the current administrator changed";
    EXPECT_EQ(program.First(QStringLiteral("SELECT [Id Amministratore] FROM Ana_Condominio WHERE [Id Condominio] = %1;")
                                .arg(registry::frmAnaCondominio().IdCondominio)),
              administrator);
    program.ExpectLeftWhole();
    EXPECT_TRUE(answers.failures().isEmpty()) << answers.failures().join('\n').toStdString();
}

// The same, the lock held until the chooser has closed: the caption's
// failure is said once, not once for each of its lookups, and the panel
// keeps the administrator and the condominium it showed.
TEST(CaptionReadRefusedTest, SaidOnceAndThePanelKept) {
    ProgramOnAFailingDisk program({});
    FaultAnswers answers;
    UserDriver user(program.Main(), answers);
    const QString panel = program.Main().Panel(shell::kPanelAmministratore)->text();
    ASSERT_FALSE(panel.trimmed().isEmpty());

    WriteLockHolder lock;
    answers.OnErrors({Answer::Abort});
    UserDriver::WhenShown<shell::frmSceltaCondominio>([&](shell::frmSceltaCondominio& chooser) {
        ASSERT_TRUE(lock.HoldExclusive(program.MainDatabaseFile()));
        UserDriver::Click(chooser.cmdChiudi);
    });
    ASSERT_TRUE(user.Menu(QStringLiteral("Principale > Scelta condominio")));
    lock.Release();

    EXPECT_EQ(answers.Errors().size(), 1) << answers.messages().join('\n').toStdString();
    EXPECT_EQ(program.Main().Panel(shell::kPanelAmministratore)->text(), panel);
    program.ExpectLeftWhole();
    EXPECT_TRUE(answers.failures().isEmpty()) << answers.failures().join('\n').toStdString();
}

}  // namespace
