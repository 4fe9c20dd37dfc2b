/*
 * Checks how the sort commands rewrite the ORDER BY part of a window's record source, run the new
 * query and report the outcome. The first two tests call the string functions directly; the others
 * go through the fixture, which supplies the database, the main window and scripted dialog
 * answers. SortRefresh and SortSettingField take no window argument and work on the active data
 * window, so a test opens its window before calling them. ChoosingTools replaces the sort dialog,
 * which lets a test choose an order or cancel without a modal loop.
 */
#include "EngineFixture.h"

#include "data/ui/ListTools.h"
#include "data/ui/QuickSort.h"
#include "data/ui/RecordCommands.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DataControl.h"

using dialogs::Answer;

namespace {

// The text after ORDER BY is taken apart field by field: the old direction goes and the new one is
// put behind a blank. With DESC, "[A] ASC, [B];" gives "[A] DESC, [B] DESC;". An empty direction
// still leaves that blank, hence "[A] , [B] ;". The keywords match in either case, a missing
// semicolon is added, and text behind a semicolon is dropped.
TEST(SortChangeDirection, RewritesEveryFieldOfTheOrder) {
    const struct {
        QString direction, source, expected;
    } cases[] = {
        {"DESC", "SELECT * FROM [T] ORDER BY [A] ASC, [B];", "SELECT * FROM [T] ORDER BY  [A] DESC, [B] DESC;"},
        {"", "SELECT * FROM [T] ORDER BY  [A] DESC, [B] DESC;", "SELECT * FROM [T] ORDER BY  [A] , [B] ;"},
        {"DESC", "select * from [T] order by [A] asc", "select * from [T] ORDER BY  [A] DESC;"},
        {"", "SELECT * FROM [T] ORDER BY [A]; dropped", "SELECT * FROM [T] ORDER BY  [A] ;"},
    };
    for (const auto& c : cases) {
        QString source = c.source;
        // Starts as true so that the check below proves the function cleared it.
        bool failed = true;
        data::SortChangeDirection(c.direction, source, failed);
        EXPECT_FALSE(failed);
        EXPECT_EQ(source, c.expected) << c.source.toStdString();
    }
}

TEST(SortChangeDirection, RemoveSuffixNeedsALongerText) {
    QString text = "  [A] asc ";
    data::RemoveSuffix(text, " ASC");
    EXPECT_EQ(text, "[A]");
    // The text is trimmed before the suffix is compared. "[A] asc" loses its ending whatever the
    // case, but " ASC" shrinks to three characters, shorter than the four of the suffix, and stays
    // as "ASC".
    text = " ASC";
    data::RemoveSuffix(text, " ASC");
    EXPECT_EQ(text, "ASC");
}

using QuickSortTest = EngineTest;

TEST_F(QuickSortTest, BothDirectionsRewriteRunAndShowTheFirstRecord) {
    addAdministrators(3);
    auto window = openWindow("SELECT * FROM [Ana_Amministratore] ORDER BY [Amministratore] ASC, [Cognome];");
    // The direction word is accepted in mixed or upper case, while the status text shows it in
    // lower case.
    data::SortRefresh("Decrescente");
    EXPECT_EQ(window->Data()->RecordSource(),
              "SELECT * FROM [Ana_Amministratore] ORDER BY  [Amministratore] DESC, [Cognome] DESC;");
    EXPECT_EQ(current(*window), "Amm 03");
    EXPECT_EQ(window->Data()->ToolTipText(),
              kAdminCaption + " (1 di 3), Ordinato per ([Amministratore] DESC, [Cognome] DESC)");
    EXPECT_EQ(main.status, "Ordinamento decrescente impostato");
    // The final status has already replaced this text, so it has to be looked up in the history.
    EXPECT_TRUE(main.history.contains("Ordinamento decrescente in corso..."));

    data::SortRefresh("CRESCENTE");
    EXPECT_EQ(window->Data()->RecordSource(),
              "SELECT * FROM [Ana_Amministratore] ORDER BY  [Amministratore] , [Cognome] ;");
    EXPECT_EQ(current(*window), "Amm 01");
    EXPECT_EQ(main.status, "Ordinamento crescente impostato");
    EXPECT_EQ(window->MousePointer(), 0);
}

TEST_F(QuickSortTest, ASourceWithoutOrderIsLeftAloneWithANotice) {
    addAdministrators(2);
    auto window = openWindow("Ana_Amministratore");
    dialogs.answer(Answer::Ok);
    data::SortRefresh("DECRESCENTE");
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, "Impostare almeno un campo per l'ordinamento");
    EXPECT_EQ(dialogs.shown()[0].title, "Tipo Ordinamento");
    EXPECT_EQ(dialogs.shown()[0].icon, dialogs::Icon::Information);
    EXPECT_EQ(window->Data()->RecordSource(), "Ana_Amministratore");
    // The notice does not alter the closing status text, which is the same as after a completed
    // sort.
    EXPECT_EQ(main.status, "Ordinamento decrescente impostato");
}

