/*
 * Runs the record commands against the fixture's database: save, delete, move, find, cancel and
 * the commands that open a tool window. A typical test adds rows named "Amm 01" upward, opens a
 * window on them, queues answers for the boxes it expects and runs a command. It then compares the
 * window's current record, the status text and the boxes with the rows in the table, which valueOf
 * reads by a query of its own. FakeTools stands in for the tool windows and records what the
 * commands hand to them. The primary key functions share one current key, so the order in which
 * windows use them matters.
 */
#include "EngineFixture.h"

#include "data/PrimaryKey.h"
#include "data/frmDatabase.h"
#include "data/ui/DataEvents.h"
#include "data/ui/ListTools.h"
#include "data/ui/RowVanished.h"
#include "data/ui/RecordCommands.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/Label.h"

#include <QDateTime>

using dialogs::Answer;

namespace {

using SaveTest = EngineTest;

TEST_F(SaveTest, TheFirstRecordOfAnEmptyTableRebuildsTheSet) {
    auto window = openWindow();
    // No RecAddNew comes first: on an empty table, typing and saving is enough to create the
    // record.
    window->txtAmministratore->setText("Rossi");
    // One second of slack on either side allows for a stored time without fractions of a second.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    data::RecUpdate(*window);
    // Taken after the save, because rebuilding the set may replace the recordset and leave an
    // earlier reference dangling.
    dao::Recordset& rs = *window->Data()->Recordset();
    EXPECT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(window->Data()->EditMode(), dao::dbEditNone);
    EXPECT_EQ(current(*window), "Rossi");
    EXPECT_EQ(main.status, kAdminCaption + ": aggiornamento effettuato");
    EXPECT_EQ(window->updateAfter, 1);
    // The test does not fill in the user or the time; the save stamps both on the row.
    EXPECT_EQ(valueOf("SELECT [SysUtente] FROM [Ana_Amministratore]").toString(), "admin");
    const QDateTime stamped = valueOf("SELECT [SysDataOra] FROM [Ana_Amministratore]").toDate();
    EXPECT_GE(stamped, before);
    EXPECT_LE(stamped, QDateTime::currentDateTime().addSecs(1));
}

TEST_F(SaveTest, ANewRecordAmongOthersStaysCurrent) {
    addAdministrators(3);
    auto window = openWindow();
    data::RecAddNew(*window);
    window->txtAmministratore->setText("Amm 00");
    data::RecUpdate(*window);
    EXPECT_EQ(window->Data()->EditMode(), dao::dbEditNone);
    // The window must stay on the record just saved and not fall back to "Amm 01", the first of
    // the earlier rows.
    EXPECT_EQ(current(*window), "Amm 00");
    EXPECT_EQ(window->Data()->Recordset()->RecordCount(), 4);
    EXPECT_EQ(main.status, kAdminCaption + ": aggiornamento effettuato");
    // A lower bound, so that further menu refreshes during a save do not break the test.
    EXPECT_GE(main.menuActivations, 2);
}

TEST_F(SaveTest, AnEmptiedTextBoxIsStoredAsNull) {
    addAdministrators(2);
    auto window = openWindow();
    window->txtCognome->setText("");
    data::RecUpdate(*window);
    // An empty string in the column would fail here: the table must hold Null, which SQL
    // comparisons treat differently from ''.
    EXPECT_TRUE(valueOf("SELECT [Cognome] FROM [Ana_Amministratore] WHERE [Amministratore] = 'Amm 01'").isNull());
}

TEST_F(SaveTest, AFailingCheckLeavesTheRecordInEditWithoutFurtherBoxes) {
    addAdministrators(2);
    auto window = openWindow();
    data::RecAddNew(*window);
    window->txtAmministratore->setText("Nuovo");
    window->failCheck = true;
    // One answer for one box. The check shows its own message, and the save that it stops must not
    // add an error box on top.
    dialogs.answer(Answer::Ok);
    data::RecUpdate(*window);
    EXPECT_EQ(dialogs.messages(), QStringList({kCheckMessage}));
    // The record is still being added, so the user can correct the text and save again; the count
    // of 2 below shows that nothing reached the table.
    EXPECT_EQ(window->Data()->EditMode(), dao::dbEditAdd);
    EXPECT_FALSE(main.history.contains(kAdminCaption + ": aggiornamento effettuato"));
    EXPECT_EQ(valueOf("SELECT COUNT(*) FROM [Ana_Amministratore]").toInt64(), 2);
}

TEST_F(SaveTest, ANewRecordCancelledInTheSavePromptKeepsTheEditWithoutAnErrorBox) {
    addAdministrators(2);
    auto window = openWindow();
    window->txtAmministratore->setText("Cambiato");
    // Starting a new record over unsaved changes first asks whether to save them. Cancel stops the
    // whole command, so the window is not in add mode and the typed text survives.
    dialogs.answer(Answer::Cancel);  // "Salvare le modifiche apportate ai dati?"
    data::RecAddNew(*window);
    EXPECT_EQ(dialogs.messages(), QStringList({data::kSavePrompt}));
    EXPECT_NE(window->Data()->EditMode(), dao::dbEditAdd);
    EXPECT_EQ(window->txtAmministratore->Text(), "Cambiato");
}

// Termina gives the save up: the record stays in its edit as typed, still to
// be saved or dropped.
TEST_F(SaveTest, AWriteErrorIsReportedAndTerminaKeepsTheRecordAsTyped) {
    addAdministrators(1);
    auto window = openWindow();
    const QString tooLong(41, QChar('x'));  // the field holds 40
    window->txtAmministratore->setText(tooLong);
    dialogs.answer(Answer::Abort);
    data::RecUpdate(*window);
    // Restricted to message boxes, so dialogs of another kind would not count.
    ASSERT_EQ(dialogs.shown(dialogs::ScriptedDialogService::Kind::Message).size(), 1u);
    // The box carries the engine's error number and the name of the command in which the write
    // failed.
    EXPECT_TRUE(dialogs.messages()[0].contains("3163"));
    EXPECT_TRUE(dialogs.messages()[0].contains("RecUpdate"));
    // Read from the recordset itself, not from the data control: the edit buffer must still be
    // open, or the typed text could not be saved later.
    EXPECT_EQ(window->Data()->Recordset()->EditMode(), dao::dbEditInProgress);
    EXPECT_EQ(window->txtAmministratore->Text(), tooLong);
    EXPECT_TRUE(window->txtAmministratore->DataChanged());
    // The window shows the long text while the table still has the old one, so the failed write
    // left no trace in the row.
    EXPECT_EQ(valueOf("SELECT [Amministratore] FROM [Ana_Amministratore]").toString(), "Amm 01");
    EXPECT_FALSE(main.history.contains(kAdminCaption + ": aggiornamento effettuato"));
}

using DeleteTest = EngineTest;

TEST_F(DeleteTest, ThePromptAndWhereTheWindowLands) {
    addAdministrators(4);
    auto window = openWindow();
    data::RecMoveNext(*window);  // "Amm 02"
    dialogs.answer(Answer::Yes);
    data::RecDelete(*window);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    const auto& box = dialogs.shown()[0];
    EXPECT_EQ(box.text, QString("Eliminare i dati correnti") + QChar(10) + QChar(10) +
                            "(non sarà possibile annullare questa modifica)");
    EXPECT_EQ(box.title, "Hydrova - " + kAdminCaption);
    EXPECT_EQ(box.buttons, dialogs::Buttons::YesNo);
    EXPECT_EQ(box.icon, dialogs::Icon::Exclamation);
    // After a delete the window moves to the following record, so "Amm 02" gives way to "Amm 03".
    EXPECT_EQ(current(*window), "Amm 03");
    EXPECT_EQ(main.status, kAdminCaption + ": eliminazione effettuata");
    EXPECT_EQ(window->deleteBefore, 1);

    data::RecMoveLast(*window);  // "Amm 04"
    dialogs.answer(Answer::Yes);
    data::RecDelete(*window);
    // The last record has no successor, so here the window steps back. With "Amm 02" and "Amm 04"
    // gone, "Amm 01" and "Amm 03" are the two rows counted below.
    EXPECT_EQ(current(*window), "Amm 03");
    EXPECT_EQ(valueOf("SELECT COUNT(*) FROM [Ana_Amministratore]").toInt64(), 2);
}

TEST_F(DeleteTest, NothingDeletedShowsNoDeletedMessage) {
    addAdministrators(3);
    auto window = openWindow();
    data::RecMoveNext(*window);
    main.SetStatusMessage("_");

    dialogs.answer(Answer::No);
    data::RecDelete(*window);
    EXPECT_EQ(current(*window), "Amm 02");
    // A No ends the command before the window's own delete hook runs; in the second half a Yes
    // lets it run once.
    EXPECT_EQ(window->deleteBefore, 0);

    window->windowDeletes = true;  // the window takes the delete over and cancels the control's
    dialogs.answer(Answer::Yes);
    data::RecDelete(*window);
    EXPECT_EQ(window->deleteBefore, 1);
    EXPECT_EQ(current(*window), "Amm 02");

    // The history is searched instead of the current status, since a later text could have covered
    // a wrongly shown message.
    EXPECT_FALSE(main.history.contains(kAdminCaption + ": eliminazione effettuata"));
    EXPECT_EQ(valueOf("SELECT COUNT(*) FROM [Ana_Amministratore]").toInt64(), 3);
}

TEST_F(DeleteTest, WithoutTheRightNoPromptAppears) {
    addAdministrators(2);
    auto window = openWindow();
    // Cleared after the window was opened, so the right has to be read at the moment of the
    // delete. No answer is queued, as no box may appear.
    data::DatabaseForm().Eliminazione = false;
    data::RecDelete(*window);
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(valueOf("SELECT COUNT(*) FROM [Ana_Amministratore]").toInt64(), 2);
}

TEST_F(DeleteTest, ARecordDeletedMeanwhileThenGoToLastEndsOnTheLast) {
    addAdministrators(5);
    auto window = openWindow();
    data::RecMoveNext(*window);
    data::RecMoveNext(*window);  // "Amm 03"
    // A second recordset removes the row on which the window stands. The window still holds "Amm
    // 03" as its current record when it is told to move.
    auto other = db->OpenRecordset("SELECT * FROM [Ana_Amministratore] WHERE [Amministratore] = 'Amm 03'");
    other->Delete();
    data::RecMoveLast(*window);
    EXPECT_EQ(current(*window), "Amm 05");

    // An edit of a record that vanished cannot be saved: one plain message
    // says the record is gone, and the move still ends on the last record.
    data::RecMovePrevious(*window);  // "Amm 04"
    db->Execute("DELETE FROM [Ana_Amministratore] WHERE [Amministratore] = 'Amm 04'");
    window->txtCognome->setText("Cambiato");
    // Yes answers the prompt to save the pending change; Ok closes the message that the record is
    // gone. Leaving the record triggers the save, so both boxes come out of the one move.
    dialogs.answer(Answer::Yes).answer(Answer::Ok);
    data::RecMoveLast(*window);
    EXPECT_EQ(dialogs.shown().back().text, data::kRecordNonPiuPresente);
    EXPECT_EQ(current(*window), "Amm 05");
    // Five rows less the two deleted behind the window's back.
    EXPECT_EQ(window->Data()->Recordset()->RecordCount(), 3);
    EXPECT_EQ(main.status, "Ultimo");
}

using MoveTest = EngineTest;

TEST_F(MoveTest, MovesStopAtTheEnds) {
    addAdministrators(2);
    auto window = openWindow();
    data::RecMovePrevious(*window);
    EXPECT_EQ(current(*window), "Amm 01");
    data::RecMoveLast(*window);
    data::RecMoveNext(*window);
    EXPECT_EQ(current(*window), "Amm 02");
    // A recordset can step past its last row, where no record is current. The command must not
    // leave the window there.
    EXPECT_FALSE(window->Data()->Recordset()->Eof());
}

TEST_F(MoveTest, CancelRebuildsTheSetAndKeepsTheMessageMark) {
    addAdministrators(2);
    auto window = openWindow();
    window->txtCognome->setText("Cambiato");
    // The underscore matters: StatusBar_GetMsg turns a text that contains one into the mark "_".
    main.SetStatusMessage("riga_uno");
    data::RecAnnulla(*window);
    EXPECT_EQ(window->txtCognome->text(), "Cognome 1");
    EXPECT_EQ(main.status, "Primo");  // the rebuilt set shows its first record
    main.SetStatusMessage("riga_uno");
    // Without a record source there is no first record to show, so "Primo" does not replace the
    // status and the mark for "riga_uno" remains.
    window->Data()->setRecordSource(QString());
    data::RecAnnulla(*window);
    EXPECT_EQ(main.status, "_");
}

TEST_F(MoveTest, APendingFindIsClearedOnlyWhenItRan) {
    addAdministrators(3);
    auto window = openWindow();
    window->DataFindFirstCriteria = "[Amministratore] = 'Amm 03'";
    data::DataFindFirst(*window);
    EXPECT_EQ(current(*window), "Amm 03");
    EXPECT_TRUE(window->DataFindFirstCriteria.isEmpty());

    // A search without a match still counts as run: the criterion is cleared and the window stays
    // on its record.
    window->DataFindFirstCriteria = "[Amministratore] = 'nessuno'";
    data::DataFindFirst(*window);
    EXPECT_EQ(current(*window), "Amm 03");
    EXPECT_TRUE(window->DataFindFirstCriteria.isEmpty());

    // An unknown field makes the search fail with an error box. Giving up with Abort leaves the
    // criterion in place, still pending.
    window->DataFindFirstCriteria = "[Campo inesistente] = 1";
    dialogs.answer(Answer::Abort);  // Termina
    data::DataFindFirst(*window);
    EXPECT_EQ(window->DataFindFirstCriteria, "[Campo inesistente] = 1");
}

TEST_F(MoveTest, DataInitializeClearsEveryDataControl) {
    addAdministrators(1);
    auto window = openWindow();
    window->Data()->setTag("x");
    auto* lookup = new forms::DataControl(window.get());
    lookup->setRecordSource("Ana_Condominio");
    lookup->setTag("Ana_Condominio");
    // Registration makes the second control known to the window, so that DataInitialize can reach
    // it as well as the main one.
    window->RegisterDataControl(lookup);
    data::DataInitialize(*window);
    for (forms::DataControl* data : {window->Data(), lookup}) {
        EXPECT_EQ(data->DatabaseName(), "");
        EXPECT_EQ(data->RecordSource(), "");
        EXPECT_EQ(data->Tag(), "");
    }
}

// The tools' windows as the commands see them: what they were given.
class FakeTools : public data::ListTools {
public:
    // The command owns this window through a unique_ptr and may destroy it before the test looks,
    // so what it saw is copied into FakeTools, which must outlive it.
    class Pick : public data::PickListForm {
    public:
        // The command appends a blank and the calling window's caption to this text, giving
        // "Elenco: " followed by kAdminCaption.
        explicit Pick(FakeTools& tools) : tools_(tools) { setCaption("Elenco:"); }
        void ShowModal() override;

