/*
 * Covers the panel of buttons that stands for the Principale menu. The grid's arithmetic is
 * checked alone, without a window, and the rest runs on the panel inside a shown main window. The
 * fixture loads that window, installs its commands and only then shows the panel. Places and sizes
 * are given in twips and converted to pixels before they are compared with widgets. The current
 * condominium and the options are shared by the program, so a test sets them before the call that
 * has to take them up.
 */
#include "ShellFixture.h"

#include "data/ui/Frmt.h"
#include "platform/settings/Options.h"
#include "registry/state/CurrentIds.h"
#include "shell/Commands.h"
#include "shell/MenuGrid.h"
#include "shell/frmMenu.h"
#include "shell/frmOpzioni.h"
#include "shell/frmSceltaCondominio.h"

#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

using data::TwipsToPixels;

namespace {

TEST(MenuGrid, GrowsColumnsFirstThenRowsAndColumnsByTurns) {
    struct Case {
        int buttons, rows, columns, horizontalGap, width;
    };
    // Four rows fill before a second column starts, columns then grow to five, and 21 buttons
    // bring the fifth row. The width is the columns plus one gap more than there are columns: 2 x
    // 2208 + 3 x 1104 = 7728. A single column has gaps as wide as a button, 3 x 2208 = 6624.
    for (const Case& c : {Case{1, 4, 1, 2208, 6624}, Case{4, 4, 1, 2208, 6624}, Case{5, 4, 2, 1104, 7728},
                          Case{7, 4, 2, 1104, 7728}, Case{16, 4, 4, 1104, 14352}, Case{17, 4, 5, 1104, 17664},
                          Case{21, 5, 5, 1104, 17664}}) {
        const shell::MenuGrid grid = shell::LoadMenu_Grid(c.buttons, {2208, 624});
        EXPECT_EQ(grid.Rows, c.rows) << c.buttons;
        EXPECT_EQ(grid.Columns, c.columns) << c.buttons;
        EXPECT_EQ(grid.HorizontalGap, c.horizontalGap) << c.buttons;
        EXPECT_EQ(grid.VerticalGap, 312) << c.buttons;
        EXPECT_EQ(grid.Panel().width(), c.width) << c.buttons;
    }
    const shell::MenuGrid seven = shell::LoadMenu_Grid(7, {2208, 624});
    // The height is four buttons, three gaps of 312 between them and a double gap at the top and
    // bottom: 2496 + 936 + 1248 = 4680.
    EXPECT_EQ(seven.Panel(), QSize(7728, 4680));
    EXPECT_EQ(seven.Cell(0), QPoint(1104, 624));
    // Cells fill row by row, so the second one lies to the right: 1104 + 2208 + 1104 = 4416.
    EXPECT_EQ(seven.Cell(1), QPoint(4416, 624));
    EXPECT_EQ(seven.Cell(6), QPoint(1104, 3432));  // the last row holds the seventh alone
}

// The panel shown over the loaded main window, as at start-up.
class MainMenuPanelTest : public ShellTest {
protected:
    MainMenuPanelTest() {
        LoadMain();
        shell::InstallCommands(*main);
        main->show();
        shell::ShowMainMenuPanel(*main);
        // Null if the panel is missing or of another type, which the first panel test asserts
        // against.
        panel = qobject_cast<shell::frmMenu*>(main->MainMenuPanel());
    }
    QMdiSubWindow* Frame() const { return qobject_cast<QMdiSubWindow*>(panel->parentWidget()); }
    static QPoint Pixels(int x, int y) { return {TwipsToPixels(x), TwipsToPixels(y)}; }
    // Delivers the press straight to the given widget, with the point in that widget's own
    // coordinates, and returns when it has been handled.
    void RightPress(QWidget* on, QPoint at) {
        QMouseEvent press(QEvent::MouseButtonPress, at, on->mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                          Qt::NoModifier);
        QApplication::sendEvent(on, &press);
    }

