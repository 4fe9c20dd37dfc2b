#include "support/FaultAnswers.h"
#include "support/ImportWritePaths.h"
#include "support/InChildProcess.h"
#include "support/SeededOnAFailingDisk.h"
#include "support/WriteLockHolder.h"
#include "support/WritePaths.h"

#include "data/ui/DataEvents.h"
#include "data/ui/RecordCommands.h"
#include "shell/frmMain.h"

#include <QPointer>
#include <sqlite3.h>

#include <iostream>
#include <tuple>
#include <vector>

// The writes a user makes, each failed at every write of the disk in turn, as
// SQLite's own I/O error tests fail the Nth write for N = 1, 2, ... until the
// write completes without meeting the failure; and each failed by another
// program holding the database's write lock. Each failure is answered in
// turn: Riprova once healed, Interrompi, Ignora to every box, and a second
// try before healing answered Interrompi. After each, in a process of its
// own: the program still runs, the database passes its integrity and foreign
// key checks, the window draws as stored what is stored and as pending what
// is not, status panel 1 does not say done when nothing was done, and once
// healed the next try stores what was typed with no error box. A write asked
// by closing the window leaves no window once it is stored.
//
// The sample: every N from 1 to 12, then every fifth up to 60 (a long path
// states its own in its row), stopping at
// the first N the write completes without meeting.
namespace {

using dialogs::Answer;
using writepaths::WritePath;

enum class Fault { NthWrite, WriteLock };

struct Answering {
    const char* name;
    // The answers to the error boxes; the last one stands for every later box.
    QList<Answer> answers;
    // The disk heals as the first box shows (Riprova once healed).
    bool healsAtTheBox;
    // The same write asked again before the disk heals.
    bool triesAgain;
};

const Answering kAnswering[] = {
    {"RiprovaHealed", {Answer::Retry, Answer::Abort}, true, false},
    {"Interrompi", {Answer::Abort}, false, false},
    {"IgnoraToEveryBox", {Answer::Ignore}, false, false},
    {"SecondFailureInterrompi", {Answer::Abort}, false, true},
};

std::vector<const WritePath*> Paths() {
    std::vector<const WritePath*> paths{
        &writepaths::BuildingSaved(),  &writepaths::BuildingRenamed(), &writepaths::PersonSaved(),
        &writepaths::OwnerSavedWithItsUnit(), &writepaths::MeterNoteSaved(), &writepaths::MeterRowLeft(),
        &writepaths::CommitmentLeft(), &writepaths::ConsumptionLeft(), &writepaths::MillesimalValueLeft(), &writepaths::MeterDeleted(),
    };
    for (const WritePath& path : writepaths::FieldsSaved()) paths.push_back(&path);
    for (const WritePath* path : {&writepaths::ReadingApportioned(), &writepaths::CondominiumCreated()}) paths.push_back(path);
    for (const WritePath& path : writepaths::OwnGridRows()) paths.push_back(&path);
    for (const WritePath& path : writepaths::ChooserAndImportPaths()) paths.push_back(&path);
    // Elimina on a record, the save question of leaving a record, and the staircases' grids' longer writes.
    for (const auto* rows : {&writepaths::RecordsDeleted(), &writepaths::RecordsLeft()})
        for (const WritePath& path : *rows) paths.push_back(&path);
    paths.insert(paths.end(), {&writepaths::StaircaseWithUnitsRowDeleted(), &writepaths::GeneralMeterStaircaseRowLeft()});
    return paths;
}

using Case = std::tuple<const WritePath*, Fault, const Answering*>;

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const WritePath* path : Paths())
        for (Fault fault : {Fault::NthWrite, Fault::WriteLock})
            for (const Answering& answering : kAnswering) cases.emplace_back(path, fault, &answering);
    return cases;
}

// The Ns of the sample, in order: the path's own, or the short paths'.
std::vector<int> Sample(const WritePath& path) {
    if (!path.sample.empty()) return path.sample;
    std::vector<int> ns;
    for (int n = 1; n <= 12; ++n) ns.push_back(n);
    for (int n = 15; n <= 60; n += 5) ns.push_back(n);
    return ns;
}

// The child's N, and the word it says when the write never met its failure.
const char* const kN = "HYDROVA_SWEEP_N";
const char* const kNotMet = "the write completed before its failure";

// The rows PRAGMA integrity_check and foreign_key_check answer on the
// program's own connection (its collations known): "ok" alone when sound.
QString Checked(const ProgramFixture& program) {
    sqlite3* db = program.Db().connection().handle();
    QStringList found;
    for (const char* pragma : {"PRAGMA integrity_check;", "PRAGMA foreign_key_check;"}) {
        const int rc = sqlite3_exec(
            db, pragma,
            [](void* rows, int columns, char** values, char**) {
                QStringList row;
                for (int c = 0; c < columns; ++c) row << QString::fromUtf8(values[c] ? values[c] : "");
                static_cast<QStringList*>(rows)->append(row.join(QLatin1Char('|')));
                return 0;
            },
            &found, nullptr);
        if (rc != SQLITE_OK) found << QString::fromUtf8(sqlite3_errmsg(db));
    }
    return found.join(QLatin1Char('\n'));
}

