#include "support/AnswerNames.h"
#include "support/StartedProgram.h"
#include "support/WhenModal.h"

#include "data/ui/DataEvents.h"
#include "data/ui/DataForm.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/BoundControl.h"
#include "platform/forms/DataControl.h"
#include "shell/frmMain.h"

#include <QAbstractButton>

#include <tuple>

namespace {

using dialogs::Answer;

// A command of Record > Ordinamento rapido, and what the source of the
// staircase window's records holds after it.
struct SortCommand {
    const char* name;
    const char* item;
    const char* order;  // the source's order once sorted; "" for none
    friend void PrintTo(const SortCommand& c, std::ostream* os) { *os << c.name; }
};

class SortWithChangesTest : public StartedProgramTest,
                            public ::testing::WithParamInterface<std::tuple<SortCommand, Answer>> {};

// The staircase window on "Scala A", " e" typed after the name, then the sort:
// the save question first. Sì stores what was typed and sorts, No drops it and
// sorts; Annulla keeps it typed and the order as it was.
TEST_P(SortWithChangesTest, TheSaveQuestionComesFirst) {
    const auto& [command, answer] = GetParam();
    auto* window = user.Open<data::DataForm>(QStringLiteral("Anagrafiche > Scale"));
    ASSERT_TRUE(window);
    auto* name = dynamic_cast<forms::BoundControl*>(UserDriver::Field(*window, QStringLiteral("txtScala")));
    ASSERT_TRUE(name);
    UserDriver::Type(name->Widget(), QStringLiteral("Scala A e"));
    const QString before = window->Data()->RecordSource();
    program.dialogs.clear();

    // Imposta campi: every field taken off the order, OK.
    auto sortWindow = OnModal([](QWidget& sort) {
        UserDriver::Click(UserDriver::Button(sort, QStringLiteral("<<")));
        UserDriver::Click(UserDriver::Button(sort, QStringLiteral("OK")));
    });
    program.dialogs.answer(answer);
    ASSERT_TRUE(user.Menu(QStringLiteral("Record > Ordinamento rapido > ") + QString::fromUtf8(command.item)));

    EXPECT_EQ(program.dialogs.messages(), QStringList{data::kSavePrompt});
    const QString stored = program.First(QStringLiteral("SELECT [Scala] FROM [Ana_Scala] WHERE [Codice scala] = 'A';"));
    EXPECT_EQ(stored, answer == Answer::Yes ? QStringLiteral("Scala A e") : QStringLiteral("Scala A"));
    const QString source = window->Data()->RecordSource();
    if (answer == Answer::Cancel) {
        EXPECT_EQ(source, before);
        EXPECT_EQ(name->DisplayText(), QStringLiteral("Scala A e"));
        EXPECT_TRUE(name->DataChanged());
    } else {
        const QString order = QString::fromUtf8(command.order);
        if (order.isEmpty()) EXPECT_FALSE(source.contains(QStringLiteral("ORDER BY"), Qt::CaseInsensitive)) << source.toStdString();
        else EXPECT_TRUE(source.endsWith(order)) << source.toStdString();
        const dao::RecordsetPtr& rs = window->Data()->Recordset();
        ASSERT_TRUE(rs);
        EXPECT_EQ(rs->AbsolutePosition(), 0);
        EXPECT_EQ(name->DisplayText(), rs->Value(QStringLiteral("Scala")).toString());
        EXPECT_FALSE(name->DataChanged());
    }
    EXPECT_TRUE(program.dialogs.failures().isEmpty()) << program.dialogs.failures().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Sorts, SortWithChangesTest,
    ::testing::Combine(::testing::Values(SortCommand{"Crescente", "Crescente", "[Codice scala] ;"},
                                         SortCommand{"Decrescente", "Decrescente", "[Codice scala] DESC;"},
                                         SortCommand{"ImpostaCampi", "Imposta campi", ""}),
                       ::testing::Values(Answer::Yes, Answer::No, Answer::Cancel)),
    [](const ::testing::TestParamInfo<std::tuple<SortCommand, Answer>>& info) {
        return std::string(std::get<0>(info.param).name) + "_" + ::testing::PrintToString(std::get<1>(info.param));
    });

}  // namespace
