/*
 * Tests the staircases window: which staircases it shows, what it proposes for a new one, which
 * entries it refuses and what a save writes besides the staircase itself. Buildings, staircases
 * and meters are seeded before the window opens. The parameterized test types a code and a name
 * and compares the message with the row counts. The last test makes the second write of a save
 * fail through a database trigger, then removes the trigger and saves again.
 */
#include "RegistryFixture.h"

#include "data/ui/RecordCommands.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/TextBox.h"
#include "registry/frmAnaPalazzina.h"
#include "registry/frmAnaScala.h"

namespace {

using dialogs::Answer;
using registry::windows::frmAnaPalazzina;
using registry::windows::frmAnaScala;

class StaircaseTest : public RegistryTest {
protected:
    // Two "*" presets open the window on neither a particular building nor a particular staircase,
    // as the tests need that do not come from the buildings window.
    frmAnaScala& openAll() {
        return open<frmAnaScala>(QStringLiteral("frmAnaScala"), data::OpenKind::OpenOrFocus,
                                 {{QStringLiteral("IdPalazzina"), QStringLiteral("*")},
                                  {QStringLiteral("IdScala"), QStringLiteral("*")}});
    }
};

TEST_F(StaircaseTest, OpenedFromTheBuildingOnBItShowsThatBuildingsStaircasesOnB) {
    const QString a = database.addPalazzina(condominio, QStringLiteral("A"));
    database.addScala(a, QStringLiteral("A"));
    database.addScala(a, QStringLiteral("B"));
    // A second building with its own staircase: if the window ignored the building it was opened
    // from, the count below would be 3 instead of 2.
    database.addScala(database.addPalazzina(condominio, QStringLiteral("C")), QStringLiteral("A"));
    auto& buildings = open<frmAnaPalazzina>(QStringLiteral("frmAnaPalazzina"), data::OpenKind::OpenOrFocus,
                                            {{QStringLiteral("IdPalazzina"), QStringLiteral("*")}});
    // Row 1 is staircase B of building A, since A and B are listed in order.
    buildings.dbgScala->setRow(1);
    buildings.cmdApriScala_Click();

    auto* window = dynamic_cast<frmAnaScala*>(windows.Loaded(QStringLiteral("frmAnaScala")));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Data()->Recordset()->RecordCount(), 2);
    EXPECT_EQ(window->txtCodiceScala->Text(), "B");
    data::RecAddNew(*window);
    // The proposed letter follows the last one of this building, so A and B give C. The new record
    // also takes over the building's id, without which it would belong nowhere.
    EXPECT_EQ(window->txtCodiceScala->Text(), "C");
    EXPECT_EQ(window->txtIdPalazzina->Text(), a);
}

// Every staircase shown and none stored: there is no building to put a new one in.
TEST_F(StaircaseTest, WithoutABuildingChosenNoStaircaseIsStarted) {
    database.addPalazzina(condominio, QStringLiteral("A"));
    // Scripted before the window opens, because the message already appears during the opening.
    dialogs.answer(Answer::Ok);
    frmAnaScala& window = openAll();
    EXPECT_EQ(dialogs.messages(), QStringList{registry::windows::kPalazzinaDaScegliere});
    // The refusal must not leave a half-started record, which a later save could try to write.
    EXPECT_NE(window.Data()->EditMode(), dao::dbEditAdd);
    EXPECT_EQ(database.count(QStringLiteral("Ana_Scala")), 0);
}

// What is typed over the proposed code and the blank name. An empty message stands for an accepted
// save.
struct ScalaCase {
    const char* name;
    QString code;
    QString scala;
    QString message;
};

void PrintTo(const ScalaCase& c, std::ostream* out) { *out << c.name; }

class StaircaseSaveTest : public StaircaseTest, public ::testing::WithParamInterface<ScalaCase> {};

