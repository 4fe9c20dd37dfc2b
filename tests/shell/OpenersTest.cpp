/*
 * Drives the main window's menus and commands, then checks which registered window ends up in
 * front, how many were created and which presets they received. Each test registers window doubles
 * by class name in the fixture's own registry, and reaches the openers through MenuShell_Main with
 * an item number or RunCommand with a command's name. The cases cover a window that is already
 * open, two instances of one class, an opener stopped by a message box and one that first needs a
 * condominium to be chosen.
 */
#include "ShellFixture.h"

#include "data/ui/WindowRegistry.h"
#include "platform/Installable.h"
#include "platform/settings/Keys.h"
#include "platform/settings/Store.h"
#include "registry/state/CurrentIds.h"
#include "shell/Commands.h"
#include "shell/frmSceltaCondominio.h"
#include "support/WindowDoubles.h"

#include <QMdiArea>
#include <QMdiSubWindow>

using data::Preset;
using Kind = dialogs::ScriptedDialogService::Kind;

namespace {

// The main window, its commands routed, over a registry of its own.
class OpenersTest : public ShellTest {
protected:
    OpenersTest() {
        LoadMain();
        shell::InstallCommands(*main);
        main->show();
        // Cleared last, so that the dialogs a test counts are its own and not those of loading.
        dialogs.clear();
    }
    // This body runs before the members below are destroyed, the base class only after them.
    // Resetting main here lets it go while the registry is still installed.
    ~OpenersTest() override { main.reset(); }

    data::WindowRegistry registry;
    // Must stay below registry, whose address it takes: members are destroyed in reverse order, so
    // the installation ends before the registry does.
    const platform::Installation<data::WindowRegistry> installed{data::SetWindows, &registry};
};

TEST_F(OpenersTest, AnOpenWindowComesForwardKeepingItsFilter) {
    WindowClassDouble buildings;
    registry.Register("frmAnaPalazzina", buildings.Class());
    registry.Open("frmAnaPalazzina", data::OpenKind::OpenOrFocus, {{"IdPalazzina", "3"}});
    // Another child takes the front first; without it the window opened above could already be the
    // active one and the command would prove nothing.
    main->ShowChild(*new data::ChildForm);
    main->RunCommand("Anagrafiche.Palazzine");
    EXPECT_EQ(main->ActiveForm(), registry.Loaded("frmAnaPalazzina"));
    EXPECT_EQ(buildings.created, 1);
    EXPECT_EQ(buildings.state[0].presets, QList<Preset>({{"IdPalazzina", "3"}}));
}

TEST_F(OpenersTest, TheBillsItemsOfBothMenusReachOneWindowThatReturnsInItsMode) {
    WindowClassDouble apportionment;
    registry.Register("frmHydRptRipartizione", apportionment.Class());
    main->MenuShell_Main(8);  // Principale > Bollette
    QWidget* bills = registry.Loaded("frmHydRptRipartizione", data::Instance::Second);
    ASSERT_TRUE(bills);
    main->MenuShell_Main(7);  // Principale > Ripartizione: the default instance
    main->RunCommand("Stampe.Bollette di ripartizione");
    EXPECT_EQ(main->ActiveForm(), bills);
    main->RunCommand("Stampe.Ripartizione...");
    EXPECT_EQ(main->ActiveForm(), registry.Loaded("frmHydRptRipartizione"));
    // One default and one second instance: the two commands above only brought them back, so the
    // count stays at 2.
    EXPECT_EQ(apportionment.created, 2);

    bills->parentWidget()->close();
    // Deferred deletions wait for an event loop, and none is running here. They are delivered by
    // hand so that the registry can be asked whether the instance is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(registry.Loaded("frmHydRptRipartizione", data::Instance::Second));
    main->RunCommand("Stampe.Bollette di ripartizione");
    EXPECT_EQ(apportionment.created, 3);
    EXPECT_EQ(apportionment.seenAtLoad.back(), Preset({"StampaRicevute", true}));
    EXPECT_EQ(main->ActiveForm(), registry.Loaded("frmHydRptRipartizione", data::Instance::Second));
}

TEST_F(OpenersTest, TheChooserOpensOnlyOverTheMainWindowAndItsPanel) {
    registry::frmAnaCondominio().IdCondominio = AddCondominio(AddAdministrator("Rossi"), "C01", "Via Roma 1");
    WindowClassDouble units;
    registry.Register("frmAnaUnitaImmobiliare", units.Class());
    main->MenuShell_Main(3);
    dialogs.answer(dialogs::Answer::Ok);
    main->MenuShell_Main(0);
    ASSERT_EQ(dialogs.shown(Kind::Message).size(), 1u);
    const auto box = dialogs.shown(Kind::Message)[0];
    EXPECT_EQ(box.text, "Chiudere le altre finestre attive");
    EXPECT_EQ(box.title, "Hydrova");
    EXPECT_EQ(box.icon, dialogs::Icon::Information);
}

TEST_F(OpenersTest, AModalOpenerWithAStaleLastCondominiumEndsInTheChooser) {
    AddCondominio(AddAdministrator("Rossi"), "C01", "Via Roma 1");
    settings::SaveSetting(settings::keys::UltimoCondominio, "9999", settings::App::Product);
    int imported = 0;
    WindowClassDouble imports;
    imports.make = [&imported] { return new ModalDouble(imported); };
    registry.Register("frmHydImportaHydrova5", imports.Class());
    bool chooserShown = false;
    // The handler must be in place before the command runs, because the chooser appears in the
    // middle of RunCommand, which returns only after the import double has run.
    OnWindow<shell::frmSceltaCondominio>([&](shell::frmSceltaCondominio& chooser) {
        chooserShown = true;
        chooser.SelectRow(0);
        chooser.cmdApri_Click();
    });
    main->RunCommand("Importa archivi da HYDROVA5");
    EXPECT_EQ(imported, 1);
    EXPECT_TRUE(chooserShown);
    EXPECT_FALSE(registry::frmAnaCondominio().IdCondominio.isEmpty());
}

}  // namespace
