#include "support/AnswerNames.h"
#include "support/SeededOnAFailingDisk.h"
#include "support/SeededRows.h"
#include "support/UserDriver.h"
#include "support/WritePaths.h"

#include "data/ui/DataForm.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DataControl.h"
#include "shell/frmMain.h"

#include <QPointer>

#include <tuple>

namespace {

using dialogs::Answer;

// A data window, as the menu opens it.
struct Opened {
    const char* name;
    const char* menu;
};

void PrintTo(const Opened& opened, std::ostream* out) { *out << opened.name; }

const Opened kWindows[] = {
    {"UnitMeters", "Acqua > Misuratori delle unità immobiliari"},
    {"Readings", "Acqua > Lettura dei consumi"},
    {"GeneralMeters", "Acqua > Misuratore generale"},
};

class OpenedUnreadableTest : public SeededOnAFailingDisk,
                             public ::testing::WithParamInterface<std::tuple<Opened, Answer>> {
protected:
    OpenedUnreadableTest()
        : SeededOnAFailingDisk({[](const ProgramFixture& p) { AddReading(p); }}) {}
};

// A save refused by the database file (which cannot then be read either
// until the disk heals), Interrompi; the window opened next from its menu
// shows the refused reads of its load, each answered Interrompi or Ignora.
// Once the disk heals, the window brought back to the front sets itself up
// as its load would have: no box, and its records shown.
TEST_P(OpenedUnreadableTest, ItsNextActivationOnceHealedReadsWhatItsLoadCouldNot) {
    const auto& [opened, answer] = GetParam();
    UserDriver user(Main(), dialogs);
    const writepaths::WritePath& path = writepaths::BuildingSaved();
    const QPointer<QWidget> buildings = writepaths::ReachAndType(*this, user, path);
    ASSERT_TRUE(buildings);
    disk.FailDatabaseFile();
    dialogs.answer(Answer::Abort);
    writepaths::Write(*buildings, path);
    ASSERT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join('\n').toStdString();

    dialogs.clear();
    dialogs.answerEveryErrorBox(answer);
    ASSERT_TRUE(user.Menu(QString::fromUtf8(opened.menu)));
    dialogs.answerEveryErrorBox(std::nullopt);
    auto* window = dynamic_cast<data::DataForm*>(&user.ActiveWindow());
    ASSERT_TRUE(window);
    ASSERT_FALSE(dialogs.messages().isEmpty()) << "the load read nothing refused";
    const QString caption = window->windowTitle();
    disk.Heal();

    for (int back = 0; back < 2; ++back) {
        dialogs.clear();
        ASSERT_TRUE(user.Window(buildings->windowTitle()));
        ASSERT_TRUE(user.Window(caption));
        EXPECT_EQ(dialogs.messages(), QStringList()) << "coming back " << back + 1;
    }
    const dao::RecordsetPtr& rs = window->Data()->Recordset();
    ASSERT_TRUE(rs);
    EXPECT_GT(rs->RecordCount(), 0);
    EXPECT_TRUE(window->Data()->Caption().contains(QStringLiteral(" di "))) << window->Data()->Caption().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Windows, OpenedUnreadableTest,
                         ::testing::Combine(::testing::ValuesIn(kWindows),
                                            ::testing::Values(Answer::Abort, Answer::Ignore)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    ::testing::PrintToString(std::get<1>(info.param));
                         });

}  // namespace
