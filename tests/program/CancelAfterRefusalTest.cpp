#include "support/StartedProgram.h"

#include "data/ui/DataEvents.h"
#include "platform/forms/Colors.h"
#include "platform/forms/TextBox.h"
#include "registry/frmAnaScala.h"
#include "shell/frmMain.h"

namespace {

using dialogs::Answer;
using registry::windows::frmAnaScala;

using CancelAfterRefusalTest = StartedProgramTest;

// Nuovo, a code typed and the description left empty, the close box, Sì: the
// check refuses the save and marks the description red. Record > Annulla goes
// back to the stored staircase, and its description shows in the colours it
// had before the refusal, not in the mark of a record given up.
TEST_F(CancelAfterRefusalTest, AnnullaShowsTheStoredRecordInItsNormalColours) {
    auto* window = user.Open<frmAnaScala>(QStringLiteral("Anagrafiche > Scale"));
    ASSERT_TRUE(window);
    forms::TextBox* description = window->txtScala;
    const QString stored = description->text();
    ASSERT_FALSE(stored.isEmpty());
    const QColor back = description->palette().color(QPalette::Base);
    const QColor fore = description->palette().color(QPalette::Text);

    ASSERT_TRUE(user.Menu(QStringLiteral("Record > Nuovo")));
    UserDriver::Type(UserDriver::Field(*window, QStringLiteral("txtCodiceScala")), QStringLiteral("Z"));
    program.dialogs.answer(Answer::Yes).answer(Answer::Ok);
    ASSERT_TRUE(UserDriver::ClickCloseBox(*window));
    ASSERT_EQ(program.dialogs.messages(), QStringList({data::kSavePrompt, " Il campo SCALA è obbligatorio"}));
    ASSERT_EQ(description->palette().color(QPalette::Base), forms::ColorFromBgr(forms::kColorRed));

    ASSERT_TRUE(user.Menu(QStringLiteral("Record > Annulla")));
    EXPECT_EQ(description->text(), stored);
    EXPECT_EQ(description->palette().color(QPalette::Base), back);
    EXPECT_EQ(description->palette().color(QPalette::Text), fore);
    EXPECT_TRUE(program.dialogs.failures().isEmpty()) << program.dialogs.failures().join('\n').toStdString();
}

}  // namespace
