#include "ShellFixture.h"

#include "platform/dao/Recordset.h"
#include "platform/forms/DataControl.h"
#include "support/AdminWindow.h"

#include <QAction>
#include <QMenu>

namespace {

using DataWindowLoadTest = ShellTest;

// The sample window shown by the real main window: its load reads its data
// before it is active, and the activation that follows starts the new record
// of an empty table or shows the position on the first record.
TEST_F(DataWindowLoadTest, TheMainWindowShowsALoadedWindowOnItsFirstRecordOrANewOne) {
    const struct {
        const char* name;
        QStringList administrators;
        int editMode;
        int addNewAfter;
        QString caption;
        QString panel;
    } cases[] = {
        {"empty table", {}, dao::dbEditAdd, 1, kAdminCaption, "Nessun dato"},
        // The activation writes back the window's own status text, none yet.
        {"two records", {"Bianchi", "Rossi"}, dao::dbEditNone, 0, kAdminCaption + " (1 di 2)", ""},
    };
    LoadMain();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& name : c.administrators) AddAdministrator(name);
        auto* window = new TestWindow;
        main->ShowChild(*window);
        EXPECT_EQ(main->ActiveForm(), window);
        EXPECT_EQ(window->Caption(), kAdminCaption);
        EXPECT_EQ(window->Data()->EditMode(), c.editMode);
        EXPECT_EQ(window->addNewAfter, c.addNewAfter);
        EXPECT_EQ(window->Data()->Caption(), c.caption);
        EXPECT_EQ(main->StatusMessage(), c.panel);
        EXPECT_TRUE(main->Menus().mnRec->menuAction()->isVisible());
        EXPECT_EQ(main->mnRecItem(main->iRecUpdate)->isVisible(), true);
        window->CloseAgreed();
        Db().Execute("DELETE FROM [Ana_Amministratore]");
    }
}

}  // namespace
