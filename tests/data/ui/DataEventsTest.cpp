/*
 * Drives a bound window through moves, finds, closes and error events, and compares the record
 * reached, the stored values and the texts shown. Most tests follow the same path: add
 * administrators, open a window through the fixture, change a text or a grid cell, queue the
 * answer, then move. The navigation commands decide from the state of the window and its active
 * control whether to ask, save silently or drop the change. Stored values are read back by a
 * separate query, so that a change still pending in the window can't pass for a saved one.
 */
#include "EngineFixture.h"

#include "data/frmDatabase.h"
#include "data/ui/DataEvents.h"
#include "data/ui/RecordCommands.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbGrid.h"

#include <QLineEdit>
#include <QTest>

using dialogs::Answer;

namespace {

using PositionTest = EngineTest;

TEST_F(PositionTest, CaptionToolTipAndPanelFollowThePosition) {
    addAdministrators(12);
    auto window = openWindow();
    data::RecMoveNext(*window);
    data::RecMoveNext(*window);
    EXPECT_EQ(window->Data()->Caption(), kAdminCaption + " (3 di 12)");
    EXPECT_EQ(window->Data()->ToolTipText(), kAdminCaption + " (3 di 12), Ordinato per ([Amministratore])");
    // Neither the first nor the last record, so the panel is emptied.
    EXPECT_EQ(main.status, "");

    data::RecMoveLast(*window);
    EXPECT_EQ(main.status, "Ultimo");
    data::RecMoveFirst(*window);
    EXPECT_EQ(main.status, "Primo");

    data::RecAddNew(*window);
    // A record being added has no position yet and isn't counted until it is written, hence 0 of
    // 12.
    EXPECT_EQ(window->Data()->Caption(), kAdminCaption + " (0 di 12)");
    EXPECT_EQ(main.status, "");
}

TEST_F(PositionTest, OneRecordIsFirstAndATagReplacesTheCaption) {
    addAdministrators(1);
    auto window = std::make_unique<TestWindow>("SELECT * FROM [Ana_Amministratore];");
    // Set before Load, since this test builds its window without openWindow and the load already
    // writes to the panel.
    main.active = window.get();
    window->Data()->setTag("Amministratori");
    window->Load();
    // With one record both ends coincide, and the first wins over "Ultimo".
    EXPECT_EQ(main.status, "Primo");
    EXPECT_EQ(window->Data()->Caption(), "Amministratori (1 di 1)");
    EXPECT_EQ(window->Data()->ToolTipText(), "Amministratori (1 di 1)");  // no ORDER BY
}

TEST_F(PositionTest, AnEmptyTableStartsANewRecordAtOnce) {
    TestWindow window;
    main.active = &window;
    window.Load();
    EXPECT_EQ(window.Data()->EditMode(), dao::dbEditAdd);
    EXPECT_EQ(window.addNewAfter, 1);
    // "Nuovo record", then the position of a new record in an empty set.
    const qsizetype announced = main.history.indexOf("Nuovo record");
    // The history is needed because the status keeps only the last text. If the announcement is
    // absent the index is -1, and the assertion stops the test before mid() is called with it.
    ASSERT_GE(announced, 0);
    EXPECT_EQ(main.history.mid(announced).last(), "Nessun dato");
    EXPECT_EQ(window.Data()->Caption(), kAdminCaption);
}

TEST_F(PositionTest, AnEmptyTableOfAnInactiveWindowWaitsForItsActivation) {
    auto window = openWindow(kAdminSource, false);
    // The request is only remembered here; no new record starts and the after-add work has not
    // run.
    EXPECT_TRUE(window->DataAddNew);
    EXPECT_EQ(window->Data()->EditMode(), dao::dbEditNone);
    EXPECT_EQ(window->addNewAfter, 0);

    main.active = window.get();
    // Activation carries out the remembered request and clears it, so that the new record is
    // started once.
    window->Form_Activate();
    EXPECT_FALSE(window->DataAddNew);
    EXPECT_EQ(window->Data()->EditMode(), dao::dbEditAdd);
    EXPECT_EQ(window->addNewAfter, 1);
}

using SavePromptTest = EngineTest;

// No counts as a completed move: the pending text is discarded, the position advances and the
// cancel flag stays clear.
TEST_F(SavePromptTest, NoMovesOnAndDropsTheChange) {
    addAdministrators(3);
    auto window = openWindow();
    window->txtCognome->setText("Cambiato");
    dialogs.answer(Answer::No);
    data::RecMoveNext(*window);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    const auto& box = dialogs.shown()[0];
    EXPECT_EQ(box.text, "Salvare le modifiche apportate ai dati?");
    EXPECT_EQ(box.title, "Hydrova - " + kAdminCaption);
    EXPECT_EQ(box.buttons, dialogs::Buttons::YesNoCancel);
    EXPECT_EQ(box.icon, dialogs::Icon::Exclamation);
    EXPECT_EQ(current(*window), "Amm 02");
    EXPECT_EQ(valueOf("SELECT [Cognome] FROM [Ana_Amministratore] WHERE [Amministratore] = 'Amm 01'").toString(),
              "Cognome 1");
    EXPECT_FALSE(data::QueryUnload_Cancel);
}

TEST_F(SavePromptTest, CancelStaysAndTheCloseThatFollowsAsksAgain) {
    addAdministrators(3);
    auto window = openWindow();
    window->txtCognome->setText("Cambiato");
    dialogs.answer(Answer::Cancel);
    data::RecMoveNext(*window);
    EXPECT_EQ(current(*window), "Amm 01");
    EXPECT_TRUE(data::QueryUnload_Cancel);

    // The refused move left the record changed, so the close must ask on its own account rather
    // than reuse the earlier answer.
    dialogs.answer(Answer::Cancel);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    dialogs.answer(Answer::No);
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(data::QueryUnload_Cancel);
    // One prompt for the move and one for each of the two closes.
    EXPECT_EQ(dialogs.messages(), QStringList(3, data::kSavePrompt));
}

TEST_F(SavePromptTest, YesWritesTheRecordAndRunsTheAfterSaveWork) {
    addAdministrators(3);
    auto window = openWindow();
    window->txtCognome->setText("Cambiato");
    dialogs.answer(Answer::Yes);
    data::RecMoveNext(*window);
    EXPECT_EQ(current(*window), "Amm 02");
    EXPECT_EQ(valueOf("SELECT [Cognome] FROM [Ana_Amministratore] WHERE [Amministratore] = 'Amm 01'").toString(),
              "Cambiato");
    // The work after a save ran exactly once for the single write.
    EXPECT_EQ(window->updateAfter, 1);
    EXPECT_TRUE(window->QueryUnload_SavePlus);
    EXPECT_FALSE(data::QueryUnload_Cancel);
}

TEST_F(SavePromptTest, YesWithAFailingCheckStaysAndShowsOnlyTheCheck) {
    addAdministrators(3);
    auto window = openWindow();
    window->txtCognome->setText("Cambiato");
    window->failCheck = true;
    // The second answer closes the box of the check. No third message may follow, as the failed
    // save is not reported separately.
    dialogs.answer(Answer::Yes).answer(Answer::Ok);
    data::RecMoveNext(*window);
    EXPECT_EQ(dialogs.messages(), QStringList({"Salvare le modifiche apportate ai dati?", kCheckMessage}));
    EXPECT_EQ(current(*window), "Amm 01");
    EXPECT_EQ(window->txtCognome->text(), "Cambiato");
    // A failing check ends like Annulla: the move is called off, the position stays and the typed
    // text is kept for correction.
    EXPECT_TRUE(data::QueryUnload_Cancel);
    EXPECT_EQ(window->updateAfter, 0);
}

TEST_F(SavePromptTest, WithoutTheUpdateRightAMoveDropsTheChangeWithoutAsking) {
    addAdministrators(2);
    auto window = openWindow();
    window->txtCognome->setText("Cambiato");
    // Withdrawn only after the text was changed, so the record is already pending when the move
    // comes. No answer is queued because no prompt is expected.
    data::DatabaseForm().Aggiornamento = false;
    data::RecMoveNext(*window);
    EXPECT_EQ(current(*window), "Amm 02");
    EXPECT_EQ(valueOf("SELECT [Cognome] FROM [Ana_Amministratore] WHERE [Amministratore] = 'Amm 01'").toString(),
              "Cognome 1");
}

class GridPromptTest : public EngineTest {
protected:
    // The window owns the grid as its parent, so the returned pointer is valid only as long as the
    // window.
    forms::DbGrid* addGrid(TestWindow& window) {
        auto* grid = new forms::DbGrid(&window);
        grid->AddColumn("Cognome", "Cognome");
        grid->setDataSource(window.Data());
        window.setDbgData(grid);
        return grid;
    }
};

TEST_F(GridPromptTest, AMoveFromAChangedGridSavesWithoutAsking) {
    addAdministrators(3);
    auto window = openWindow();
    forms::DbGrid* grid = addGrid(*window);
    grid->setCellValue(0, 0, dao::Variant(QStringLiteral("Dalla griglia")));
    // The change was made by code, without any focus, so the grid has to be named as the active
    // control for the move to treat it as the place of the edit.
    window->setActiveControl(grid);
    data::RecMoveNext(*window);
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(current(*window), "Amm 02");
    EXPECT_EQ(valueOf("SELECT [Cognome] FROM [Ana_Amministratore] WHERE [Amministratore] = 'Amm 01'").toString(),
              "Dalla griglia");
}

// The silent save belongs to moves alone; a find from the same grid state goes through the prompt,
// and No drops the cell's change.
TEST_F(GridPromptTest, AFindFromAChangedGridStillAsks) {
    addAdministrators(3);
    auto window = openWindow();
    forms::DbGrid* grid = addGrid(*window);
    grid->setCellValue(0, 0, dao::Variant(QStringLiteral("Dalla griglia")));
    window->setActiveControl(grid);
    dialogs.answer(Answer::No);
    window->DataFindFirstCriteria = "[Amministratore] = 'Amm 03'";
    data::DataFindFirst(*window);
    EXPECT_EQ(dialogs.messages(), QStringList({"Salvare le modifiche apportate ai dati?"}));
    EXPECT_EQ(current(*window), "Amm 03");
    EXPECT_FALSE(grid->DataChanged());
    EXPECT_EQ(valueOf("SELECT [Cognome] FROM [Ana_Amministratore] WHERE [Amministratore] = 'Amm 01'").toString(),
              "Cognome 1");
}

// What the user has typed into the open editor of the first cell of the current row.
void TypeInCell(forms::DbGrid& grid, const QString& text) {
    // Row() may be negative when no row is current; the first row is taken then.
    const QModelIndex cell = grid.model()->index(qMax(0, grid.Row()), 0);
    grid.setCurrentIndex(cell);
    grid.edit(cell);
    auto* editor = grid.findChild<QLineEdit*>();
    // A fatal assertion only leaves this helper, not the test that called it. It also requires the
    // function to return void.
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    editor->selectAll();
    QTest::keyClicks(editor, text);
}

TEST_F(GridPromptTest, AMoveWithAHalfTypedCellSavesItWithoutAsking) {
    addAdministrators(3);
    auto window = openWindow();
    forms::DbGrid* grid = addGrid(*window);
    TypeInCell(*grid, "Digitato");
    // The keyboard focus is in the cell's editor, a child of the grid, yet the grid must count as
    // the active control for the silent save to apply.
    EXPECT_EQ(window->ActiveControl(), grid);
    data::RecMoveNext(*window);
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(current(*window), "Amm 02");
    EXPECT_EQ(valueOf("SELECT [Cognome] FROM [Ana_Amministratore] WHERE [Amministratore] = 'Amm 01'").toString(),
              "Digitato");
}

TEST_F(GridPromptTest, TheCloseOfAWindowWithAHalfTypedCellFollowsTheAnswer) {
    const struct {
        Answer answer;
        bool closes;
        QString stored;
    } cases[] = {{Answer::Cancel, false, "Cognome 1"}, {Answer::No, true, "Cognome 1"}, {Answer::Yes, true, "Digitato"}};
    // The cases share this one record, so Yes, the only answer that alters it, comes last.
    addAdministrators(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.answer));
        auto window = openWindow();
        forms::DbGrid* grid = addGrid(*window);
        TypeInCell(*grid, "Digitato");
        dialogs.answer(c.answer);
        EXPECT_EQ(window->close(), c.closes);
        EXPECT_EQ(valueOf("SELECT [Cognome] FROM [Ana_Amministratore]").toString(), c.stored);
        if (c.closes) continue;
        // After Annulla the half-typed text has moved from the editor into the cell and still
        // counts as unsaved.
        EXPECT_TRUE(grid->DataChanged());
        EXPECT_EQ(grid->CellText(0, 0), "Digitato");
    }
}

