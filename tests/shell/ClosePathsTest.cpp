/*
 * Changes a field in a data window and closes it by four routes, two of which also end the
 * program. OpenChangedWindow sets the scene, Close takes the route, and Open and Stored then tell
 * whether the window survived and what the file holds. Answers to the save prompt are queued
 * before the close that raises it.
 */
#include "ShellFixture.h"

#include "data/frmDatabase.h"
#include "data/ui/DataEvents.h"
#include "platform/dao/Recordset.h"
#include "shell/CommandKeys.h"
#include "shell/Commands.h"
#include "shell/frmSceltaCondominio.h"
#include "support/AdminWindow.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>

using dialogs::Answer;

namespace {

// Every way the user closes a data window, or the program with it, goes
// through the window's save prompt.
class ClosePathsTest : public ShellTest {
protected:
    // The main window loaded and a data window open on the one administrator, its surname retyped.
    QPointer<TestWindow> OpenChangedWindow() {
        LoadMain();
        shell::InstallCommands(*main);
        // The database file outlives a round of the loop below, so later rounds find the row
        // already there.
        if (Count("Ana_Amministratore") == 0)
            Db().Execute("INSERT INTO [Ana_Amministratore] ([Amministratore], [Cognome]) VALUES ('Amm 01', 'Cognome 1')");
        auto* window = new TestWindow;
        main->ShowChild(*window);
        window->txtCognome->setText("Cambiato");
        // The QPointer becomes null when the window is deleted, which Open relies on.
        return window;
    }

    // The stored surname, read from the file also after the program closed its databases.
    QString Stored() {
        auto db = dao::Database::Open(data::DatabaseForm().NameDb());
        auto rs = db->OpenRecordset("SELECT [Cognome] FROM [Ana_Amministratore]");
        return rs->Value("Cognome").toString();
    }

    static bool Open(const QPointer<TestWindow>& window) {
        // A closed window is deleted through a posted event; until that is delivered the pointer
        // would still be set.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window && !window->isHidden();
    }
};

enum class Path { CloseBox, Chiudi, Esci, ChooserEsci };

void Close(shell::frmMain& main, TestWindow& window, Path path) {
    switch (path) {
    // The parent is the MDI subwindow, the one that carries the close box.
    case Path::CloseBox: window.parentWidget()->close(); break;
    case Path::Chiudi: main.CommandRouter(shell::Command::FileChiudi); break;
    case Path::Esci: main.CommandRouter(shell::Command::FileEsci); break;
    case Path::ChooserEsci: {
        shell::frmSceltaCondominio chooser(main);
        chooser.Form_Load();
        // The chooser's button ends the program only while no condominium is current; otherwise it
        // would cancel and test another route.
        ASSERT_EQ(chooser.cmdChiudi->text(), "&Esci");
        chooser.cmdChiudi_Click();
        break;
    }
    }
}

TEST_F(ClosePathsTest, EveryPathAsksAnnullaKeepsEverythingOpenAndNoClosesWithoutSaving) {
    const struct {
        const char* name;
        Path path;
        bool endsProgram;
    } cases[] = {{"close box", Path::CloseBox, false},
                 {"Chiudi", Path::Chiudi, false},
                 {"Esci", Path::Esci, true},
                 {"chooser's Esci", Path::ChooserEsci, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the previous route's messages, so the two prompts counted below, one for Cancel
        // and one for No, belong to this route.
        dialogs.clear();
        QPointer<TestWindow> window = OpenChangedWindow();
        dialogs.answer(Answer::Cancel);
        Close(*main, *window, c.path);
        EXPECT_TRUE(Open(window));
        EXPECT_FALSE(main->Ended());
        EXPECT_EQ(window->txtCognome->text(), "Cambiato");

        dialogs.answer(Answer::No);
        Close(*main, *window, c.path);
        EXPECT_FALSE(Open(window));
        EXPECT_EQ(main->Ended(), c.endsProgram);
        EXPECT_EQ(dialogs.messages(), QStringList(2, data::kSavePrompt));
        EXPECT_EQ(Stored(), "Cognome 1");
        // The main window goes and the database closes, so that the next round loads both afresh.
        main.reset();
        data::DatabaseForm().CloseDb();
    }
}

TEST_F(ClosePathsTest, SìAtTheProgramsEndSavesOrStaysWithOnlyTheChecksMessage) {
    QPointer<TestWindow> window = OpenChangedWindow();
    window->failCheck = true;
    // Yes answers the save prompt and Ok the message of the failed check. The window and the
    // program then stay, with no further box.
    dialogs.answer(Answer::Yes).answer(Answer::Ok);
    main->CommandRouter(shell::Command::FileEsci);
    EXPECT_TRUE(Open(window));
    EXPECT_FALSE(main->Ended());
    EXPECT_EQ(dialogs.messages(), QStringList({data::kSavePrompt, kCheckMessage}));

    window->failCheck = false;
    dialogs.answer(Answer::Yes);
    main->CommandRouter(shell::Command::FileEsci);
    EXPECT_TRUE(main->Ended());
    EXPECT_EQ(Stored(), "Cambiato");
}

}  // namespace