class FaultSweepTest : public ::testing::TestWithParam<Case> {};

// One N (or the lock) of a case, in the child.
void RunOne(const WritePath& path, Fault fault, const Answering& answering, int n) {
    ProgramOnAFailingDisk program(path.seeds);
    FaultAnswers answers;
    UserDriver user(program.Main(), answers);
    const QPointer<QWidget> window = writepaths::ReachAndType(program, user, path);
    ASSERT_TRUE(window);
    ASSERT_EQ(program.Count(path.stored), 0);

    WriteLockHolder lock;
    const auto heal = [&] {
        program.disk.Heal();
        lock.Release();
    };
    if (fault == Fault::NthWrite) program.disk.FailFromWrite(n);
    else ASSERT_TRUE(lock.Hold(program.MainDatabaseFile()));
    answers.OnErrors(answering.answers);
    if (answering.healsAtTheBox)
        answers.onMessage([&](const dialogs::ScriptedDialogService::Shown& box) {
            if (box.text.startsWith(QStringLiteral("ERRORE "))) heal();
        });
    writepaths::Write(*window, path);
    const bool met = fault == Fault::WriteLock || program.disk.Counted() >= n;
    if (met && answering.triesAgain && window) writepaths::WriteAgain(*window, path, writepaths::Again::SameKey);
    heal();
    answers.onMessage({});

    ASSERT_EQ(program.endedNow.ends(), 0) << "the program ended";
    EXPECT_EQ(Checked(program), QStringLiteral("ok"));
    const bool stored = program.Count(path.stored) == 1;
    // Only a close stored takes the window away.
    ASSERT_TRUE((stored && path.asked == writepaths::Asked::Close) || (window && window->isVisible()))
        << "the window closed";
    const QString boxes = answers.messages().join(QStringLiteral("\n---\n"));
    if (qEnvironmentVariableIsSet("SWEEP_DEBUG")) std::cerr << "BOXES " << boxes.toStdString() << std::endl;
    if (!met) {
        EXPECT_EQ(answers.Errors(), QStringList());
        EXPECT_TRUE(stored);
        GTEST_SKIP() << kNotMet << " (" << program.disk.Counted() << " writes)";
    }
    EXPECT_FALSE(answers.Errors().isEmpty()) << "the failure was not said\n" << boxes.toStdString();
    if (answering.healsAtTheBox) {
        EXPECT_TRUE(stored || path.endsOnAnyAnswer) << "Riprova once healed did not store the write\n" << boxes.toStdString();
        EXPECT_EQ(answers.Errors().size(), 1) << boxes.toStdString();
    }
    if (stored) {
        writepaths::ExpectShownStored(program, window, path);
    } else {
        writepaths::ExpectShownPending(program, *window, path);
        const QString panel = program.Main().StatusMessage();
        EXPECT_FALSE(panel.endsWith(data::kUpdated) || panel.endsWith(data::kDeleted))
            << "panel 1 says done: " << panel.toStdString();

        answers.clear();
        writepaths::Write(*window, path);
        EXPECT_EQ(answers.Errors(), QStringList()) << "once healed, the next try";
        EXPECT_EQ(program.Count(path.stored), 1) << "once healed, the next try did not store the write";
        writepaths::ExpectShownStored(program, window, path);
    }
    EXPECT_EQ(Checked(program), QStringLiteral("ok"));
    program.ExpectLeftWhole();
    EXPECT_TRUE(answers.failures().isEmpty()) << answers.failures().join('\n').toStdString();
}

TEST_P(FaultSweepTest, EveryFailureLeavesTheWriteStoredOrPendingAndTheNextTryStoresIt) {
    const auto& [path, fault, answering] = GetParam();
    if (IsChildProcess()) {
        RunOne(*path, fault, *answering, qEnvironmentVariableIntValue(kN));
        return;
    }
    if (fault == Fault::WriteLock) {
        const ChildRun run = RunInChildProcess({});
        EXPECT_TRUE(run.Passed()) << run.output.toStdString();
        return;
    }
    int met = 0;  // the last N of the sample whose failure the write met
    for (int n : Sample(*path)) {
        const ChildRun run = RunInChildProcess({{QString::fromUtf8(kN), QString::number(n)}});
        if (run.output.contains(QString::fromUtf8(kNotMet)) && run.Passed()) break;
        EXPECT_TRUE(run.Passed()) << "N = " << n << ": " << run.output.toStdString();
        met = n;
    }
    std::cout << path->name << ": the write met its failure at every N of the sample up to " << met << std::endl;
    EXPECT_GT(met, 0) << "no write of the path failed";
    EXPECT_LT(met, Sample(*path).back()) << "the write still met its failure at the sample's last N";
}

INSTANTIATE_TEST_SUITE_P(Paths, FaultSweepTest, ::testing::ValuesIn(Cases()), [](const auto& info) {
    return std::string(std::get<0>(info.param)->name) +
           (std::get<1>(info.param) == Fault::NthWrite ? "_NthWrite_" : "_WriteLock_") + std::get<2>(info.param)->name;
});

}  // namespace
