#include "support/ProgramFixture.h"

#include "platform/forms/DbGrid.h"
#include "platform/forms/TextBox.h"
#include "registry/frmAnaPalazzina.h"
#include "registry/frmAnaUnitaImmobiliare.h"
#include "registry/frmAnaUnitaImmobiliareFull.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/BoundControl.h"
#include "platform/forms/Label.h"
#include "shell/frmMain.h"
#include "support/FailingDisk.h"

#include <QPushButton>


namespace {

using registry::windows::frmAnaPalazzina;
using registry::windows::frmAnaUnitaImmobiliare;
using registry::windows::frmAnaUnitaImmobiliareFull;

// Two buildings; the first is renamed and saved with F3: the header names it
// as it was written.
TEST(HeaderAfterSaveTest, TheBuildingsHeaderShowsTheNameJustSaved) {
    ProgramFixture program;
    program.Load();
    const QString condominio = program.AddCondominioWithBuilding();
    program.Insert(QStringLiteral("Ana_Palazzina"),
                   {QStringLiteral("Id Condominio"), QStringLiteral("Codice palazzina"), QStringLiteral("Palazzina")},
                   {dao::Variant(condominio.toInt()), dao::Variant(QStringLiteral("B")), dao::Variant(QStringLiteral("Sud"))});
    shell::frmMain& main = program.Start();
    UserDriver user(main, program.dialogs);
    auto* window = user.Open<frmAnaPalazzina>(QStringLiteral("Anagrafiche > Palazzine"));
    ASSERT_TRUE(window);
    ASSERT_EQ(window->TestataParts(), QStringList({"A", "Palazzina A"}));

    UserDriver::Type(UserDriver::Field(*window, QStringLiteral("txtPalazzina")), QStringLiteral("Palazzina A 2"));
    UserDriver::Key(Qt::Key_F3);
    EXPECT_EQ(window->TestataParts(), QStringList({"A", "Palazzina A 2"}));
    EXPECT_TRUE(program.dialogs.failures().isEmpty()) << program.dialogs.failures().join('\n').toStdString();
}

class UnitsHeaderTest : public ::testing::Test, public ProgramFixture {
protected:
    UnitsHeaderTest() {
        SeedCondominium();
        main = &Start();
        user = std::make_unique<UserDriver>(*main, dialogs);
    }
    frmAnaUnitaImmobiliare& openEditor() {
        EXPECT_TRUE(user->Menu(QStringLiteral("Anagrafiche > Unità immobiliari")));
        auto* editor = dynamic_cast<frmAnaUnitaImmobiliare*>(main->ActiveForm());
        EXPECT_TRUE(editor);
        return *editor;
    }

    shell::frmMain* main = nullptr;
    std::unique_ptr<UserDriver> user;
};

// The unit of the editor's first row opened with its "..." button; its
// Interno changed and saved: the unit's header and the editor behind it show
// the new Interno.
TEST_F(UnitsHeaderTest, TheUnitsHeaderAndTheEditorBehindItShowTheInternoJustSaved) {
    frmAnaUnitaImmobiliare& editor = openEditor();
    forms::DbGrid& rows = *editor.dbgUnitaImmobiliare;
    ASSERT_TRUE(UserDriver::ClickCell(rows, 0, QStringLiteral("Interno")));
    const QString interno = rows.CellText(0, frmAnaUnitaImmobiliare::ColInterno);
    ASSERT_FALSE(interno.isEmpty());
    ASSERT_TRUE(UserDriver::Click(editor.cmdApriUnitaImmobiliare));
    auto* unit = dynamic_cast<frmAnaUnitaImmobiliareFull*>(main->ActiveForm());
    ASSERT_TRUE(unit);
    ASSERT_EQ(unit->TestataParts().value(2), interno);

    UserDriver::Type(UserDriver::Field(*unit, QStringLiteral("txtInterno")), interno + QStringLiteral("bis"));
    ASSERT_TRUE(user->Toolbar(QStringLiteral("Salva")));
    EXPECT_EQ(unit->TestataParts().value(2), interno + "bis");
    EXPECT_EQ(rows.CellText(0, frmAnaUnitaImmobiliare::ColInterno), interno + "bis");
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
}


// A building renamed and saved with F3 while the disk refuses the commit,
// answered Interrompi or Ignora: nothing is stored, the name typed stays in
// its box to be saved again, and the header and the last-write label show
// the building as stored, not as the failed save had shown it.
class FailedSaveHeaderTest : public ::testing::TestWithParam<dialogs::Answer> {
protected:
    FailingDisk disk;  // first, so that the data are opened through it
    ProgramFixture program;
};

TEST_P(FailedSaveHeaderTest, TheHeaderShowsTheBuildingAsStored) {
    program.Load();
    program.AddCondominioWithBuilding();
    shell::frmMain& main = program.Start();
    UserDriver user(main, program.dialogs);
    auto* window = user.Open<frmAnaPalazzina>(QStringLiteral("Anagrafiche > Palazzine"));
    ASSERT_TRUE(window);
    const auto* written = window->findChild<forms::Label*>(QStringLiteral("txtSysUtente"));
    ASSERT_TRUE(written);
    const QString lastWrite = written->Caption();
    QWidget* name = UserDriver::Field(*window, QStringLiteral("txtPalazzina"));
    UserDriver::Type(name, QStringLiteral("Palazzina A 2"));

    disk.FailDatabaseWrites();
    program.dialogs.answer(GetParam());
    UserDriver::Key(Qt::Key_F3);
    disk.Heal();

    ASSERT_EQ(program.dialogs.messages().size(), 1);
    EXPECT_TRUE(program.dialogs.messages().front().startsWith("ERRORE '3043 Errore di disco o di rete.'"));
    EXPECT_EQ(program.Db().OpenRecordset(QStringLiteral("SELECT Palazzina FROM Ana_Palazzina;"))->Fields(0).Value().toString(),
              "Palazzina A");
    EXPECT_EQ(window->TestataParts(), QStringList({"A", "Palazzina A"}));
    EXPECT_EQ(written->Caption(), lastWrite);
    EXPECT_EQ(forms::TextOf(dynamic_cast<forms::BoundControl*>(name)->BoundValue()), "Palazzina A 2");
    EXPECT_TRUE(dynamic_cast<forms::BoundControl*>(name)->DataChanged());
    EXPECT_EQ(program.endedNow.ends(), 0);
    EXPECT_TRUE(program.dialogs.failures().isEmpty()) << program.dialogs.failures().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Answers, FailedSaveHeaderTest,
                         ::testing::Values(dialogs::Answer::Abort, dialogs::Answer::Ignore),
                         [](const ::testing::TestParamInfo<dialogs::Answer>& info) {
                             return std::string(info.param == dialogs::Answer::Abort ? "Interrompi" : "Ignora");
                         });

}  // namespace
