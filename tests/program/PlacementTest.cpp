#include "support/ProgramFixture.h"
#include "support/WhenModal.h"
#include "support/WizardInput.h"

#include "shell/frmMain.h"
#include "water/readings/WizardCreate.h"

#include <QDialog>
#include <QPushButton>

namespace {

// Dialogs open at the centre of the window they open over, each time; a
// condominium made by the wizard is the current one.
class PlacementTest : public LoadedProgramTest {
protected:
    PlacementTest() {
        water::CreatedIds ids;
        EXPECT_TRUE(water::Wizard_AddNew(WizardInput({{"A", "A", 2, true}}), ids));
        MakeCurrent(ids.IdCondominio);
    }
    // The distance between the centres (a few pixels of rounding apart) of the modal window that opens on the
    // click and of the main window; the modal window is then closed.
    int OffCentre(const QStringList& item, const QString& closeButton) {
        int distance = -1;
        const auto seen = OnModal([&](QWidget& modal) {
            distance = (modal.frameGeometry().center() - Main().frameGeometry().center()).manhattanLength();
            if (auto* button = modal.findChild<QPushButton*>(closeButton)) button->click();
            else modal.close();
        });
        Click(item);
        return distance;
    }
};

TEST_F(PlacementTest, AnImportWindowOpensCentredOnTheProgram) {
    dialogs.answer(dialogs::Answer::Ok);  // the archive folder has no configuration
    EXPECT_LE(OffCentre({"Strumenti", "Importa archivi da DORVA5"}, "cmdChiudi"), 8);
}

TEST_F(PlacementTest, TheSortDialogFollowsTheMainWindowEachTimeItOpens) {
    Click({"Anagrafiche", "Palazzine"});
    EXPECT_LE(OffCentre({"Record", "Ordinamento rapido", "Imposta campi"}, "CmdAnnulla"), 8);
    Main().move(Main().x() + 120, Main().y() + 40);
    EXPECT_LE(OffCentre({"Record", "Ordinamento rapido", "Imposta campi"}, "CmdAnnulla"), 8);
}

}  // namespace
