/*
 * Tests the main window against a registry that each test fills itself. A registered class enables
 * the menu items that open it, an item or command then goes through the registry to create or
 * focus a window, and the active window decides which menus and buttons are offered. Test doubles
 * count the windows created and keep the presets they received, so the checks can tell a new
 * window from one brought to the front. The registry is installed before LoadMain() and outlives
 * the main window.
 */
#include "ShellFixture.h"

#include "SampleWindows.h"
#include "data/ui/WindowRegistry.h"
#include "platform/Installable.h"
#include "platform/printer/Preview.h"
#include "platform/settings/Keys.h"
#include "platform/settings/Store.h"
#include "registry/state/CurrentIds.h"
#include "shell/CommandKeys.h"
#include "shell/Commands.h"
#include "shell/Openers.h"
#include "shell/ToolbarDefs.h"
#include "support/WindowDoubles.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>

using data::Instance;
using data::Preset;
using shell::Command;

namespace {

// The main window over a registry of its own.
class RegistryShellTest : public ShellTest {
protected:
    // Members go before the base class that holds main, so without this reset the main window
    // would outlive the registry its menus depend on.
    ~RegistryShellTest() override { main.reset(); }

    // The item of an array by its caption ("&" and case ignored).
    static QAction* Item(const shell::MenuItems& items, const QString& caption) {
        return items.item(shell::Menu_GetIndex(items, caption));
    }

