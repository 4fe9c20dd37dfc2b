/*
 * Follows one user path from the menus through the field-order window to the find window, over a
 * list of two buildings. The fixture's members put the window registry and the tools in place
 * first, then its constructor loads the main window, installs the commands and writes the data.
 * The test triggers items by caption and presses buttons by object name, while handlers given to
 * OnWindow act on the windows that open on the way.
 */
#include "ShellFixture.h"

#include "data/ui/ListTools.h"
#include "data/ui/WindowRegistry.h"
#include "platform/Installable.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbCombo.h"
#include "platform/forms/TextBox.h"
#include "registry/Install.h"
#include "registry/frmAnaPalazzina.h"
#include "registry/state/CurrentIds.h"
#include "shell/Commands.h"
#include "shell/MenuItems.h"
#include "tools/ToolWindows.h"
#include "tools/frmOrdinamento.h"
#include "tools/frmTrova.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

namespace {

// The program's menus, list tools and registry windows over a condominium of
// two buildings, the current one.
class ListToolsPathTest : public ShellTest {
protected:
    ListToolsPathTest() {
        registry::Install();
        LoadMain();
        shell::InstallCommands(*main);
        main->show();
        const QString condominio = AddCondominio(AddAdministrator("Amm"), "C1", "Via Verdi");
        // The buildings go in against the alphabet, so a sorted list cannot come from the order of
        // insertion. Each text is split by position: "B Borea" gives the code "B" and the name
        // "Borea".
        for (const char* building : {"B Borea", "A Aurora"})
            Db().Execute(QStringLiteral("INSERT INTO [Ana_Palazzina] ([Id Condominio], [Codice palazzina], [Palazzina]) "
                                        "VALUES (?, ?, ?)"),
                         {dao::Variant(condominio.toInt()), dao::Variant(QString::fromUtf8(building).left(1)),
                          dao::Variant(QString::fromUtf8(building).mid(2))});
        registry::frmAnaCondominio().IdCondominio = condominio;
        // Forgets dialogs from the set-up, so that the test's last check sees only its own.
        dialogs.clear();
    }
    ~ListToolsPathTest() override {
        // The main window goes while the registry and the tools still exist, since members are
        // destroyed after this body. The current condominium outlives the fixture and is cleared
        // for the next test.
        main.reset();
        registry::frmAnaCondominio() = {};
    }

    // Clicks the item of the menu by its caption, as the user does.
    static void Click(const shell::MenuItems& items, const QString& caption) {
        items.item(shell::Menu_GetIndex(items, caption))->trigger();
    }
    static void Press(QWidget& window, const char* button) {
        QTest::mouseClick(window.findChild<QPushButton*>(QString::fromUtf8(button)), Qt::LeftButton);
    }

    data::WindowRegistry windows;
    // Declared after the registry it points to, and therefore destroyed before it. The same holds
    // for the tools below.
    const platform::Installation<data::WindowRegistry> windowsInstalled{data::SetWindows, &windows};
    tools::ToolWindows tools;
    const platform::Installation<data::ListTools> toolsInstalled{data::SetTools, &tools};
};

// "Imposta campi", "<<", OK leaves the window's source without an order but
// with its ";": the find window builds its list of values from it all the same.
TEST_F(ListToolsPathTest, FindListsTheFieldsValuesAfterTheOrderWasCleared) {
    Click(main->Menus().mnDvnItem, "Palazzine");
    auto* window = dynamic_cast<registry::windows::frmAnaPalazzina*>(main->ActiveForm());
    ASSERT_TRUE(window);
    // The handler is set before the menu click, so that it is ready when the window opens.
    OnWindow<tools::frmOrdinamento>([](tools::frmOrdinamento& sort) {
        Press(sort, "CmdSelField3");
        Press(sort, "CmdOk");
    });
    Click(main->Menus().mnSortItem, "Imposta campi");
    EXPECT_FALSE(window->Data()->RecordSource().contains("ORDER BY", Qt::CaseInsensitive));

    // Puts the user in the building's name, the field whose values the find window then lists.
    QTest::mouseClick(window->txtPalazzina, Qt::LeftButton);
    QStringList values;
    OnWindow<tools::frmTrova>([&](tools::frmTrova& find) {
        const auto* combo = find.findChild<forms::DbCombo*>("DBCmbTrova");
        for (int i = 0; i < combo->count(); ++i) values << combo->itemText(i);
        Press(find, "cmdChiudi");
    });
    Click(main->Menus().mnRecItem, "Trova");
    // Sorted although the source has no order left, and read without a single dialog being shown.
    EXPECT_EQ(values, QStringList({"Aurora", "Borea"}));
    EXPECT_TRUE(dialogs.shown().empty());
}

}  // namespace
