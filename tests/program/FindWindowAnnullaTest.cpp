/*
 * Runs a search with an unsaved edit pending, once for each of the two find buttons, to check that
 * cancelling the save question stops the search before the record moves or is written. The handler
 * for the modal dialog is set up first, the menu then opens the dialog, and the handler passes
 * what it saw back through a local flag for the checks that follow.
 */
#include "support/StartedProgram.h"
#include "support/WhenModal.h"

#include "data/ui/DataEvents.h"
#include "data/ui/DataForm.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/BoundControl.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbCombo.h"
#include "shell/frmMain.h"

#include <QAbstractButton>

namespace {

using dialogs::Answer;

struct FindButton {
    const char* name;
    const char* caption;
    friend void PrintTo(const FindButton& c, std::ostream* os) { *os << c.name; }
};

class FindWindowAnnullaTest : public StartedProgramTest, public ::testing::WithParamInterface<FindButton> {};

// The staircase window on "Scala A", " e" typed after the name; Record >
// Trova, "Scala B", the button, and Annulla to the save question: no other
// box, the find dialog still open, the window on Scala A with what was typed.
TEST_P(FindWindowAnnullaTest, AnnullaLeavesTheWindowAsTypedAndTheDialogOpen) {
    auto* window = user.Open<data::DataForm>(QStringLiteral("Anagrafiche > Scale"));
    ASSERT_TRUE(window);
    auto* name = dynamic_cast<forms::BoundControl*>(UserDriver::Field(*window, QStringLiteral("txtScala")));
    ASSERT_TRUE(name);
    ASSERT_EQ(name->DisplayText(), QStringLiteral("Scala A"));
    UserDriver::Type(name->Widget(), QStringLiteral("Scala A e"));
    // Emptied here so that the exact comparison of messages below sees just the boxes shown from
    // the search on.
    program.dialogs.clear();

    // Starts false, so the test also fails if the handler never runs or its assertion returns
    // early.
    bool stillOpen = false;
    auto find = OnModal([&](QWidget& dialog) {
        auto* text = dialog.findChild<forms::DbCombo*>(QStringLiteral("DBCmbTrova"));
        ASSERT_TRUE(text);
        UserDriver::Type(text, QStringLiteral("Scala B"));
        // Queued before the click, because the save question comes up while the click is being
        // handled.
        program.dialogs.answer(Answer::Cancel);
        UserDriver::Click(UserDriver::Button(dialog, QString::fromUtf8(GetParam().caption)));
        // Read before Chiudi, which closes the dialog itself.
        stillOpen = dialog.isVisible();
        UserDriver::Click(UserDriver::Button(dialog, QStringLiteral("Chiudi")));
    });
    ASSERT_TRUE(user.Menu(QStringLiteral("Record > Trova")));

    EXPECT_EQ(program.dialogs.messages(), QStringList{data::kSavePrompt});
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(main.ActiveForm(), window);
    // Code A, not B: the recordset is still on the row it had before the search.
    EXPECT_EQ(window->Data()->Recordset()->Value(QStringLiteral("Codice scala")).toString(), QStringLiteral("A"));
    EXPECT_EQ(name->DisplayText(), QStringLiteral("Scala A e"));
    EXPECT_TRUE(name->DataChanged());
    EXPECT_EQ(program.First(QStringLiteral("SELECT Count(*) FROM [Ana_Scala] WHERE [Scala] = 'Scala A e';")),
              QStringLiteral("0"));
    EXPECT_TRUE(program.dialogs.failures().isEmpty()) << program.dialogs.failures().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Finds, FindWindowAnnullaTest,
                         ::testing::Values(FindButton{"TrovaPrimo", "Trova primo"},
                                           FindButton{"TrovaSuccessivo", "Trova successivo"}),
                         [](const ::testing::TestParamInfo<FindButton>& info) { return std::string(info.param.name); });

}  // namespace
