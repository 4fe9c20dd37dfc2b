#include "support/BuildingWindow.h"

#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/BoundControl.h"
#include "platform/forms/DataControl.h"
#include "registry/frmAnaPalazzina.h"
#include "shell/frmMain.h"

#include <sqlite3.h>

namespace {

// How the user asks for the save of the record being typed.
enum class Way { Salva, LeavingTheRecord };

struct GivenUpCase {
    const char* name;
    Way way;
    dialogs::Answer answer;
};

void PrintTo(const GivenUpCase& c, std::ostream* out) { *out << c.name; }

// A new building typed in the building window opened from its menu, its name
// longer than the engine takes while the test says so: its save fails with
// 3163 "Il campo è troppo piccolo" at the record's own write, a failure that
// leaves the transaction open, and the user gives it up. Asked with Salva (F3)
// or when leaving the record (its window's close box, "Sì" to the save
// prompt), the save puts the
// record back as typed: the window open on it, the name in its box still to
// be saved, status panel 1 empty, the record still new so Record >
// Annulla is offered, nothing stored; Salva once the engine takes the name again stores it.
class SaveGivenUpTest : public ::testing::TestWithParam<GivenUpCase>, protected BuildingWindow {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OpenBuildingWindow());
        ASSERT_TRUE(user->Menu(QStringLiteral("Record > Nuovo")));
        UserDriver::Type(dynamic_cast<QWidget*>(name), kLongName);
    }

    // The engine takes no text or row longer than a short length until the error box shows.
    void LimitLengthUntilTheErrorBox() {
        sqlite3* db = program.Db().connection().handle();
        const int usual = sqlite3_limit(db, SQLITE_LIMIT_LENGTH, int(kLongName.size()) + 5);
        program.dialogs.onMessage([db, usual](const dialogs::ScriptedDialogService::Shown& box) {
            if (box.text.startsWith(QStringLiteral("ERRORE "))) sqlite3_limit(db, SQLITE_LIMIT_LENGTH, usual);
        });
    }

    QStringList Names() {
        QStringList rows;
        for (auto rs = program.Db().OpenRecordset(QStringLiteral("SELECT Palazzina FROM Ana_Palazzina ORDER BY Palazzina;"));
             !rs->Eof(); rs->MoveNext())
            rows << rs->Fields(0).Value().toString();
        return rows;
    }

    const QString kLongName = QStringLiteral("Palazzina ") + QString(200, QLatin1Char('b'));
};

TEST_P(SaveGivenUpTest, TheRecordStaysAsTypedWithPanelOneEmptiedAndAnnullaOffered) {
    const GivenUpCase& given = GetParam();
    LimitLengthUntilTheErrorBox();
    if (given.way == Way::LeavingTheRecord) program.dialogs.answer(dialogs::Answer::Yes);
    program.dialogs.answer(given.answer);
    if (given.way == Way::Salva) UserDriver::Key(Qt::Key_F3);
    else ASSERT_TRUE(UserDriver::ClickCloseBox(*window));

    const QStringList errors = program.dialogs.messages().filter(QStringLiteral("ERRORE "));
    ASSERT_EQ(errors.size(), 1) << program.dialogs.messages().join('\n').toStdString();
    EXPECT_TRUE(errors.front().startsWith(QStringLiteral("ERRORE '3163 "))) << errors.front().toStdString();
    EXPECT_EQ(Names(), QStringList({"Palazzina A"}));
    ASSERT_EQ(main->ActiveForm(), window);
    EXPECT_EQ(window->Data()->EditMode(), dao::dbEditAdd);
    EXPECT_EQ(forms::TextOf(name->BoundValue()), kLongName);
    EXPECT_TRUE(name->DataChanged());
    EXPECT_EQ(main->StatusMessage(), QString());
    EXPECT_TRUE(user->CanChoose(QStringLiteral("Record > Annulla")));
    EXPECT_EQ(program.Db().connection().transactionDepth(), 0);

    ASSERT_TRUE(user->Toolbar(QStringLiteral("Salva")));
    EXPECT_EQ(Names(), QStringList({"Palazzina A", kLongName}));
    EXPECT_FALSE(name->DataChanged());
    EXPECT_EQ(program.endedNow.ends(), 0);
    EXPECT_TRUE(program.dialogs.failures().isEmpty()) << program.dialogs.failures().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SaveGivenUpTest,
    ::testing::Values(GivenUpCase{"Salva_Interrompi", Way::Salva, dialogs::Answer::Abort},
                      GivenUpCase{"Salva_Ignora", Way::Salva, dialogs::Answer::Ignore},
                      GivenUpCase{"Leaving_Interrompi", Way::LeavingTheRecord, dialogs::Answer::Abort},
                      GivenUpCase{"Leaving_Ignora", Way::LeavingTheRecord, dialogs::Answer::Ignore}),
    [](const ::testing::TestParamInfo<GivenUpCase>& info) { return std::string(info.param.name); });

}  // namespace
