/*
 * Checks that menus, toolbar, caption, background and child windows follow the active window, its
 * data and the current condominium. The sample data windows call the main window's Menu_Activate
 * when they become active; it adapts the items, the buttons and the window's own controls, and
 * lets the window hide an item through its own Menu_Activate. Ids and options are shared by the
 * program, so they are set before the call that reads them, and the options are set back at the
 * end. Helpers reduce menus and toolbar to what a user could see or click.
 */
#include "ShellFixture.h"

#include "data/frmDatabase.h"
#include "data/ui/ChildForm.h"
#include "data/ui/DataForm.h"
#include "data/ui/MainForm.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/settings/Options.h"
#include "registry/state/CurrentIds.h"
#include "data/ui/Frmt.h"
#include "shell/Commands.h"
#include "shell/ToolbarDefs.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>

using shell::CaptionOf;
using shell::MenuItems;

namespace {

// The captions of the visible items of an item array, in order.
QStringList Visible(const MenuItems& items) {
    // Access keys stay in the captions and separators appear as "-", so the lists also check where
    // the separators fall.
    QStringList captions;
    for (QAction* item : items.items)
        if (item->isVisible()) captions << CaptionOf(item);
    return captions;
}

// Asks the menu's action, because the menu's own isVisible() tells only whether it is popped up at
// the moment.
bool Shown(const QMenu* menu) { return menu->menuAction()->isVisible(); }

// The keys of the toolbar buttons a click would run (shown and enabled), separators left out.
QStringList Clickable(const shell::frmMain& main) {
    // A visible button may still be disabled, as "Nuovo" is when it only keeps its place, so both
    // states are asked.
    QStringList keys;
    for (const QString& key : main.VisibleButtons())
        if (!key.endsWith(shell::kSeparatorSuffix) && main.Button(key)->isEnabled()) keys << key;
    return keys;
}

// A data window over the administrators with its grid, a text box and a check
// box; its own Menu_Activate may hide "Nuovo".
class DataWindow : public data::DataForm {
public:
    // The controls are children of the window, which deletes them. A text box and a check box are
    // both there because read-only data locks the one and disables the other.
    explicit DataWindow(bool readOnly)
        : grid(new forms::DbGrid(this)), text(new forms::TextBox(this)), check(new forms::CheckBox(this)) {
        DataTableName = QStringLiteral("Ana_Amministratore");
        Data()->setReadOnly(readOnly);
        // Declares the grid as the window's own, which lets the main window set what may be added,
        // deleted or changed on it.
        setDbgData(grid);
    }
    QString DataRecordSource() const override {
        return QStringLiteral("SELECT * FROM [Ana_Amministratore] ORDER BY [Amministratore];");
    }
    // The main window is asked to adapt itself at each activation; a test that changes the data
    // later has to call Menu_Activate itself.
    void Form_Activate() override { data::frmMain().Menu_Activate(); }
    // Reached from the main window's Menu_Activate, so the item hidden here stays hidden after the
    // general rules have been applied.
    void Menu_Activate() override {
        if (hideNuovo) shell::MainWindowInstance()->Menus().mnRecItem.item(shell::MainWindowInstance()->iRecAddNew)
                           ->setVisible(false);
    }

    forms::DbGrid* grid;
    forms::TextBox* text;
    forms::CheckBox* check;
    // Has to be set before the window is shown, since showing it already activates it.
    bool hideNuovo = false;
};

// A list whose rows are typed on a grid of its own, registered rather than
// declared as its dbgData, with "Nuovo" hidden: the default-tariff windows.
class GridRowsWindow : public data::DataForm {
public:
    // Without setDbgData the grid is not bound by declaration, so its data source is given by hand
    // and the grid is registered for the main window to find.
    GridRowsWindow() : grid(new forms::DbGrid(this)) {
        DataTableName = QStringLiteral("Ana_Amministratore");
        grid->setDataSource(Data());
        RegisterGrid(grid);
    }
    QString DataRecordSource() const override {
        return QStringLiteral("SELECT * FROM [Ana_Amministratore] ORDER BY [Amministratore];");
    }
    void Form_Activate() override { data::frmMain().Menu_Activate(); }
    void Menu_Activate() override {
        shell::MainWindowInstance()->Menus().mnRecItem.item(shell::MainWindowInstance()->iRecAddNew)->setVisible(false);
    }

