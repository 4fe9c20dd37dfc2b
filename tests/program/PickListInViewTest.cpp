/*
 * Fills a condominium with extra persons, starts the program on it, and opens the pick list from
 * the last person's record to check which row is current and whether it is visible. The rows must
 * be stored before the program starts. Measurements are taken while the list is open and checked
 * after it closes.
 */
#include "support/ProgramFixture.h"

#include "platform/forms/DbGrid.h"
#include "shell/frmMain.h"
#include "support/WhenModal.h"

namespace {

// The seeded condominium with more persons than the pick list shows at once.
class PickListInViewTest : public ::testing::Test, public ProgramFixture {
protected:
    PickListInViewTest() {
        SeedCondominium();
        Load();
        const QString condominio = First(QStringLiteral("SELECT [Id Condominio] FROM [Ana_Condominio];"));
        // Codes 1000 to 1059 give 60 persons.
        for (int code = 1000; code < 1060; ++code)
            Insert(QStringLiteral("Ana_Anagrafica"),
                   {QStringLiteral("Id Condominio"), QStringLiteral("Codice anagrafica"), QStringLiteral("Cognome"),
                    QStringLiteral("Nominativo")},
                   {dao::Variant(condominio.toInt()), dao::Variant(code), dao::Variant(QStringLiteral("Persona %1").arg(code)),
                    dao::Variant(QStringLiteral("Persona %1").arg(code))});
        Start();
        dialogs.clear();
    }
};

// Shift+F1 on the last person: the list opens on that person, in view.
TEST_F(PickListInViewTest, TheListShowsTheCurrentRecordsRow) {
    UserDriver user(Main(), dialogs);
    ASSERT_TRUE(user.Menu(QStringLiteral("Anagrafiche > Proprietari/inquilini")));
    UserDriver::Key(Qt::Key_F8, Qt::ControlModifier);
    // These starting values fail the checks if the list never opens: -1 is not above 60, nor equal
    // to -1 - 1.
    int current = -1, rows = -1;
    bool inView = false;
    auto run = OnModal([&](QWidget& list) {
        auto* grid = list.findChild<forms::DbGrid*>(QStringLiteral("fgData"));
        ASSERT_TRUE(grid);
        // Pending layout and scrolling must run before positions are read.
        QApplication::processEvents();
        current = grid->Row();
        rows = grid->RowCount();
        // Both rectangles are in viewport coordinates, so a partly cut-off cell fails too.
        const QRect shown = grid->visualRect(grid->currentIndex());
        inView = shown.isValid() && grid->viewport()->rect().contains(shown);
        list.close();
    });
    UserDriver::Key(Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_GT(rows, 60);
    EXPECT_EQ(current, rows - 1);
    EXPECT_TRUE(inView) << "the current row is out of view";
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
}

}  // namespace
