#include "support/ProgramFixture.h"

#include "data/ui/DataForm.h"
#include "platform/dao/Constants.h"
#include "platform/forms/DataControl.h"
#include "shell/frmMain.h"

#include <QAction>
#include <QHash>
#include <QToolBar>
#include <QToolButton>

namespace {

// The record buttons where they are on the screen, by key.
QHash<QString, QRect> RecordButtonPlaces(const ProgramFixture& program) {
    QHash<QString, QRect> places;
    for (const QString& key : program.Main().ButtonKeys())
        if (key.startsWith(QStringLiteral("Record.")) && !key.endsWith(QStringLiteral(".Separator")))
            if (QToolButton* button = program.ToolbarButton(key)) places.insert(key, button->geometry());
    return places;
}

// A click on "Nuovo" of the toolbar starts a new record: every record button
// stays where it was, "Nuovo" disabled in its place, so that the button under
// the pointer where "Salva" was is still "Salva", not "Annulla".
TEST(ToolbarPlacesTest, ANewRecordMovesNoButton) {
    ProgramFixture program;
    program.Load();
    program.AddCondominioWithBuilding();
    shell::frmMain& main = program.Start();
    program.MenuItem(QStringLiteral("Anagrafiche.Palazzine"))->trigger();
    ASSERT_TRUE(main.ActiveForm());
    const QHash<QString, QRect> before = RecordButtonPlaces(program);
    ASSERT_TRUE(program.ToolbarButton(QStringLiteral("Record.Salva"))->isVisible());
    const QPoint salva = program.ToolbarButton(QStringLiteral("Record.Salva"))->geometry().center();

    program.ClickToolbar(QStringLiteral("Record.Nuovo"));

    auto* form = dynamic_cast<data::DataForm*>(main.ActiveForm());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->Data()->EditMode(), dao::dbEditAdd);
    EXPECT_EQ(RecordButtonPlaces(program), before);
    EXPECT_EQ(main.Toolbar()->childAt(salva), program.ToolbarButton(QStringLiteral("Record.Salva")));
    EXPECT_TRUE(program.ToolbarButton(QStringLiteral("Record.Salva"))->isEnabled());
    EXPECT_TRUE(program.ToolbarButton(QStringLiteral("Record.Annulla"))->isEnabled());
    EXPECT_TRUE(program.ToolbarButton(QStringLiteral("Record.Nuovo"))->isVisible());
    EXPECT_FALSE(program.ToolbarButton(QStringLiteral("Record.Nuovo"))->isEnabled());
    EXPECT_FALSE(program.ToolbarButton(QStringLiteral("Record.Elimina"))->isEnabled());
    // The Record menu keeps hiding what the state leaves out.
    EXPECT_FALSE(main.Menus().mnRecItem.item(main.iRecAddNew)->isVisible());
    EXPECT_TRUE(program.dialogs.failures().isEmpty());
}

}  // namespace