    data::WindowRegistry registry;
    // Declared after registry and so destroyed first, while the registry it points to still
    // exists.
    const platform::Installation<data::WindowRegistry> installed{data::SetWindows, &registry};
};

TEST_F(RegistryShellTest, KeysResolveToTheirCommandsWhateverTheCase) {
    // The whole path counts, with "&" and case ignored, also for accented letters such as È.
    // "Record.Crescente" is None because Crescente belongs to "Ordinamento rapido", and a group
    // without an item is None too.
    const std::pair<const char*, Command> cases[] = {
        {"Record.Vai all'ultimo", Command::RecordVaiAllUltimo},
        {"record.VAI ALL'ULTIMO", Command::RecordVaiAllUltimo},
        {"&Record.Vai all'&ultimo", Command::RecordVaiAllUltimo},
        {"Ordinamento rapido.Crescente", Command::OrdinamentoCrescente},
        {"Albero.Espandi tutto", Command::AlberoEspandiTutto},
        {"Anteprima.Colore intestazione e PIÈ di pagina", Command::AnteprimaColoreIntestazione},
        {"Zoom.150%", Command::Zoom150},
        {"Record.Crescente", Command::None},
        {"Record", Command::None},
    };
    for (const auto& [key, command] : cases) EXPECT_EQ(shell::ResolveCommand(key), command) << key;
    // Every toolbar button names a command.
    for (const shell::ToolbarButtonDef& def : shell::ToolbarDefinition())
        if (def.Style != shell::tbrSeparator) {
            EXPECT_NE(shell::ResolveCommand(def.Key), Command::None) << def.Key.toStdString();
        }
}

TEST_F(RegistryShellTest, ItemsOfUnregisteredWindowsAreDisabledUntilRegistered) {
    LoadMain();
    const shell::MenuTree& m = main->Menus();
    // Every opener names an item of the menus.
    QStringList keys;
    // Item keys and opener keys are both lowered, since lookup ignores case; an opener whose key
    // matches no item fails here.
    for (const shell::MenuItems* items : m.All())
        for (QAction* item : items->items) keys << m.ItemKey(*items, item).toLower();
    for (const shell::Opener& opener : shell::OpenerTable())
        EXPECT_TRUE(keys.contains(opener.Key.toLower())) << opener.Key.toStdString();

    QAction* palazzine = Item(m.mnDvnItem, "Palazzine");
    EXPECT_TRUE(palazzine->isVisible());
    EXPECT_FALSE(palazzine->isEnabled());
    EXPECT_EQ(palazzine->statusTip(), "Finestra non ancora disponibile");
    // The tip shows in the status bar while the mouse is over the item.
    main->show();
    // The menu is opened so that the move event, placed at the item's centre, makes it the current
    // one, which sends its status tip to the main window.
    m.mnDvn->popup(QPoint(0, 0));
    const QPointF over = m.mnDvn->actionGeometry(palazzine).center();
    QMouseEvent move(QEvent::MouseMove, over, m.mnDvn->mapToGlobal(over), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(m.mnDvn, &move);
    EXPECT_EQ(main->statusBar()->currentMessage(), "Finestra non ancora disponibile");
    m.mnDvn->hide();
    EXPECT_EQ(main->statusBar()->currentMessage(), "");
    WindowClassDouble buildings;
    // The loaded menu follows the registry: registering enables the item and clears its tip with
    // no reload, unregistering disables it again. Scale stays disabled because only the class
    // behind Palazzine was added.
    registry.Register("frmAnaPalazzina", buildings.Class());
    EXPECT_TRUE(palazzine->isEnabled());
    EXPECT_EQ(palazzine->statusTip(), "");
    EXPECT_FALSE(Item(m.mnDvnItem, "Scale")->isEnabled());
    EXPECT_TRUE(Item(m.mnMainItem, "Scelta condominio")->isEnabled());
    registry.Unregister("frmAnaPalazzina");
    EXPECT_FALSE(palazzine->isEnabled());
}

TEST_F(RegistryShellTest, ARegisteredWindowOpensFromItsItemWithEachKind) {
    LoadMain();
    main->show();
    const shell::MenuTree& m = main->Menus();
    const auto children = [this] { return main->mdiArea()->subWindowList().size(); };

    // Open or focus: presets only for a window not loaded.
    WindowClassDouble buildings;
    registry.Register("frmAnaPalazzina", buildings.Class());
    // The first click creates the window with IdPalazzina "*" already set when it loads; the
    // second finds it loaded, so created stays 1 and no second preset is added.
    Item(m.mnDvnItem, "Palazzine")->trigger();
    Item(m.mnDvnItem, "Palazzine")->trigger();
    EXPECT_EQ(buildings.created, 1);
    EXPECT_EQ(buildings.seenAtLoad, QList<Preset>({{"IdPalazzina", "*"}}));
    EXPECT_EQ(buildings.state[0].presets.size(), 1);
    EXPECT_EQ(main->ActiveForm(), registry.Loaded("frmAnaPalazzina"));

    // Shown directly: one window, brought to the front.
    WindowClassDouble administrators;
    registry.Register("frmAnaAmministratore", administrators.Class());
    Item(m.mnDvnItem, "Amministratore")->trigger();
    Item(m.mnDvnItem, "Amministratore")->trigger();
    EXPECT_EQ(administrators.created, 1);
    EXPECT_EQ(main->ActiveForm(), registry.Loaded("frmAnaAmministratore"));

    // Second instance beside the default one, each with its own mode.
    WindowClassDouble sheets;
    registry.Register("frmHydRptLetturista", sheets.Class());
    // Three clicks make two windows: the first item takes the default instance, the second item
    // the Second one, and the last click finds that one loaded. The entries of state follow the
    // order of creation.
    Item(m.mnHydStampeItem, "Tabulato per il letturista")->trigger();
    Item(m.mnHydStampeItem, "Ricevute di avvenuta lettura")->trigger();
    Item(m.mnHydStampeItem, "Ricevute di avvenuta lettura")->trigger();
    EXPECT_EQ(sheets.created, 2);
    EXPECT_NE(registry.Loaded("frmHydRptLetturista"), registry.Loaded("frmHydRptLetturista", Instance::Second));
    EXPECT_EQ(sheets.state[0].presets, QList<Preset>({{"StampaTabulato", true}}));
    EXPECT_EQ(sheets.state[1].presets, QList<Preset>({{"StampaRicevute", true}}));

    // A new one at every click.
    WindowClassDouble trees;
    registry.Register("frmTreeView", trees.Class());
    // Windows from the steps above are still open, so only the growth is checked.
    const auto before = children();
    Item(m.mnDvnTreeViewItem, "Condominio")->trigger();
    Item(m.mnDvnTreeViewItem, "Condominio")->trigger();
    EXPECT_EQ(children(), before + 2);
    EXPECT_EQ(trees.seenAtLoad, QList<Preset>({{"Tvw_IdTreeView", "0"}, {"Tvw_IdTreeView", "0"}}));

    // Modal, then the condominium of the setting is current again.
    const QString condominio = AddCondominio(AddAdministrator("Rossi"), "C01", "Via Roma 1");
    settings::SaveSetting(settings::keys::UltimoCondominio, condominio, settings::App::Product);
    // Emptied so that the id checked below has to come from the setting, read once the modal
    // window has closed.
    registry::frmAnaCondominio().IdCondominio.clear();
    int shown = 0;
    WindowClassDouble imports;
    // The double counts its showings in shown by reference, so shown must outlive the window.
    imports.make = [&shown] { return new ModalDouble(shown); };
    registry.Register("frmHydImportaDorva5", imports.Class());
    Item(m.mnStrumentiItem, "Importa archivi da DORVA5")->trigger();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(registry::frmAnaCondominio().IdCondominio, condominio);
    EXPECT_EQ(main->Panel("Amministratore")->text(), "Rossi - C01 Via Roma 1");
}

TEST_F(RegistryShellTest, ASubsystemWindowReachesTheMainWindowAndOthersByName) {
    LoadMain();
    main->show();
    AddAdministrator("Rossi");
    sample::Install();
    ASSERT_TRUE(registry.Open(sample::kSampleScala, data::OpenKind::OpenOrFocus));
    auto* scala = dynamic_cast<sample::frmSampleScala*>(main->ActiveForm());
    ASSERT_TRUE(scala);
    const shell::MenuTree& m = main->Menus();
    EXPECT_TRUE(m.mnRec->menuAction()->isVisible());
    // The record menu shows, but this window offers no new record: the menu item is hidden, while
    // the toolbar button is checked for being disabled. With the Palazzina window active the item
    // is back, as the last check shows.
    EXPECT_FALSE(main->mnRecItem(main->iRecAddNew)->isVisible());
    EXPECT_FALSE(main->Button("Record.Nuovo")->isEnabled());

    // A right-button release inside the window opens the record menu as its context menu; the
    // popup is hidden again before the next step.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), scala->mapToGlobal(QPointF(5, 5)), Qt::RightButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(scala, &release);
    EXPECT_TRUE(m.mnRec->isVisible());
    m.mnRec->hide();

    scala->cmdPalazzina->click();
    auto* palazzina = dynamic_cast<sample::frmSamplePalazzina*>(main->ActiveForm());
    ASSERT_TRUE(palazzina);
    EXPECT_EQ(palazzina->IdPalazzina, "*");
    EXPECT_EQ(palazzina->DataFindFirstCriteria, "");  // found on activation
    EXPECT_TRUE(main->mnRecItem(main->iRecAddNew)->isVisible());
}

TEST_F(RegistryShellTest, ReportWindowsTakeThePreviewCommandsAndLoadTheControls) {
    LoadMain();
    shell::InstallCommands(*main);
    main->show();
    auto* report = new ReportDouble;
    // Set before ShowChild(), because showing the report carries these values into the menus and
    // the toolbar: 7 becomes the checked table border, "1 mm" entry 2 of the pen widths, and 25
    // the text of the font size box. The page border is left alone and reads 0.
    report->FontSizePerc = 25;
    report->vspRpt()->document().setTableBorder(7);
    report->vspRpt()->document().setPenWidth("1 mm");
    report->vspRpt()->document().setFontName("Liberation Serif");
    main->ShowChild(*report);
    const shell::MenuTree& m = main->Menus();
    EXPECT_TRUE(m.mnAnteprima->menuAction()->isVisible());
    EXPECT_EQ(report->fontLoads, 1);
    EXPECT_EQ(main->Menu_GetChecked(data::CheckedMenu::mnAnteprimaBordoTabellaItem), 7);
    EXPECT_EQ(main->Menu_GetChecked(data::CheckedMenu::mnAnteprimaBordoWidthItem), 2);
    EXPECT_EQ(main->Menu_GetChecked(data::CheckedMenu::mnAnteprimaBordoPaginaItem), 0);
    EXPECT_EQ(main->txtFontSizePerc()->text(), "25");
    EXPECT_EQ(main->cmbFontName()->currentText(), "Liberation Serif");

    // Between them the four commands must rebuild the report twice, restore its defaults once and
    // leave a zoom of 75 percent.
    main->RunCommand("File.Anteprima di stampa");
    main->RunCommand("anteprima.AGGIORNA");
    main->RunCommand("Anteprima.Predefinita");
    main->RunCommand("Zoom.75%");
    EXPECT_EQ(report->rebuilds, 2);
    EXPECT_EQ(report->defaults, 1);
    EXPECT_EQ(report->vspRpt()->ZoomMode(), printer::ZoomPercent);
    EXPECT_EQ(report->vspRpt()->Zoom(), 75);

    main->Menu_SetChecked(data::CheckedMenu::mnAnteprimaBordoTabellaItem, 10);
    EXPECT_EQ(main->Menu_GetChecked(data::CheckedMenu::mnAnteprimaBordoTabellaItem), 10);
    // 99 matches no entry of the border menu: the check on 10 goes away and the menu reads 0.
    main->Menu_SetChecked(data::CheckedMenu::mnAnteprimaBordoTabellaItem, 99);
    EXPECT_EQ(main->Menu_GetChecked(data::CheckedMenu::mnAnteprimaBordoTabellaItem), 0);
    EXPECT_EQ(main->ClientAreaSize(), main->mdiArea()->viewport()->size());
}

TEST_F(RegistryShellTest, TreeWindowsTakeTheTreeCommands) {
    LoadMain();
    shell::InstallCommands(*main);
    main->show();
    WindowClassDouble buildings;
    registry.Register("frmAnaPalazzina", buildings.Class());
    auto* tree = new TreeDouble;
    main->ShowChild(*tree);
    const shell::MenuTree& m = main->Menus();
    EXPECT_TRUE(m.mnAlbero->menuAction()->isVisible());
    EXPECT_FALSE(m.mnRec->menuAction()->isVisible());

    main->RunCommand("Albero.Ricostruisci");
    EXPECT_EQ(tree->reloads, 1);
    // The command works on the selected node. Its Tag names the window class, which the registry
    // opens with IdPalazzina "*" for this root.
    tree->root->setSelected(true);
    ASSERT_TRUE(tree->SelectedLink());
    EXPECT_EQ(tree->SelectedLink()->Tag, "frmAnaPalazzina");
    main->RunCommand("Albero.Richiama maschera dati");
    ASSERT_TRUE(registry.Loaded("frmAnaPalazzina"));
    EXPECT_EQ(main->ActiveForm(), registry.Loaded("frmAnaPalazzina"));
    EXPECT_EQ(buildings.state[0].presets, QList<Preset>({{"IdPalazzina", "*"}}));
}

}  // namespace