    shell::frmMenu* panel = nullptr;
};

TEST_F(MainMenuPanelTest, TheItemsOfPrincipaleBecomeAGridOfButtonsCentredInTheClientArea) {
    ASSERT_TRUE(panel);
    EXPECT_EQ(main->ActiveForm(), panel);
    EXPECT_EQ(panel->Caption(), "Menu principale");
    QStringList captions, tags;
    // Buttons without an item are hidden, so only the visible ones are compared.
    for (QPushButton* button : panel->CmdMenu)
        if (button->isVisible()) {
            captions << button->text();
            tags << button->property("Tag").toString();
        }
    EXPECT_EQ(captions, QStringList({"&Scelta condominio", "&Nuovo condominio", "&Unità immobiliari", "&Fatture",
                                     "&Letture", "&Ripartizione", "&Bollette"}));
    // The numbers 2 and 6 are missing, so a button's place in the array is not its tag: the third
    // button bears 3.
    EXPECT_EQ(tags, QStringList({"0", "1", "3", "4", "5", "7", "8"}));
    // The seventh button stands alone in the fourth row, at the cell worked out in the grid test.
    EXPECT_EQ(panel->CmdMenu[6]->pos(), Pixels(1104, 3432));
    EXPECT_EQ(panel->CmdMenu[1]->pos(), Pixels(4416, 624));
    EXPECT_EQ(panel->CmdMenu[0]->size(), QSize(TwipsToPixels(2208), TwipsToPixels(624)));
    EXPECT_EQ(Frame()->size(), QSize(TwipsToPixels(7728), TwipsToPixels(4680)));
    const QSize client = main->mdiArea()->viewport()->size();
    EXPECT_EQ(Frame()->pos(), QPoint((client.width() - Frame()->width()) / 2, (client.height() - Frame()->height()) / 2));
    // Shown again: the same panel comes to the front.
    main->RunCommand("File.Menu principale");
    EXPECT_EQ(main->MainMenuPanel(), panel);
    // A second panel would show up here as a second frame.
    EXPECT_EQ(main->mdiArea()->subWindowList().size(), 1);
}

TEST_F(MainMenuPanelTest, TheTitleFollowsTheCurrentCondominium) {
    EXPECT_EQ(panel->lblTitolo->text(), "Menu principale");
    const QString id = AddCondominio(AddAdministrator("Rossi"), "C01", "Via Roma 1");
    registry::frmAnaCondominio().IdCondominio = id;
    // The id has to be set first, because this call is what brings the title up to date.
    main->SetCaption();
    EXPECT_EQ(panel->lblTitolo->text(), "C01 Via Roma 1");
    EXPECT_EQ(panel->lblTitoloShadow->text(), "C01 Via Roma 1");
    // The black copy lies 4 twips to the right of the white title and 4 below it, which makes the
    // shadow.
    EXPECT_EQ(panel->lblTitoloShadow->pos(), Pixels(8, 8));
    EXPECT_EQ(panel->lblTitolo->pos(), Pixels(4, 4));
    EXPECT_EQ(panel->lblTitolo->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(panel->lblTitoloShadow->palette().color(QPalette::WindowText), QColor(Qt::black));
}

TEST_F(MainMenuPanelTest, ARightClickBesideTheButtonsPopsUpPrincipale) {
    QMenu* principale = main->Menus().mnMain;
    // A right press on a button leaves the menu closed.
    RightPress(panel->CmdMenu[0], {5, 5});
    EXPECT_FALSE(principale->isVisible());
    RightPress(panel->lblTitolo, {2, 2});
    EXPECT_TRUE(principale->isVisible());
    // Closed again, so that the next check cannot pass on a menu left open.
    principale->hide();
    // The corner lies in the margin of the grid, where the panel itself takes the press.
    RightPress(panel, {panel->width() - 3, panel->height() - 3});
    EXPECT_TRUE(principale->isVisible());
    principale->hide();
}

TEST_F(MainMenuPanelTest, ItsStatusTextComesBackWhenItIsActiveAgain) {
    main->SetStatusMessage("Scegliere una voce");
    auto* other = new data::ChildForm;
    main->ShowChild(*other);
    main->SetStatusMessage("altro");
    // Showing a window that is already open activates it again, and its own status text replaces
    // the other window's.
    main->ShowChild(*panel);
    EXPECT_EQ(main->StatusMessage(), "Scegliere una voce");
}

TEST_F(MainMenuPanelTest, AGradientChosenInTheOptionsRepaintsThePanel) {
    // Reads the top row of the gradient from the texture of the background brush. As a lambda it
    // looks at the current palette at each call, before and after the change.
    const auto top = [this] { return panel->palette().brush(QPalette::Window).texture().toImage().pixelColor(5, 0); };
    EXPECT_GT(top().blue(), 200);
    EXPECT_LT(top().red(), 50);
    shell::frmOpzioni options(*main);
    options.cmbColorMenu->setCurrentIndex(options.cmbColorMenu->findText("Rosso"));
    // The choice in the list takes effect on the panel through this click, with no need to open it
    // again.
    options.cmdOption_Click(1);
    EXPECT_GT(top().red(), 200);
    EXPECT_LT(top().blue(), 50);
    // The options outlive this fixture, so they are loaded anew for the tests that follow.
    settings::Options().Load();
}

TEST_F(MainMenuPanelTest, AButtonRunsItsItemAndDisabledItemsDisableTheirButtons) {
    // "Unità immobiliari" opens a window not registered in this program.
    EXPECT_FALSE(panel->CmdMenu[2]->isEnabled());
    EXPECT_EQ(panel->CmdMenu[2]->statusTip(), "Finestra non ancora disponibile");
    const QString id = AddCondominio(AddAdministrator("Rossi"), "C01", "Via Roma 1");
    registry::frmAnaCondominio().IdCondominio = id;
    // The handler would not run if no window opened, and the test would then pass unnoticed
    // without this flag.
    bool chooserShown = false;
    OnWindow<shell::frmSceltaCondominio>([&](shell::frmSceltaCondominio& chooser) {
        chooserShown = true;
        chooser.cmdChiudi_Click();
    });
    panel->CmdMenu[0]->click();
    EXPECT_TRUE(chooserShown);
}

}  // namespace
