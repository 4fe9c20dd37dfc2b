#include "support/ProgramFixture.h"
#include "support/SeededRows.h"
#include "support/UserDriver.h"

#include "data/ui/DataForm.h"
#include "data/ui/RowVanished.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "platform/forms/DataControl.h"
#include "shell/frmMain.h"

#include <QLineEdit>
#include <QPointer>

namespace {

using dialogs::Answer;

// A window standing on a record that another window's delete takes away with
// what it deletes: the window the user types in, the other window's menu
// item, the answers its delete asks for, and the table whose row goes.
struct StaleWindow {
    const char* name;
    const char* window;   // its menu item
    const char* deleter;  // the other window's menu item, whose Elimina removes the record
    int questions;        // Sì to each question of that delete
    const char* table;
    friend void PrintTo(const StaleWindow& c, std::ostream* os) { *os << c.name; }
};

// The seeded condominium with a reading whose invoice "F-1" is of the general meter.
class RecordDeletedElsewhereTest : public ::testing::Test,
                                   public ProgramFixture,
                                   public ::testing::WithParamInterface<StaleWindow> {
protected:
    RecordDeletedElsewhereTest() {
        SeedCondominium();
        Load();
        AddReadingInvoice(*this, AddReading(*this));
        Start();
        dialogs.clear();
    }
    void TearDown() override {
        EXPECT_EQ(endedNow.ends(), 0);
        EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
    }
    int Count(const char* table) const {
        return First(QStringLiteral("SELECT Count(*) FROM [%1];").arg(QString::fromUtf8(table))).toInt();
    }
};

// Nota typed on the record, then F3: one plain message that the record no
// longer exists and no engine error; the window reads its records again and
// stands on one that exists (a new one when none is left), without what was
// typed into the deleted one, and closing it brings no error either.
TEST_P(RecordDeletedElsewhereTest, SavingItSaysItIsGoneAndStandsOnStoredData) {
    const StaleWindow& c = GetParam();
    UserDriver user(Main(), dialogs);
    ASSERT_TRUE(user.Menu(QString::fromUtf8(c.window)));
    QPointer<data::DataForm> stale = dynamic_cast<data::DataForm*>(Main().ActiveForm());
    ASSERT_TRUE(stale);
    const QString caption = PlainCaption(stale->windowTitle());
    ASSERT_EQ(Count(c.table), 1);

    ASSERT_TRUE(user.Menu(QString::fromUtf8(c.deleter)));
    dialogs.answer(Answer::Yes);
    for (int question = 0; question < c.questions; ++question) dialogs.answer(Answer::Yes);
    ASSERT_TRUE(user.Toolbar(QStringLiteral("Elimina")));
    ASSERT_EQ(Count(c.table), 0);
    ASSERT_EQ(dialogs.messages().size(), c.questions + 1) << dialogs.messages().join('\n').toStdString();
    dialogs.clear();

    ASSERT_TRUE(user.Window(caption));
    ASSERT_EQ(Main().ActiveForm(), stale.data());
    auto* nota = dynamic_cast<QLineEdit*>(UserDriver::Field(*stale, QStringLiteral("Nota")));
    ASSERT_TRUE(nota);
    UserDriver::Type(nota, QStringLiteral("Rivista"));
    dialogs.answer(Answer::Ok);
    UserDriver::Key(Qt::Key_F3);

    EXPECT_EQ(dialogs.messages(), QStringList{data::kRecordNonPiuPresente});
    EXPECT_NE(nota->text(), QStringLiteral("Rivista"));
    EXPECT_EQ(Count(c.table), 0);
    EXPECT_EQ(Db().connection().transactionDepth(), 0);

    // A new record's defaults are a change to save or drop, as ever; nothing of the deleted one is.
    dialogs.clear();
    const bool adding = stale->Data()->EditMode() == 2;
    if (adding) dialogs.answer(Answer::No);
    ASSERT_TRUE(UserDriver::ClickCloseBox(*stale));
    for (const QString& box : dialogs.messages()) EXPECT_FALSE(box.startsWith(QStringLiteral("ERRORE"))) << box.toStdString();
    EXPECT_EQ(dialogs.messages().size(), adding ? 1 : 0) << dialogs.messages().join('\n').toStdString();
    EXPECT_TRUE(!stale || !stale->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Windows, RecordDeletedElsewhereTest,
    ::testing::Values(StaleWindow{"GeneralMeterOfADeletedSupplier", "Acqua > Misuratore generale", "Acqua > Fornitore", 1,
                                  "Hyd_Misuratore generale"},
                      StaleWindow{"InvoiceOfADeletedMeter", "Acqua > Fatture", "Acqua > Misuratore generale", 0,
                                  "Hyd_Fattura"}),
    [](const ::testing::TestParamInfo<StaleWindow>& info) { return std::string(info.param.name); });

}  // namespace
