#include "data/UnitOfWork.h"

#include "TempDatabase.h"
#include "data/frmDatabase.h"
#include "platform/dao/Connection.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/ObjectPtr.h"
#include "support/ScriptedDialogs.h"
#include "support/TempHome.h"

#include <QObject>
#include <gtest/gtest.h>
#include <sqlite3.h>

using dialogs::Answer;

namespace {

// The program's main database: notes, the last of which is no number.
class UnitOfWorkTest : public ::testing::Test {
protected:
    UnitOfWorkTest() { data::DatabaseForm().Db = notes.shared(); }
    ~UnitOfWorkTest() override { data::DatabaseForm().Db.reset(); }

    qint64 Count(const QString& sql) { return notes.db().OpenRecordset(sql)->Fields(0).Value().toInt64(); }

    TempHome home;
    ScriptedDialogs dialogs;
    TempDatabase notes{QStringLiteral(
        "CREATE TABLE [Nota] ([Id] INTEGER PRIMARY KEY, [Testo] TEXT);"
        "WITH RECURSIVE k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k WHERE n < 3000) "
        "INSERT INTO [Nota] ([Testo]) SELECT n FROM k;"
        "INSERT INTO [Nota] ([Testo]) VALUES ('tremila e uno');")};
};

}  // namespace

// The unit begins while a record set is still being read, and the reading it
// has to finish first fails: the begin fails, as a failure of the unit. It is
// shown once under the unit's name, and Riprova begins it again and writes it.
TEST_F(UnitOfWorkTest, ABeginThatFailsIsAFailureOfTheUnitThatRiprovaRunsAgain) {
    auto numbers = notes.db().OpenRecordset(QStringLiteral("SELECT * FROM [Nota] WHERE CLng([Testo]) > 0;"));
    dialogs.answer(Answer::Retry);
    int runs = 0;
    const data::UnitResult result = data::RunUnit({QStringLiteral("Prova"), [&] {
                                                       ++runs;
                                                       notes.db().Execute(
                                                           QStringLiteral("INSERT INTO [Nota] ([Testo]) VALUES ('nuova');"));
                                                       return true;
                                                   }});

    EXPECT_EQ(result.end, data::UnitEnd::Written);
    EXPECT_EQ(runs, 1);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().front().contains(QStringLiteral("Nel modulo 'Prova'")))
        << dialogs.messages().front().toStdString();
    EXPECT_EQ(Count(QStringLiteral("SELECT Count(*) FROM [Nota] WHERE [Testo] = 'nuova';")), 1);
    EXPECT_EQ(notes.db().connection().transactionDepth(), 0);
}

namespace {

// Whose failure lost the unit: the step's trap names the unit it belongs to
// or none, whatever procedure name the step is trapped under.
struct OwnStepCase {
    const char* name;
    const char* trappedUnder;
    bool markedAsTheUnits;
    bool runAgain;
};

void PrintTo(const OwnStepCase& c, std::ostream* out) { *out << c.name; }

class OwnStepTest : public UnitOfWorkTest, public ::testing::WithParamInterface<OwnStepCase> {};

}  // namespace