TEST_F(QuickSortTest, WithoutADataWindowNothingIsSorted) {
    main.active = nullptr;
    data::SortRefresh("CRESCENTE");
    EXPECT_EQ(main.status, "Non è possibile eseguire l'ordinamento crescente");
    // No answer was queued for SortRefresh, which reports on the status bar alone;
    // SortSettingField raises a box and needs one.
    dialogs.answer(Answer::Ok);
    data::SortSettingField();
    EXPECT_EQ(dialogs.messages(), QStringList({"Non è possibile impostare l'ordinamento"}));
    EXPECT_EQ(dialogs.shown()[0].icon, dialogs::Icon::Critical);
}

// A sort window that writes the given record source, or cancels when there is none.
class ChoosingTools : public data::ListTools {
public:
    class Sort : public data::SortForm {
    public:
        void ShowModal() override {
            // Reset first, so that an empty source reads as a cancel even when an earlier run
            // succeeded.
            SortOk = false;
            if (source.isEmpty()) return;
            SourceForm->Data()->setRecordSource(source);
            SortOk = true;
        }
        QString source;
    };
    // SetTools hands back the tools it replaces; they are kept here and put back by the
    // destructor, so nested instances must end in reverse order.
    ChoosingTools() : previous_(data::SetTools(this)) {}
    ~ChoosingTools() override { data::SetTools(previous_); }
    data::SortForm& frmOrdinamento() override { return sort; }
    std::unique_ptr<data::PickListForm> NewFoglioDati() override { return {}; }
    std::unique_ptr<data::FindForm> NewTrova() override { return {}; }
    std::unique_ptr<data::ExportForm> NewExcel() override { return {}; }
    Sort sort;

private:
    data::ListTools* previous_;
};

TEST_F(QuickSortTest, ChosenFieldsBecomeTheOrder) {
    addAdministrators(3);
    // Makes surname order differ from name order: "Cognome 2", "Cognome 3", "Z" puts "Amm 02"
    // first instead of "Amm 01".
    db->Execute("UPDATE [Ana_Amministratore] SET [Cognome] = 'Z' WHERE [Amministratore] = 'Amm 01'");
    ChoosingTools tools;
    auto window = openWindow();
    data::RecMoveNext(*window);

    data::SortSettingField();  // cancelled
    EXPECT_EQ(window->Data()->RecordSource(), kAdminSource);
    EXPECT_EQ(current(*window), "Amm 02");
    // The sort window is one reused object, so the command must drop its pointer to the calling
    // window, after a cancel as well as after a choice.
    EXPECT_EQ(tools.sort.SourceForm, nullptr);

    tools.sort.source = "SELECT * FROM [Ana_Amministratore] ORDER BY [Cognome], [Amministratore];";
    data::SortSettingField();
    EXPECT_EQ(window->Data()->RecordSource(), tools.sort.source);
    EXPECT_EQ(current(*window), "Amm 02");  // "Cognome 2" is first now
    EXPECT_EQ(main.status, "Ordinamento impostato");
    EXPECT_EQ(tools.sort.SourceForm, nullptr);
}

}  // namespace
