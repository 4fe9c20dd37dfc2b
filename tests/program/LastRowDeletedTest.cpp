/*
 * Runs one scenario over three settings lists: the user deletes the only row, and the window must
 * then show an empty list. The fixture's constructor reduces the table under test to a single row
 * before the program starts. The test then opens the list from its menu, deletes the row by
 * keyboard and checks the grid, the table, the data control's caption and tooltip, and the cursor.
 */
#include "support/ProgramFixture.h"

#include "data/ui/DataForm.h"
#include "platform/dao/Database.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbGrid.h"
#include "shell/frmMain.h"

namespace {

// A settings list holding one row, and that row.
struct OnlyRow {
    const char* name;
    const char* menu;
    const char* table;
    const char* field;
    const char* value;
};

// googletest finds this overload by argument type and prints the name in failure messages, not the
// struct's raw bytes.
void PrintTo(const OnlyRow& list, std::ostream* out) { *out << list.name; }

const OnlyRow kLists[] = {
    {"Locations", "Acqua > Impostazioni > Ambienti", "Hyd_Ambiente", "Ambiente", "Soffitta"},
    {"DefaultBands", "Acqua > Impostazioni > Fasce", "Hyd_Fascia (default)", "Fascia", "Soglia 1"},
    {"DefaultFees", "Acqua > Impostazioni > Canoni", "Hyd_Canone (default)", "Canone", "Lettura 1"},
};

class LastRowDeletedTest : public ::testing::Test, public ProgramFixture, public ::testing::WithParamInterface<OnlyRow> {
protected:
    LastRowDeletedTest() {
        SeedCondominium();
        Load();
        // googletest sets the parameter before it builds the fixture, so GetParam() already works
        // in the constructor.
        const OnlyRow& list = GetParam();
        // The brackets are needed because names such as "Hyd_Fascia (default)" contain a space and
        // parentheses.
        Db().Execute(QStringLiteral("DELETE FROM [%1];").arg(QString::fromUtf8(list.table)));
        Insert(QString::fromUtf8(list.table), {QString::fromUtf8(list.field)}, {dao::Variant(QString::fromUtf8(list.value))});
        Start();
        dialogs.clear();
    }
};

// The only row deleted (its row selector, Canc, Sì): the window's position
// counts nothing over the empty list, and the window is not left waiting.
TEST_P(LastRowDeletedTest, ThePositionCountsNothingLeft) {
    UserDriver user(Main(), dialogs);
    ASSERT_TRUE(user.Menu(QString::fromUtf8(GetParam().menu)));
    auto* window = dynamic_cast<data::DataForm*>(Main().ActiveForm());
    ASSERT_TRUE(window);
    forms::DbGrid* grid = UserDriver::Grid(*window, QStringLiteral("dbgData"));
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->RowCount(), 1);
    ASSERT_EQ(window->Data()->Caption(), window->Caption() + QStringLiteral(" (1 di 1)"));

    ASSERT_TRUE(UserDriver::ClickRowHeader(*grid, 0));
    // Queued before the key press, since the confirmation is asked while Canc is being handled.
    dialogs.answer(dialogs::Answer::Yes);
    UserDriver::Key(Qt::Key_Delete);

    ASSERT_EQ(grid->RowCount(), 0);
    EXPECT_EQ(First(QStringLiteral("SELECT Count(*) FROM [%1];").arg(QString::fromUtf8(GetParam().table))), "0");
    // With one row the caption ended in " (1 di 1)"; with none it is the window's caption alone.
    EXPECT_EQ(window->Data()->Caption(), window->Caption());
    EXPECT_FALSE(window->Data()->ToolTipText().contains(QStringLiteral(" di "))) << window->Data()->ToolTipText().toStdString();
    EXPECT_NE(window->cursor().shape(), Qt::WaitCursor);
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
}

// The name becomes the test's suffix, as in
// Settings/LastRowDeletedTest.ThePositionCountsNothingLeft/Locations, so it must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(Settings, LastRowDeletedTest, ::testing::ValuesIn(kLists),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