// A unit whose own steps offer no Riprova; one of its steps fails once after
// the engine dropped the transaction, and the answer is Riprova. A step marked
// as the unit's own ends it, rolled back; a step of a procedure it calls runs
// it again, even when that procedure shares the unit's name.
TEST_P(OwnStepTest, RiprovaRunsTheUnitAgainUnlessItsOwnStepFailed) {
    const OwnStepCase& c = GetParam();
    data::UnitOfWork unit{QStringLiteral("Prova"), {}};
    unit.OwnFailureEnds = true;
    int runs = 0;
    unit.Work = [&] {
        ++runs;
        notes.db().Execute(QStringLiteral("INSERT INTO [Nota] ([Testo]) VALUES ('nuova');"));
        const data::Trap trap{QString::fromLatin1(c.trappedUnder), data::kDisplayDialog, {},
                              c.markedAsTheUnits ? &unit : nullptr};
        return data::RunStepsWhole(trap, {[&] {
                   if (runs > 1) return;
                   sqlite3_exec(notes.db().connection().handle(), "ROLLBACK;", nullptr, nullptr, nullptr);
                   throw dao::DaoError(3043, QStringLiteral("Errore di disco o di rete."), QStringLiteral("DAO.Database"));
               }}) == data::StepsEnd::Completed;
    };
    dialogs.answer(Answer::Retry);
    const data::UnitResult result = data::RunUnit(unit);

    EXPECT_EQ(runs, c.runAgain ? 2 : 1);
    EXPECT_EQ(result.end, c.runAgain ? data::UnitEnd::Written : data::UnitEnd::Lost);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().front().contains(QStringLiteral("Nel modulo '%1'").arg(c.trappedUnder)));
    EXPECT_EQ(Count(QStringLiteral("SELECT Count(*) FROM [Nota] WHERE [Testo] = 'nuova';")), c.runAgain ? 1 : 0);
    EXPECT_EQ(notes.db().connection().transactionDepth(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, OwnStepTest,
    ::testing::Values(OwnStepCase{"ItsOwnStep", "Prova", true, false},
                      OwnStepCase{"ItsOwnStepUnderAnotherName", "Prova_Scale", true, false},
                      OwnStepCase{"ACalledProcedureSharingItsName", "Prova", false, true},
                      OwnStepCase{"ACalledProcedure", "AddNewCondominio", false, true}),
    [](const ::testing::TestParamInfo<OwnStepCase>& info) { return std::string(info.param.name); });

namespace {

// A run-time error a put-back may raise as the unit is rolled back.
struct PutBackFailure {
    const char* name;
    void (*raise)();
};

void PrintTo(const PutBackFailure& c, std::ostream* out) { *out << c.name; }

class PutBackFailureTest : public UnitOfWorkTest, public ::testing::WithParamInterface<PutBackFailure> {};

}  // namespace

// A declined unit holding three put-backs of one window, the middle one
// raising an error: the one after it and the one before it are put back all
// the same, and the failing one is kept for the window, done at its next
// unit once it can be.
TEST_P(PutBackFailureTest, OneFailingPutBackDropsNoneOfTheOthers) {
    const QObject window;
    QStringList done;
    bool failing = true;
    const data::UnitResult result = data::RunUnit({QStringLiteral("Prova"), [&] {
        data::PutBackOnRollback(&window, [&] { done << QStringLiteral("primo"); }, data::PutBackOf::Record);
        data::PutBackOnRollback(&window, [&] {
            if (failing) GetParam().raise();
            done << QStringLiteral("secondo");
        }, data::PutBackOf::Record);
        data::PutBackOnRollback(&window, [&] { done << QStringLiteral("terzo"); }, data::PutBackOf::List);
        return false;
    }});

    EXPECT_EQ(result.end, data::UnitEnd::Declined);
    EXPECT_EQ(done, QStringList({"terzo", "primo"}));
    failing = false;
    EXPECT_EQ(data::RunUnit({QStringLiteral("Prova"), [] { return true; }, {}, false, &window}).end,
              data::UnitEnd::Written);
    EXPECT_EQ(done, QStringList({"terzo", "primo", "secondo"}));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('\n').toStdString();
    data::ForgetWindow(&window);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, PutBackFailureTest,
    ::testing::Values(PutBackFailure{"TheDatabases",
                                     [] { throw dao::DaoError(3043, QStringLiteral("Errore di disco o di rete.")); }},
                      PutBackFailure{"AnObjectNeverMade", [] { platform::RaiseObjectVariableNotSet(); }}),
    [](const ::testing::TestParamInfo<PutBackFailure>& info) { return std::string(info.param.name); });