// A staircase saved from this window links the condominium's unserved
// staircases to its general meters; a duplicate code or name is refused.
TEST_P(StaircaseSaveTest, CodeAndNameAreUniqueInTheBuilding) {
    const QString a = database.addPalazzina(condominio, QStringLiteral("A"));
    database.addScala(a, QStringLiteral("A"));
    // Without a general meter there would be nothing to link, and the link counts below would
    // prove nothing.
    database.addGeneralMeter(condominio);
    frmAnaScala& window = openAll();
    data::RecAddNew(window);
    // Staircase A is stored, so B is proposed before the case types its own code.
    EXPECT_EQ(window.txtCodiceScala->Text(), "B");
    window.txtCodiceScala->setText(GetParam().code);
    window.txtScala->setText(GetParam().scala);
    expectMessage(GetParam().message);
    data::RecUpdate(window);
    EXPECT_EQ(firstMessage(), GetParam().message);
    const bool saved = GetParam().message.isEmpty();
    EXPECT_EQ(database.count(QStringLiteral("Ana_Scala")), saved ? 2 : 1);
    // An accepted save links two staircases, the new one and the stored A that had no link yet. A
    // refused save links none, so A stays unlinked too.
    EXPECT_EQ(database.count(QStringLiteral("Hyd_Misuratore generale/Scala")), saved ? 2 : 0);
}

// "a" collides with the stored code "A", and "scala a" with its name: uniqueness ignores letter
// case, while the message quotes the text as typed.
INSTANTIATE_TEST_SUITE_P(
    Checks, StaircaseSaveTest,
    ::testing::Values(ScalaCase{"Accepted", "B", "Scala B", ""},
                      ScalaCase{"CodeTaken", "a", "Scala B", "Il CODICE SCALA   -> a <-   è già presente"},
                      ScalaCase{"NameTaken", "B", "scala a", "La descrizione della SCALA   -> scala a <-   è già presente"},
                      ScalaCase{"NoName", "B", "", " Il campo SCALA è obbligatorio"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The staircase and its links are one save: when the links cannot be written
// nothing is kept, and the staircase stays on screen as typed, ready to save again.
TEST_F(StaircaseTest, AFailedLinkRollsTheStaircaseBackAndKeepsWhatWasTyped) {
    const QString a = database.addPalazzina(condominio, QStringLiteral("A"));
    database.addScala(a, QStringLiteral("A"));
    database.addGeneralMeter(condominio);
    // The trigger aborts each insert into the link table, so the staircase can be written but its
    // links cannot.
    database.db().connection().exec(QStringLiteral(
        "CREATE TRIGGER [refuse links] BEFORE INSERT ON [Hyd_Misuratore generale/Scala] BEGIN SELECT RAISE(ABORT, 'no'); END;"));
    frmAnaScala& window = openAll();
    data::RecAddNew(window);
    window.txtScala->setText(QStringLiteral("Scala B"));
    // Abort gives up the save when the error box appears.
    dialogs.answer(Answer::Abort);
    data::RecUpdate(window);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("Insert_ScalaIntoMisuratoreGenerale")));
    // Still the seeded staircase alone: the insert of the new one was undone together with the
    // links.
    EXPECT_EQ(database.count(QStringLiteral("Ana_Scala")), 1);
    // The record must remain a new one. If it counted as stored, the next save would try to update
    // a row that the rollback has removed.
    EXPECT_EQ(window.Data()->EditMode(), dao::dbEditAdd);
    EXPECT_EQ(window.txtScala->Text(), "Scala B");
    EXPECT_TRUE(window.txtScala->DataChanged());
    EXPECT_FALSE(main.status.contains(QStringLiteral("aggiornamento effettuato")));

    database.db().connection().exec(QStringLiteral("DROP TRIGGER [refuse links];"));
    // Saves again without retyping anything, which works only because the text and the add mode
    // survived the failure. The two links are those of A and B.
    data::RecUpdate(window);
    EXPECT_EQ(database.count(QStringLiteral("Ana_Scala"), QStringLiteral("[Scala] = 'Scala B'")), 1);
    EXPECT_EQ(database.count(QStringLiteral("Hyd_Misuratore generale/Scala")), 2);
}

}  // namespace
