#include "EngineFixture.h"

#include "data/PrimaryKey.h"
#include "data/ui/DataEvents.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DataControl.h"

using dialogs::Answer;

namespace {

// A data window that declares only its table and a design caption, and
// notes what the load had done when its data was set up.
class BareWindow : public data::DataForm {
public:
    BareWindow(const QString& table, const QString& designCaption, bool keepCaption = false) {
        DataTableName = table;
        setCaption(designCaption);
        KeepDesignCaption = keepCaption;
    }
    void DataSourceInitialize() override {
        ++initialisations;
        if (watched) pointerDuringLoad = watched->pointer();
        DataForm::DataSourceInitialize();
    }
    const dialogs::ScriptedDialogService* watched = nullptr;
    int initialisations = 0;
    int pointerDuringLoad = -1;
};

using FormLoadTest = EngineTest;

// The sample window declares its table, query, bound controls and check; the
// rest comes with the load.
TEST_F(FormLoadTest, ASampleWindowGetsItsCaptionDataKeysAndLimitsFromTheLoad) {
    addAdministrators(2);
    data::QueryUnload_Cancel = true;
    TestWindow window;
    main.ShowChild(window);
    EXPECT_EQ(window.Caption(), kAdminCaption);
    EXPECT_EQ(window.Data()->DatabaseName(), path);
    EXPECT_EQ(window.Data()->RecordSource(), kAdminSource);
    EXPECT_EQ(window.txtAmministratore->text(), "Amm 01");
    EXPECT_EQ(window.txtAmministratore->MaxLength(), 40);
    EXPECT_EQ(window.txtUnbound->MaxLength(), 0);
    ASSERT_EQ(data::PrimaryKey.size(), 1u);
    EXPECT_EQ(data::PrimaryKey[0].FieldName, "Id Amministratore");
    EXPECT_EQ(main.history.first(), data::kNoMessage);
    EXPECT_FALSE(data::QueryUnload_Cancel);
    EXPECT_EQ(window.Data()->Caption(), kAdminCaption + " (1 di 2)");
    EXPECT_EQ(dialogs.pointer(), dialogs::kPointerDefault);
}

TEST_F(FormLoadTest, AWindowWithOnlyItsTableReadsTheWholeTableOnceUnderTheHourglass) {
    addAdministrators(3);
    BareWindow window("Ana_Amministratore", "Amministratori");
    window.watched = &dialogs;
    main.ShowChild(window);
    main.ShowChild(window);
    EXPECT_EQ(window.initialisations, 1);
    EXPECT_EQ(window.pointerDuringLoad, dialogs::kPointerHourglass);
    EXPECT_EQ(window.Data()->RecordSource(), "SELECT * FROM [Ana_Amministratore];");
    EXPECT_EQ(window.Data()->Recordset()->RecordCount(), 3);
}

TEST_F(FormLoadTest, TheCaptionComesFromTheTableUnlessTheWindowKeepsItsOwn) {
    const struct {
        const char* table;
        bool keep;
        const char* caption;
    } cases[] = {
        {"Hyd_Lettura", false, "Lettura"},
        {"Hyd_Lettura", true, "Letture del misuratore"},
        {"Hyd_Consumo", false, "Letture del misuratore"},  // no caption for this table
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        BareWindow window(c.table, "Letture del misuratore", c.keep);
        window.Load();
        EXPECT_EQ(window.Caption(), c.caption);
    }
}

// A load that cannot read its data says so once, leaves no hourglass behind
// and leaves the window without a record set, not half bound.
TEST_F(FormLoadTest, AFailedDataInitialisationIsReportedAndTheHourglassGoes) {
    dialogs.answer(Answer::Abort).answer(Answer::Abort);
    BareWindow window("Ana_Inesistente", "Prova");
    main.ShowChild(window);
    // The key table reports its own failure first.
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_TRUE(dialogs.messages().last().contains("Nel modulo 'Form_Load'")) << dialogs.messages().last().toStdString();
    EXPECT_EQ(dialogs.pointer(), dialogs::kPointerDefault);
    EXPECT_EQ(window.Data()->Recordset(), nullptr);
    EXPECT_TRUE(window.isVisible());
}

}  // namespace
