#include "support/GridTyping.h"
#include "support/ProgramFixture.h"

#include "platform/forms/DbGrid.h"
#include "shell/frmMain.h"
#include "water/readings/frmHydWizard.h"

#include <QApplication>
#include <QLineEdit>

namespace {

using dialogs::Answer;

QString Notice(int taken) { return QStringLiteral("Testo troppo lungo: inseriti i primi %1 caratteri").arg(taken); }

// The seeded condominium, the program started on it.
class NoticeAfterRestoreTest : public ::testing::Test, public ProgramFixture {
protected:
    NoticeAfterRestoreTest() {
        SeedCondominium();
        Start();
        dialogs.clear();
    }
};

// A failed check of the wizard's step leaves its message in the status bar;
// a paste into the post code that gives the colours back and is cut shows
// the cut's notice after the restore emptied the status bar.
TEST_F(NoticeAfterRestoreTest, TheWizardsPostCodeCutAfterAFailedCheckSaysSo) {
    UserDriver user(Main(), dialogs);
    bool shown = false;
    UserDriver::WhenShown<water::frmHydWizard>([&](water::frmHydWizard& wizard) {
        shown = true;
        UserDriver::Click(UserDriver::Button(wizard, QStringLiteral("Avanti >")));
        UserDriver::Click(UserDriver::Button(wizard, QStringLiteral("Avanti >")));
        EXPECT_EQ(Main().StatusMessage(), QStringLiteral("Il campo CODICE è obbligatorio"));
        for (const auto& [label, text] : {std::pair{"Denominazione:", "Condominio Po"}, {"Indirizzo:", "Via Po 2"},
                                          {"Comune:", "Torino"}, {"Provincia:", "TO"}, {"Stato:", "ITALIA"}})
            UserDriver::Type(UserDriver::Field(wizard, QString::fromUtf8(label)), QString::fromUtf8(text));
        auto* cap = qobject_cast<QLineEdit*>(UserDriver::Field(wizard, QStringLiteral("CAP:")));
        ASSERT_TRUE(cap);
        UserDriver::Type(cap, QStringLiteral("1"));
        gridtyping::PasteOver(cap, QStringLiteral("001234567"));
        EXPECT_EQ(cap->text(), QStringLiteral("00123"));
        EXPECT_EQ(Main().StatusMessage(), Notice(5));
        UserDriver::Click(UserDriver::Button(wizard, QStringLiteral("Annulla")));
    });
    ASSERT_TRUE(user.Menu(QStringLiteral("Principale > Nuovo condominio")));
    EXPECT_TRUE(shown);
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
}

// The unit meters' new row refused for its Interno; a long paste into its
// Matricola gives the column its colours back and is cut to the field: the
// cut's notice shows after the restore.
TEST_F(NoticeAfterRestoreTest, AUnitMetersSerialCutAfterARefusedRowSaysSo) {
    UserDriver user(Main(), dialogs);
    ASSERT_TRUE(user.Menu(QStringLiteral("Acqua > Misuratori delle unità immobiliari")));
    forms::DbGrid* grid = UserDriver::Grid(*Main().ActiveForm(), QStringLiteral("dbgData"));
    ASSERT_TRUE(grid);
    const int row = grid->RowCount();
    ASSERT_TRUE(UserDriver::TypeInCell(*grid, row, QStringLiteral("Interno"), QStringLiteral("ZZ")));
    if (gridtyping::OpenList()) gridtyping::Key(Qt::Key_Return);
    gridtyping::Key(Qt::Key_Return);
    dialogs.answer(Answer::Ok);
    ASSERT_TRUE(UserDriver::ClickCell(*grid, 0, QStringLiteral("Interno")));
    ASSERT_EQ(dialogs.messages(), QStringList{QStringLiteral("La voce digitata nell'elenco INTERNO non esiste")});
    ASSERT_EQ(grid->Row(), row);

    ASSERT_TRUE(UserDriver::TypeInCell(*grid, row, QStringLiteral("Matricola"), QStringLiteral("M")));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor) << "no cell editor has the keyboard";
    gridtyping::PasteOver(editor, QString(300, QLatin1Char('M')));
    EXPECT_EQ(editor->text(), QString(20, QLatin1Char('M')));
    EXPECT_EQ(Main().StatusMessage(), Notice(20));
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
}

}  // namespace