    private:
        FakeTools& tools_;
    };
    class Find : public data::FindForm {
    public:
        explicit Find(FakeTools& tools) : tools_(tools) {}
        void ShowModal() override { ++tools_.finds; }

    private:
        FakeTools& tools_;
    };
    class Sort : public data::SortForm {
    public:
        void ShowModal() override {}
    };
    class Excel : public data::ExportForm {
    public:
        explicit Excel(FakeTools& tools) : tools_(tools) {}
        // Keeps just the pointer, to be compared with the window that was active.
        void ShowModal() override { tools_.exported = SourceForm; }

    private:
        FakeTools& tools_;
    };

    FakeTools() : previous_(data::SetTools(this)) {}
    ~FakeTools() override { data::SetTools(previous_); }
    // Returned by reference because the sort window is shared between calls, whereas the three
    // factories below build a new window that the caller owns.
    data::SortForm& frmOrdinamento() override { return sort; }
    std::unique_ptr<data::PickListForm> NewFoglioDati() override { return std::make_unique<Pick>(*this); }
    std::unique_ptr<data::FindForm> NewTrova() override { return std::make_unique<Find>(*this); }
    std::unique_ptr<data::ExportForm> NewExcel() override { return std::make_unique<Excel>(*this); }

    Sort sort;
    int finds = 0;
    data::DataForm* exported = nullptr;
    // What the pick list was given, and the row it chooses ("" closes without a choice).
    QString criteria, caption, source, table, choose;
    int rows = 0;

private:
    data::ListTools* previous_;
};

void FakeTools::Pick::ShowModal() {
    // Copied before a choice is made, because the same member carries the result back and is
    // overwritten further down.
    tools_.criteria = DataFindFirstCriteria;
    tools_.caption = Caption();
    tools_.source = Data()->RecordSource();
    tools_.table = DataTableName;
    tools_.rows = Data()->Recordset()->RecordCount();
    // Leaves flagSelezionato untouched, which the command takes as closed without a choice.
    if (tools_.choose.isEmpty()) return;
    // The order is fixed: the key needs its table first, then the chosen row must be current
    // before Refresh reads the values from it, and GetCriteria can then build the condition that
    // leads the caller to that row.
    data::PrimaryKey_Initialize(DataTableName);
    Data()->Recordset()->FindFirst("[Amministratore] = '" + tools_.choose + "'");
    data::PrimaryKey_Refresh(*Data()->Recordset());
    DataFindFirstCriteria = data::PrimaryKey_GetCriteria("=");
    flagSelezionato = true;
}

using ToolCommandTest = EngineTest;

TEST_F(ToolCommandTest, PickListOpensOnTheRecordAndMovesToTheChoice) {
    addAdministrators(4);
    FakeTools tools;
    auto window = openWindow();
    data::RecMoveNext(*window);
    // Read before the command, since the pick list overwrites the shared key with that of the
    // chosen row.
    const QString key = data::PrimaryKey_GetCriteria("=");
    tools.choose = "Amm 04";
    data::RecFoglioDati(*window);
    EXPECT_EQ(tools.criteria, key);
    EXPECT_EQ(tools.caption, "Elenco: " + kAdminCaption);
    EXPECT_EQ(tools.source, kAdminSource);
    EXPECT_EQ(tools.table, "Ana_Amministratore");
    EXPECT_EQ(tools.rows, 4);
    EXPECT_EQ(current(*window), "Amm 04");
}

TEST_F(ToolCommandTest, PickListClosedWithoutAChoiceLeavesTheWindowAndItsKey) {
    addAdministrators(4);
    FakeTools tools;
    auto window = openWindow();
    data::RecMoveNext(*window);
    const QString key = data::PrimaryKey_GetCriteria("=");
    data::RecFoglioDati(*window);
    EXPECT_EQ(current(*window), "Amm 02");
    // The shared key must still describe "Amm 02"; otherwise later commands would act on a record
    // other than the one shown.
    EXPECT_EQ(data::PrimaryKey_GetCriteria("="), key);
}

TEST_F(ToolCommandTest, FindNeedsABoundTextBox) {
    addAdministrators(1);
    FakeTools tools;
    auto window = openWindow();
    window->setActiveControl(window->txtCognome);
    data::RecTrova(*window);
    EXPECT_EQ(tools.finds, 1);

    // Three controls that fail in different ways: a text box without a field, a grid, and a label
    // that has a field but is not a text box. Being bound is not enough, and neither is being a
    // text box.
    auto* grid = new forms::DbGrid(window.get());
    auto* label = new forms::Label(window.get());
    label->setDataField("Cognome");
    // The casts give the list one element type, without which the loop's list could not be
    // deduced.
    for (QWidget* control : {static_cast<QWidget*>(window->txtUnbound), static_cast<QWidget*>(grid),
                             static_cast<QWidget*>(label)}) {
        window->setActiveControl(control);
        dialogs.answer(Answer::Ok);
        data::RecTrova(*window);
    }
    // Still 1 from the bound text box, so none of the three refusals opened the find window.
    EXPECT_EQ(tools.finds, 1);
    ASSERT_EQ(dialogs.shown().size(), 3u);
    for (const auto& box : dialogs.shown()) {
        EXPECT_EQ(box.text, "Funzione non disponibile in questo contesto");
        EXPECT_EQ(box.icon, dialogs::Icon::Information);
        EXPECT_EQ(box.title, "Hydrova");
    }
}

TEST_F(ToolCommandTest, ExportTakesTheActiveDataWindow) {
    FakeTools tools;
    // With no data window open yet, the command has nothing to export and says so in a critical
    // box.
    dialogs.answer(Answer::Ok);
    data::RecExcel();
    EXPECT_EQ(dialogs.messages(), QStringList({"Nessun dato da inviare ad 'Excel'"}));
    EXPECT_EQ(dialogs.shown()[0].icon, dialogs::Icon::Critical);

    addAdministrators(1);
    auto window = openWindow();
    data::RecExcel();
    EXPECT_EQ(tools.exported, window.get());
}

}  // namespace