    forms::DbGrid* grid;
};

class MainWindowTest : public ShellTest {
protected:
    // The flag goes in between creation and ShowChild, because the first activation happens inside
    // that call.
    DataWindow& Open(bool readOnly = false, bool hideNuovo = false) {
        auto* window = new DataWindow(readOnly);
        window->hideNuovo = hideNuovo;
        main->ShowChild(*window);
        return *window;
    }
};

TEST(MenuGetIndex, IgnoresAccessKeysAndCaseAndTheLastMatchWins) {
    QAction nuovo("&Nuovo"), separator, salva("Sal&va"), again("NUOVO");
    separator.setSeparator(true);
    // The array counts from 1, so the four actions have the indexes 1 to 4. "nuovo" fits both the
    // first and the fourth, and 4 is returned.
    const shell::MenuItems items{nullptr, 1, {&nuovo, &separator, &salva, &again}};
    struct Case { const char* caption; int index; };
    // A separator is found as "-", while an unknown or empty caption gives -1 and not the
    // separator's index.
    for (const Case& c : {Case{"nuovo", 4}, Case{"Salva", 3}, Case{"-", 2}, Case{"Elimina", -1}, Case{"", -1}})
        EXPECT_EQ(shell::Menu_GetIndex(items, c.caption), c.index) << c.caption;
}

TEST_F(MainWindowTest, MenuTreeHasTheDesignedCaptionsOrderAndIndexes) {
    LoadMain();
    const shell::MenuTree& m = main->Menus();
    QStringList bar;
    for (QMenu* menu : {m.mnFile, m.mnAlbero, m.mnAnteprima, m.mnMain, m.mnDvn, m.MnHyd, m.mnRec, m.mnStrumenti,
                        m.mnFinestra, m.mnInfo})
        bar << menu->title();
    EXPECT_EQ(bar, QStringList({"&File", "Al&bero", "&Anteprima", "&Principale", "&Anagrafiche", "&Acqua", "&Record",
                                "S&trumenti", "Fi&nestra", "&?"}));
    // These indexes address the items of the Record menu, so an item inserted in the menu must
    // move them too.
    EXPECT_EQ(main->iRecAddNew, 1);
    EXPECT_EQ(main->iRecUpdate, 3);
    EXPECT_EQ(main->iRecDelete, 4);
    // Captions are compared letter by letter as the menu holds them, so a change of spelling has
    // to be made in both places.
    EXPECT_EQ(m.mnAnteprimaBordoPaginaItem.item(5)->text(), "&Vericale interno");
    // The highest index in the array, not the number of items.
    EXPECT_EQ(m.mnAnteprimaBordoTabellaItem.upper(), 10);
    EXPECT_TRUE(m.mnAnteprimaBordoStyleItem.item(0)->isChecked());
    EXPECT_EQ(m.mnHydTreeView->title(), "&Vista as albero per...");
    EXPECT_FALSE(Shown(m.mnHydTreeView));
    EXPECT_EQ(m.mnDvnTreeView->title(), "&Vista ad albero per...");
    EXPECT_FALSE(m.mnDvnItem.item(7)->isVisible());  // "&Valori Millesimali" hidden
    EXPECT_EQ(m.mnAlberoItem.item(7)->shortcut(), QKeySequence(QStringLiteral("Ctrl+X")));
    EXPECT_EQ(m.mnRecItem.item(13)->shortcut(), QKeySequence(QStringLiteral("Shift+F1")));
    EXPECT_EQ(m.mnFinestraItem.item(1)->text(), "Disponi &verticalmente");
    EXPECT_EQ(shell::Menu_GetIndex(m.mnAlberoItem, QStringLiteral("Espandi tutto")), 4);
    EXPECT_EQ(shell::Menu_GetIndex(m.mnAlberoItem, QStringLiteral("Nessuno")), -1);
}

TEST_F(MainWindowTest, ToolbarTableHas47EntriesKeyedByCommand) {
    const auto& defs = shell::ToolbarDefinition();
    // Stops here on a wrong size, since entries are read by position below.
    ASSERT_EQ(defs.size(), 47);
    int buttons = 0, separators = 0, placeholders = 0;
    for (const auto& def : defs) {
        // Each comparison adds 1 or 0. The three totals make 31 + 14 + 2 = 47, so no entry has
        // another style.
        buttons += def.Style == shell::tbrDefault;
        separators += def.Style == shell::tbrSeparator;
        placeholders += def.Style == shell::tbrPlaceholder;
    }
    EXPECT_EQ(buttons, 31);
    EXPECT_EQ(separators, 14);
    EXPECT_EQ(placeholders, 2);
    EXPECT_EQ(defs[2].Key, "File.Stampa.Separator");
    EXPECT_EQ(defs[36].Key, "Anteprima.Tipo carattere");
    EXPECT_EQ(defs[36].ControlName, "cmbFontName");
    // A key is the root, a point and the caption. Without a point there is no root, and the result
    // is empty.
    EXPECT_EQ(shell::Toolbar_GetCaption("Record.Vai al primo"), "Vai al primo");
    EXPECT_EQ(shell::Toolbar_GetRoot("Ordinamento rapido.Crescente"), "Ordinamento rapido");
    EXPECT_EQ(shell::Toolbar_GetRoot("Nessuno"), "");
    LoadMain();
    for (const auto& def : defs) {
        QAction* button = main->Button(def.Key);
        ASSERT_TRUE(button) << def.Key.toStdString();
        // Only real buttons need an icon and a tooltip; separators and placeholders are just
        // required to exist.
        if (def.Style == shell::tbrDefault) {
            EXPECT_FALSE(button->icon().isNull()) << def.Key.toStdString();
            EXPECT_EQ(button->toolTip(), shell::Toolbar_GetCaption(def.Key));
        }
    }
}

TEST_F(MainWindowTest, NoActiveWindowShowsOnlyCloseMenuAndExit) {
    LoadMain();
    const shell::MenuTree& m = main->Menus();
    EXPECT_EQ(Visible(m.mnFileItem), QStringList({"&Chiudi", "-", "&Menu principale", "-", "&Esci"}));
    EXPECT_FALSE(Shown(m.mnAlbero));
    EXPECT_FALSE(Shown(m.mnAnteprima));
    EXPECT_FALSE(Shown(m.mnRec));
    EXPECT_TRUE(main->VisibleButtons().isEmpty());
    // isHidden() is asked because the main window is not shown in this test, where isVisible()
    // would be false for a box nobody had hidden.
    EXPECT_TRUE(main->cmbFontName()->isHidden());
    EXPECT_TRUE(main->txtFontSizePerc()->isHidden());
}

TEST_F(MainWindowTest, EmptyTableWithAllRightsOffersOnlyNew) {
    LoadMain();
    DataWindow& window = Open();
    const shell::MenuTree& m = main->Menus();
    EXPECT_EQ(main->ActiveForm(), &window);
    EXPECT_TRUE(Shown(m.mnRec));
    // With no records there is nothing to move to, find, save or delete, so only the new record is
    // left.
    EXPECT_EQ(Visible(m.mnRecItem), QStringList({"&Nuovo", "-"}));
    EXPECT_FALSE(m.mnSort->menuAction()->isEnabled());
    EXPECT_EQ(Clickable(*main), QStringList({"Record.Nuovo"}));

    // Starts a record in the data alone; the menus follow with the Menu_Activate call after it.
    window.Data()->AddNew();
    main->Menu_Activate();
    // "Nuovo" gives way to saving and cancelling until the record begun is finished.
    EXPECT_EQ(Visible(m.mnRecItem), QStringList({"-", "&Salva", "&Annulla", "-"}));
    EXPECT_FALSE(m.mnSort->menuAction()->isEnabled());
    EXPECT_TRUE(window.grid->AllowAddNew());
    // The new record is not stored yet, so there is no row to delete.
    EXPECT_FALSE(window.grid->AllowDelete());
    EXPECT_EQ(Clickable(*main), QStringList({"Record.Salva", "Record.Annulla"}));
}

TEST_F(MainWindowTest, AFirstRowTypedOnTheGridOfAnEmptyListOffersSave) {
    LoadMain();
    auto* window = new GridRowsWindow;
    main->ShowChild(*window);
    const shell::MenuTree& m = main->Menus();
    EXPECT_FALSE(Visible(m.mnRecItem).contains("&Salva"));

    // Typing in row 0 of the empty list starts a row on the grid, without AddNew on the data as in
    // the test before. The column is looked up by its field name, so its position does not matter.
    window->grid->setCellValue(0, window->grid->Columns(QStringLiteral("Cognome"))->ColIndex(),
                               dao::Variant(QStringLiteral("Rossi")));
    main->Menu_Activate();
    // The typed row makes saving possible, but unlike after AddNew "&Annulla" is not offered.
    EXPECT_EQ(Visible(m.mnRecItem), QStringList({"-", "&Salva", "-"}));
    EXPECT_TRUE(main->Button("Record.Salva")->isVisible());
}

TEST_F(MainWindowTest, ReadOnlyDataWithRecordsLocksTheWindow) {
    LoadMain();
    AddAdministrator("Rossi");
    AddAdministrator("Bianchi");
    DataWindow& window = Open(true);
    const shell::MenuTree& m = main->Menus();
    // Moving, finding and exporting only read the data and stay; whatever would write is gone.
    EXPECT_EQ(Visible(m.mnRecItem),
              QStringList({"-", "Vai al &primo", "Vai al p&recedente", "Vai al su&ccessivo", "Vai all'&ultimo", "-",
                           "&Trova", "Visualizza elenco", "Invia a Excel", "-"}));
    EXPECT_TRUE(m.mnSort->menuAction()->isEnabled());
    EXPECT_FALSE(window.grid->AllowAddNew());
    EXPECT_FALSE(window.grid->AllowDelete());
    EXPECT_FALSE(window.grid->AllowUpdate());
    // The text box is locked, while the check box is disabled as a whole.
    EXPECT_TRUE(window.text->Locked());
    EXPECT_FALSE(window.check->isEnabled());
    // Sorting changes the order shown and not the records, so it stays available on read-only
    // data.
    EXPECT_TRUE(main->Button("Ordinamento rapido.Crescente")->isVisible());
    EXPECT_FALSE(main->Button("Record.Nuovo")->isEnabled());
}

// The button keeps its place, disabled, so that the others do not move.
TEST_F(MainWindowTest, WindowHidingNewDisablesTheToolbarButtonInPlace) {
    LoadMain();
    Open(false, true);
    EXPECT_FALSE(main->Menus().mnRecItem.item(main->iRecAddNew)->isVisible());
    EXPECT_TRUE(main->Button("Record.Nuovo")->isVisible());
    EXPECT_FALSE(main->Button("Record.Nuovo")->isEnabled());
    EXPECT_TRUE(main->Button("Record.Nuovo.Separator")->isVisible());
}

TEST_F(MainWindowTest, ClosingTheLastChildDisablesClose) {
    LoadMain();
    DataWindow& window = Open();
    QAction* chiudi = main->Menus().mnFileItem.item(0);
    EXPECT_TRUE(chiudi->isEnabled());
    // The parent is the frame in the client area. Closing it takes the window along, so the
    // reference is not used after this line.
    window.parentWidget()->close();
    EXPECT_FALSE(chiudi->isEnabled());
    // Deactivation also rewrites the status text: of "Record 1_2" only "_" is left.
    main->SetStatusMessage("Record 1_2");
    main->Menu_Deactivate();
    EXPECT_EQ(main->StatusMessage(), "_");
    EXPECT_FALSE(main->Menus().mnRec->menuAction()->isVisible());
    EXPECT_TRUE(main->VisibleButtons().isEmpty());
}

TEST_F(MainWindowTest, CaptionAndAdministratorPanel) {
    LoadMain();
    EXPECT_EQ(main->windowTitle(), "Hydrova (1.00.b)");
    EXPECT_EQ(main->Panel("Amministratore")->text(), "");
    // An id that belongs to no stored administrator shows whether SetCaption touches it while no
    // condominium is current.
    registry::frmAnaAmministratore().IdAmministratore = "77";
    main->SetCaption();
    EXPECT_EQ(registry::frmAnaAmministratore().IdAmministratore, "77");  // kept with no condominium

    const QString rossi = AddAdministrator("Rossi");
    registry::frmAnaCondominio().IdCondominio = AddCondominio(rossi, "C01", "Via Roma 1");
    main->SetCaption();
    EXPECT_EQ(main->Panel("Amministratore")->text(), "Rossi - C01 Via Roma 1");
    // With a condominium current, the administrator follows from it, and "77" is replaced by the
    // id of Rossi.
    EXPECT_EQ(registry::frmAnaAmministratore().IdAmministratore, rossi);

    const QString unnamed = AddAdministrator("");
    registry::frmAnaCondominio().IdCondominio = AddCondominio(unnamed, "C01", "Via Roma 1");
    main->SetCaption();
    // An administrator without a name takes the " - " away as well.
    EXPECT_EQ(main->Panel("Amministratore")->text(), "C01 Via Roma 1");
}

TEST_F(MainWindowTest, NewWindowOpensMaximizedOrCentred) {
    LoadMain();
    // A fixed size and a shown window give the client area real measures for the centring below.
    main->resize(900, 700);
    main->show();
    for (bool maximized : {false, true}) {
        // Set before the window opens, because the load already reads it.
        settings::Options().WindowMaximized = maximized;
        DataWindow& window = Open();
        QWidget* frame = window.parentWidget();
        EXPECT_EQ(frame->isMaximized(), maximized);  // placed by its load
        // Undoes the placing done by the load, so that the checks below can pass only through
        // FormPosition.
        frame->showNormal();
        frame->resize(300, 200);
        frame->move(0, 0);
        data::FormPosition(window);
        const QWidget* client = main->mdiArea()->viewport();
        EXPECT_EQ(frame->isMaximized(), maximized);
        if (!maximized) {
            // Half the space left over on each side, in whole pixels, for the frame of 300 by 200.
            EXPECT_EQ(frame->pos(), QPoint((client->width() - 300) / 2, (client->height() - 200) / 2));
        }
        // Closed before the next round, which then starts without another child window.
        frame->close();
    }
    settings::Options().WindowMaximized = false;
}

// Overlapping the open windows moves them, and keeps the size each one has.
TEST_F(MainWindowTest, OpeningAWindowOverlapsTheOthersKeepingTheirSizes) {
    LoadMain();
    main->resize(900, 700);
    main->show();
    settings::Options().WindowCascade = true;
    QWidget* first = Open().parentWidget();
    // An uncommon place and size, set before the second window opens: the place has to change and
    // the size has to stay.
    first->setGeometry(200, 150, 600, 400);
    QWidget* second = Open().parentWidget();
    EXPECT_EQ(first->size(), QSize(600, 400));
    EXPECT_NE(first->pos(), QPoint(200, 150));
    EXPECT_NE(second->pos(), first->pos());
    settings::Options().WindowCascade = false;
}

// The main-menu panel as the main window sees it: a window named "frmMenu"
// whose title is rewritten by name.
class MenuPanel : public QWidget {
    Q_OBJECT
public:
    // The main window knows the panel by this object name and not by its type.
    MenuPanel() { setObjectName("frmMenu"); }
    // Q_INVOKABLE makes the method callable by its name through the meta-object. This is why the
    // class needs Q_OBJECT and the moc file included at the end.
    Q_INVOKABLE void WriteTitle() { ++titles; }
    int titles = 0;
};

TEST_F(MainWindowTest, MainMenuPanelTitleFollowsTheCaption) {
    LoadMain();
    // With no panel present the call has to work all the same, and it adds nothing to the count
    // below.
    main->SetCaption();
    // The panel has no parent and is not passed to the main window, which has to find it by name.
    MenuPanel panel;
    main->SetCaption();
    EXPECT_EQ(panel.titles, 1);
    EXPECT_EQ(main->MainMenuPanel(), &panel);
}

// The name of a condominium's administrator cannot be read (its table gone
// under the program): the administrator, the panel and the title stay those
// of the condominium shown, none of them half changed.
TEST_F(MainWindowTest, AnUnreadableAdministratorChangesNothingOfTheCaption) {
    LoadMain();
    const QString rossi = AddAdministrator("Rossi");
    registry::frmAnaCondominio().IdCondominio = AddCondominio(rossi, "C01", "Via Roma 1");
    main->SetCaption();
    // Created after the first caption was written, so its count starts at 0 and shows only what
    // the failing call does.
    MenuPanel panel;
    registry::frmAnaCondominio().IdCondominio = AddCondominio(AddAdministrator("Bianchi"), "C02", "Via Po 2");
    // The condominium C02 can still be read, but its administrator's table no longer exists under
    // that name, so the failure comes halfway.
    Db().connection().exec(QStringLiteral("ALTER TABLE [Ana_Amministratore] RENAME TO [Altro]"));
    dialogs.answer(dialogs::Answer::Abort);
    main->SetCaption();
    // One message for the one failure, answered with Abort, so the read is not tried again.
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(registry::frmAnaAmministratore().IdAmministratore, rossi);
    EXPECT_EQ(main->Panel("Amministratore")->text(), "Rossi - C01 Via Roma 1");
    EXPECT_EQ(panel.titles, 0);
}

TEST_F(MainWindowTest, ChooserOpensOnlyWithNoOtherWindowOpen) {
    LoadMain();
    // RunCommand needs the commands installed on the main window first.
    shell::InstallCommands(*main);
    main->show();
    Open();
    dialogs.answer(dialogs::Answer::Ok);
    main->RunCommand("Principale.Scelta condominio");
    EXPECT_EQ(dialogs.messages(), QStringList({"Chiudere le altre finestre attive"}));
    // The refusal is a piece of information and not an error.
    EXPECT_EQ(dialogs.shown().back().icon, dialogs::Icon::Information);
}

TEST_F(MainWindowTest, BackgroundIsTheOptionAtLoadAndChangesAtOnceWhenSet) {
    // An empty option stands for the system's tooltip colour, as the two checks after the load
    // show.
    settings::Options().MainBackColor = QString();
    LoadMain();
    EXPECT_EQ(main->BackColor(), forms::ColorFromBgr(forms::kSysInfoBackground));
    EXPECT_EQ(main->BackColorValue(), settings::kSystemTooltipBackColor);
    settings::Options().MainBackColor = QStringLiteral("255");
    // Writing the option alone changes nothing on a loaded window; SetBackColor is what repaints
    // it.
    EXPECT_EQ(main->BackColor(), forms::ColorFromBgr(forms::kSysInfoBackground));
    // Red is the lowest byte of the number, so 255 is pure red and not blue.
    main->SetBackColor(255);
    EXPECT_EQ(main->BackColor(), QColor(255, 0, 0));
    // The client area is painted by its own brush, which has to change together with the window's
    // colour.
    EXPECT_EQ(main->mdiArea()->background().color(), QColor(255, 0, 0));
    settings::Options().MainBackColor = QString();
}

}  // namespace

#include "MainWindowTest.moc"