TEST_F(GridPromptTest, NoToAFindDropsTheHalfTypedCellForGood) {
    addAdministrators(3);
    auto window = openWindow();
    forms::DbGrid* grid = addGrid(*window);
    TypeInCell(*grid, "Digitato");
    dialogs.answer(Answer::No);
    window->DataFindFirstCriteria = "[Amministratore] = 'Amm 03'";
    data::DataFindFirst(*window);
    // Qt's views dispose of a closed editor with deleteLater. Running those deletions now shows
    // that the departing editor doesn't write its text back into the grid.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(current(*window), "Amm 03");
    EXPECT_FALSE(grid->DataChanged());
    EXPECT_EQ(grid->CellText(0, 0), "Cognome 1");
    data::RecMoveFirst(*window);
    // Still the one box from the find: a leftover change would have made this move ask again.
    EXPECT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(valueOf("SELECT [Cognome] FROM [Ana_Amministratore] WHERE [Amministratore] = 'Amm 01'").toString(),
              "Cognome 1");
}

using DeletedRecordTest = EngineTest;

TEST_F(DeletedRecordTest, TheErrorEventRequeriesAndRedoesTheMove) {
    addAdministrators(5);
    auto window = openWindow();
    data::RecMoveNext(*window);
    data::RecMoveNext(*window);  // on "Amm 03"
    // Deleted behind the window's back, so its record set still stands on a row that no longer
    // exists.
    db->Execute("DELETE FROM [Ana_Amministratore] WHERE [Amministratore] = 'Amm 03'");
    const struct {
        int action;
        QString expected;
    } cases[] = {{forms::vbDataActionMoveLast, "Amm 05"}, {forms::vbDataActionMoveFirst, "Amm 01"}};
    for (const auto& c : cases) {
        // The event is called directly, so the action that would have been under way is set by
        // hand for the handler to repeat.
        window->CurrentAction = static_cast<std::int16_t>(c.action);
        // Starts at the opposite value, so that the check proves the handler changed it and
        // suppressed the standard message.
        int response = forms::vbDataErrDisplay;
        data::DataEvent_Error(dao::err::RecordDeleted, response);
        EXPECT_EQ(response, forms::vbDataErrContinue);
        EXPECT_EQ(current(*window), c.expected);
        // Five less the deleted one: the set was really read again, not just moved.
        EXPECT_EQ(window->Data()->Recordset()->RecordCount(), 4);
    }
}

TEST_F(DeletedRecordTest, NoCurrentRecordIsWrittenToThePanelAndOtherErrorsAreLeftAlone) {
    addAdministrators(1);
    auto window = openWindow();
    int response = forms::vbDataErrDisplay;
    data::DataEvent_Error(dao::err::NoCurrentRecord, response);
    EXPECT_EQ(response, forms::vbDataErrContinue);
    EXPECT_EQ(main.status, dao::ErrorText(dao::err::NoCurrentRecord));

    response = forms::vbDataErrDisplay;
    // A code the handler doesn't deal with must leave the response untouched, so that the error is
    // still displayed.
    data::DataEvent_Error(dao::err::DuplicateKey, response);
    EXPECT_EQ(response, forms::vbDataErrDisplay);
}

}  // namespace
