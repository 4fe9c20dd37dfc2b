#include "support/ProgramFixture.h"

#include "data/ui/WindowRegistry.h"
#include "platform/dao/Database.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

// An entry that fills its 255 characters (a building's name, a supplier's, a
// room's): the windows whose lists show it open no wider than the screen, and
// no wider than the main window's client area they open in.
namespace {

struct Window {
    const char* name;
    const char* window;
    const char* table;  // and its field that takes the long entry
    const char* field;
};

class WideEntryTest : public ::testing::TestWithParam<Window> {};

void PrintTo(const Window& row, std::ostream* out) { *out << row.name; }

TEST_P(WideEntryTest, OpensNoWiderThanTheScreen) {
    ProgramFixture program;
    program.SeedCondominium();
    shell::frmMain& main = program.Start();
    program.Db().Execute(QStringLiteral("UPDATE [%1] SET [%2] = '%3';")
                             .arg(QString::fromUtf8(GetParam().table), QString::fromUtf8(GetParam().field), QString(255, u'W')));
    // As the menu item opens it, or the button of the window that leads to it.
    data::Windows().Open(QString::fromUtf8(GetParam().window), data::OpenKind::ShowDirect);
    QApplication::processEvents();
    QMdiSubWindow* frame = main.mdiArea()->activeSubWindow();
    ASSERT_TRUE(frame);
    EXPECT_LE(frame->width(), main.screen()->availableGeometry().width());
    EXPECT_LE(frame->width(), main.mdiArea()->viewport()->width());
    EXPECT_TRUE(program.dialogs.failures().isEmpty()) << program.dialogs.failures().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Windows, WideEntryTest,
                         ::testing::Values(Window{"MillesimiPerScala", "frmAnaMillesimi", "Ana_Palazzina", "Palazzina"},
                                           Window{"MisuratoreGeneraleScala", "frmHydMisuratoreGenerale", "Ana_Palazzina",
                                                  "Palazzina"},
                                           Window{"MisuratoreGeneraleFornitore", "frmHydMisuratoreGenerale",
                                                  "Ana_Fornitore", "Fornitore"},
                                           Window{"MisuratoreGeneraleAmbiente", "frmHydMisuratoreGenerale", "Hyd_Ambiente",
                                                  "Ambiente"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
