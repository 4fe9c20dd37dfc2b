/*
 * Closes windows through the real close path and checks three things together: whether the window
 * went away, what the user was shown and what the table holds. The answers are queued before
 * close() is called, because the prompt takes them while the call is running.
 */
#include "EngineFixture.h"

#include "data/ui/DataEvents.h"
#include "data/ui/RecordCommands.h"
#include "platform/forms/DataControl.h"

using dialogs::Answer;

namespace {

using CloseTest = EngineTest;

// Closing a window with a changed record asks the save prompt; what the answer
// does to the window and to the stored record.
TEST_F(CloseTest, TheCloseOfAChangedRecordAsksAndFollowsTheAnswer) {
    const struct {
        const char* name;
        QList<Answer> answers;
        bool failCheck;
        bool closes;
        QString stored;
        int updateAfter;
        QStringList messages;
    } cases[] = {
        {"Annulla", {Answer::Cancel}, false, false, "Cognome 1", 0, {data::kSavePrompt}},
        {"No", {Answer::No}, false, true, "Cognome 1", 0, {data::kSavePrompt}},
        {"Sì, check fails", {Answer::Yes, Answer::Ok}, true, false, "Cognome 1", 0, {data::kSavePrompt, kCheckMessage}},
        {"Sì", {Answer::Yes}, false, true, "Cambiato", 1, {data::kSavePrompt}},
    };
    // Inserted once and shared by all the cases. The case that really writes must therefore stay
    // last, as the others expect 'Cognome 1'.
    addAdministrators(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        // A new window for each case starts with its updateAfter count at zero and its text read
        // from the table.
        auto window = openWindow();
        window->txtCognome->setText("Cambiato");
        window->failCheck = c.failCheck;
        for (Answer answer : c.answers) dialogs.answer(answer);
        EXPECT_EQ(window->close(), c.closes);
        EXPECT_EQ(window->isVisible(), !c.closes);
        EXPECT_EQ(dialogs.messages(), c.messages);
        EXPECT_EQ(dialogs.shown().at(0).title, "Hydrova - " + kAdminCaption);
        EXPECT_EQ(valueOf("SELECT [Cognome] FROM [Ana_Amministratore]").toString(), c.stored);
        EXPECT_EQ(window->updateAfter, c.updateAfter);
        if (!c.closes) {
            EXPECT_EQ(window->txtCognome->text(), "Cambiato");
        }
        // The flag stays set after a refused close, whether Annulla or the failing check refused
        // it.
        EXPECT_EQ(data::QueryUnload_Cancel, !c.closes);
    }
}

TEST_F(CloseTest, AnUnchangedRecordClosesWithoutAskingWhateverAnEarlierPromptAnswered) {
    addAdministrators(2);
    auto other = openWindow();
    other->txtCognome->setText("Cambiato");
    dialogs.answer(Answer::Cancel);
    data::RecMoveNext(*other);
    // The Cancel leaves the global flag set, and a close that trusted it without looking at its
    // own record would be refused.
    ASSERT_TRUE(data::QueryUnload_Cancel);

    auto window = openWindow();
    EXPECT_TRUE(window->close());
    // The one box is the earlier prompt of the other window.
    EXPECT_EQ(dialogs.shown().size(), 1u);
}

TEST_F(CloseTest, AFailedWriteIsReportedAndKeepsTheWindowOpenWithTheText) {
    addAdministrators(1);
    auto window = openWindow();
    const QString tooLong(41, QLatin1Char('x'));  // the field holds 40
    window->txtAmministratore->setText(tooLong);
    // Yes answers the save prompt and Abort the error box that the failed write brings up, in that
    // order.
    dialogs.answer(Answer::Yes).answer(Answer::Abort);
    EXPECT_FALSE(window->close());
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_TRUE(dialogs.messages()[1].startsWith("ERRORE '3163 ")) << dialogs.messages()[1].toStdString();
    EXPECT_TRUE(dialogs.messages()[1].contains("Nel modulo 'DataUpdate'"));
    EXPECT_EQ(window->txtAmministratore->text(), tooLong);
    EXPECT_EQ(valueOf("SELECT [Amministratore] FROM [Ana_Amministratore]").toString(), "Amm 01");
}

}  // namespace
