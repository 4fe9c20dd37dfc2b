#include "support/FaultSweep.h"

#include "support/FaultAnswers.h"
#include "support/ImportWritePaths.h"
#include "support/InChildProcess.h"
#include "support/SeededOnAFailingDisk.h"
#include "support/TablesHeld.h"
#include "support/WriteLockHolder.h"

#include "data/ui/DataEvents.h"
#include "shell/frmMain.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <iostream>
#include <memory>

namespace sweep {

namespace {

using dialogs::Answer;

// What a parent tells its child: the N, the answering, and the file of what
// the tables hold once the write is stored (written by the clean run).
const char* const kN = "HYDROVA_SWEEP_N";
const char* const kAnswering = "HYDROVA_SWEEP_ANSWERING";
const char* const kWhole = "HYDROVA_SWEEP_WHOLE";
// The word a child says when the write never met its failure, with the count after it.
const char* const kNotMet = "the write completed before its failure";
// An N past the end of every path.
const int kNever = 1 << 30;

const Answering* const kAnswerings[] = {&RiprovaHealed(), &Interrompi(), &IgnoraToEveryBox(),
                                        &SecondFailureInterrompi(), &IgnoraThenSameKey()};

const Answering& Named(const QString& name) {
    for (const Answering* answering : kAnswerings)
        if (name == QLatin1String(answering->name)) return *answering;
    ADD_FAILURE() << "no answering " << name.toStdString();
    return Interrompi();
}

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

void Arm(FailingDisk& disk, WriteLockHolder& lock, const QString& file, Fault fault, int n) {
    switch (fault) {
    case Fault::FromNthWrite: disk.FailFromWrite(n); return;
    case Fault::OneWrite: disk.FailOneWrite(n); return;
    case Fault::JournalSync: disk.FailJournalSync(n); return;
    case Fault::JournalDelete: disk.FailJournalDelete(n); return;
    case Fault::WriteLock: ASSERT_TRUE(lock.Hold(file)); return;
    case Fault::ExclusiveLock: ASSERT_TRUE(lock.HoldExclusive(file)); return;
    }
}

// The rows of the tables that differ from the other's, for the failure's message.
std::string Shown(const tables::Held& now, const tables::Held& other, const QStringList& differing) {
    std::string shown;
    for (const QString& table : differing) {
        const auto a = now.find(table);
        const auto b = other.find(table);
        const QStringList rows = a == now.end() ? QStringList() : a->second;
        const QStringList others = b == other.end() ? QStringList() : b->second;
        shown += "  " + table.toStdString() + ":\n";
        for (const QString& row : rows)
            if (!others.contains(row)) shown += "    + " + row.toStdString() + "\n";
        for (const QString& row : others)
            if (!rows.contains(row)) shown += "    - " + row.toStdString() + "\n";
    }
    return shown;
}

// Every table as it was before the write or, all of them together, as the
// clean run left them once the write was stored: a unit of work stored in
// part (a person without its tie to the unit) is neither.
void ExpectWholeOrAsBefore(const tables::Held& now, const tables::Held& before, const tables::Held* whole, bool stored) {
    if (!whole) return;
    const QStringList fromBefore = tables::Differing(before, now);
    const QStringList fromWhole = tables::Differing(*whole, now);
    if (stored) {
        EXPECT_TRUE(fromWhole.isEmpty()) << "stored, but the tables are not as a write stored whole leaves them:\n"
                                         << Shown(now, *whole, fromWhole);
        return;
    }
    EXPECT_TRUE(fromBefore.isEmpty() || fromWhole.isEmpty())
        << "the tables are neither as before the write nor as the write stored whole leaves them; from before:\n"
        << Shown(now, before, fromBefore) << "from whole:\n"
        << Shown(now, *whole, fromWhole);
}

// One run of a case, in the child.
void RunOne(const WritePath& path, Fault fault, const Answering& answering, int n, const QString& wholeFile) {
    ProgramOnAFailingDisk program(path.seeds);
    FaultAnswers answers;
    UserDriver user(program.Main(), answers);
    const QPointer<QWidget> window = writepaths::ReachAndType(program, user, path);
    ASSERT_TRUE(window);
    ASSERT_EQ(program.Count(path.stored), 0);
    sqlite3* db = program.Db().connection().handle();
    const tables::Counters counters = tables::HighestCounters(db);
    const tables::Held before = tables::Read(db, counters);
    // The imports store each condominium as a unit of its own: their own checks say which.
    std::unique_ptr<tables::Held> whole;
    QFile wholeText(wholeFile);
    if (!path.unitsOfItsOwn && wholeText.open(QIODevice::ReadOnly))
        whole = std::make_unique<tables::Held>(tables::Parsed(QString::fromUtf8(wholeText.readAll())));

    WriteLockHolder lock;
    const auto heal = [&] {
        program.disk.Heal();
        lock.Release();
    };
    // The clean run of a lock counts the writes, and meets nothing.
    const Fault armed = n == kNever && !Counted(fault) ? Fault::FromNthWrite : fault;
    Arm(program.disk, lock, program.MainDatabaseFile(), armed, n);
    answers.OnErrors(answering.answers);
    if (answering.healsAtTheBox)
        answers.onMessage([&](const dialogs::ScriptedDialogService::Shown& box) {
            if (box.text.startsWith(QStringLiteral("ERRORE "))) heal();
        });
    writepaths::Write(*window, path);
    const int counted = program.disk.Counted();
    const bool met = !Counted(armed) || counted >= n;
    if (met && !answering.again.isEmpty() && window) {
        answers.OnErrors(answering.again);
        writepaths::WriteAgain(*window, path, writepaths::Again::SameKey);
    }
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
        if (!whole && !path.unitsOfItsOwn && wholeText.open(QIODevice::WriteOnly))
            wholeText.write(tables::Written(tables::Read(db, counters)).toUtf8());
        GTEST_SKIP() << kNotMet << " (" << counted << " counted)";
    }
    // Under an exclusive lock reads fail too, and a check that could not read says so in its own words.
    EXPECT_FALSE((fault == Fault::ExclusiveLock ? answers.messages() : answers.Errors()).isEmpty())
        << "the failure was not said\n" << boxes.toStdString();
    if (answering.healsAtTheBox) {
        EXPECT_TRUE(stored || path.endsOnAnyAnswer) << "Riprova once healed did not store the write\n" << boxes.toStdString();
        EXPECT_EQ(answers.Errors().size(), 1) << boxes.toStdString();
    }
    ExpectWholeOrAsBefore(tables::Read(db, counters), before, whole.get(), stored);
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
        ExpectWholeOrAsBefore(tables::Read(db, counters), before, whole.get(), true);
    }
    EXPECT_EQ(Checked(program), QStringLiteral("ok"));
    program.ExpectLeftWhole();
    EXPECT_TRUE(answers.failures().isEmpty()) << answers.failures().join('\n').toStdString();
}

}  // namespace

const char* Name(Fault fault) {
    switch (fault) {
    case Fault::FromNthWrite: return "NthWrite";
    case Fault::OneWrite: return "OneWrite";
    case Fault::JournalSync: return "JournalSync";
    case Fault::JournalDelete: return "JournalDelete";
    case Fault::WriteLock: return "WriteLock";
    case Fault::ExclusiveLock: return "ExclusiveLock";
    }
    return "";
}

bool Counted(Fault fault) { return fault != Fault::WriteLock && fault != Fault::ExclusiveLock; }

const Answering& RiprovaHealed() {
    static const Answering answering{"RiprovaHealed", {Answer::Retry, Answer::Abort}, true};
    return answering;
}

const Answering& Interrompi() {
    static const Answering answering{"Interrompi", {Answer::Abort}};
    return answering;
}

const Answering& IgnoraToEveryBox() {
    static const Answering answering{"IgnoraToEveryBox", {Answer::Ignore}};
    return answering;
}

const Answering& SecondFailureInterrompi() {
    static const Answering answering{"SecondFailureInterrompi", {Answer::Abort}, false, {Answer::Abort}};
    return answering;
}

const Answering& IgnoraThenSameKey() {
    static const Answering answering{"IgnoraThenSameKey", {Answer::Ignore}, false, {Answer::Ignore, Answer::Abort}};
    return answering;
}

void RunChild(const WritePath& path, Fault fault) {
    RunOne(path, fault, Named(qEnvironmentVariable(kAnswering)), qEnvironmentVariableIntValue(kN),
           qEnvironmentVariable(kWhole));
}

namespace {

// The folder of the files the clean runs write, for the parent's whole run.
const QTemporaryDir& WholeFiles() {
    static const QTemporaryDir dir;
    return dir;
}

}  // namespace

Parent::Parent(const WritePath& path, Fault fault)
    : fault_(fault),
      whole_(QDir(WholeFiles().path()).filePath(QString::fromUtf8(path.name) + QLatin1Char('_') + QString::fromUtf8(Name(fault)))) {
    QFile::remove(whole_);
    const ChildRun run = RunInChildProcess({{QString::fromUtf8(kN), QString::number(kNever)},
                                            {QString::fromUtf8(kAnswering), QString::fromUtf8(Interrompi().name)},
                                            {QString::fromUtf8(kWhole), whole_}});
    static const QRegularExpression counted(QString::fromUtf8(kNotMet) + QStringLiteral(R"( \((\d+) counted\))"));
    const QRegularExpressionMatch match = counted.match(run.output);
    EXPECT_TRUE(run.Passed() && match.hasMatch()) << "the write failed with no fault: " << run.output.toStdString();
    last_ = match.hasMatch() ? match.captured(1).toInt() : 0;
}

Parent::~Parent() { QFile::remove(whole_); }

std::optional<int> Parent::Run(const Answering& answering, int n) {
    const ChildRun run = RunInChildProcess({{QString::fromUtf8(kN), QString::number(n)},
                                            {QString::fromUtf8(kAnswering), QString::fromUtf8(answering.name)},
                                            {QString::fromUtf8(kWhole), whole_}});
    static const QRegularExpression counted(QString::fromUtf8(kNotMet) + QStringLiteral(R"( \((\d+) counted\))"));
    if (const QRegularExpressionMatch match = counted.match(run.output); match.hasMatch() && run.Passed())
        return match.captured(1).toInt();
    EXPECT_TRUE(run.Passed()) << Name(fault_) << " " << answering.name << " N = " << n << ": "
                              << run.output.toStdString();
    return std::nullopt;
}

void Parent::RunMeeting(const Answering& answering, int n) {
    for (int tries = 0; tries < 3; ++tries) {
        const std::optional<int> counted = Run(answering, n);
        if (!counted) return;
        ASSERT_GT(*counted, 0) << Name(fault_) << " " << answering.name << " N = " << n << ": nothing counted";
        n = *counted;
    }
    ADD_FAILURE() << Name(fault_) << " " << answering.name << ": three runs completed before the N the one before counted";
}

void RunTheSample(Parent& parent, const WritePath& path, const Answering& answering) {
    const int last = parent.Last();
    ASSERT_GT(last, 0) << "no write of the path failed";
    std::vector<int> ns;
    for (int n : Sample(path))
        if (n < last) ns.push_back(n);
    // Then the clean run's last and on, up to the first N the write completes
    // before: a path's count of writes may differ a little from run to run,
    // and more in a slow one (a sanitized build, a loaded machine).
    for (int n = last; n <= last + 12; ++n) ns.push_back(n);
    int met = 0;
    bool completed = false;
    for (int n : ns) {
        const std::optional<int> counted = parent.Run(answering, n);
        if (!counted) {
            met = n;
            continue;
        }
        // The last N this run met, when the sample has not tried it: the N after it is this one.
        if (*counted > met) parent.RunMeeting(answering, *counted);
        met = std::max(met, *counted);
        completed = true;
        break;
    }
    std::cout << path.name << ": the write met its failure at every N of the sample up to " << met << std::endl;
    EXPECT_TRUE(completed) << "the write still met its failure at N = " << ns.back();
    EXPECT_LT(met, Sample(path).back()) << "the write still met its failure at the sample's last N";
}

std::vector<const WritePath*> Paths() {
    std::vector<const WritePath*> paths{
        &writepaths::BuildingSaved(),  &writepaths::BuildingRenamed(), &writepaths::PersonSaved(),
        &writepaths::OwnerSavedWithItsUnit(), &writepaths::MeterNoteSaved(), &writepaths::MeterRowLeft(),
        &writepaths::CommitmentLeft(), &writepaths::ConsumptionLeft(), &writepaths::MillesimalValueLeft(), &writepaths::MeterDeleted(),
    };
    for (const WritePath& path : writepaths::FieldsSaved()) paths.push_back(&path);
    for (const WritePath* path : {&writepaths::ReadingApportioned(), &writepaths::CondominiumCreated()}) paths.push_back(path);
    for (const auto* rows : {&writepaths::OwnGridRows(), &writepaths::FurtherGridRows()})
        for (const WritePath& path : *rows) paths.push_back(&path);
    for (const WritePath& path : writepaths::ChooserAndImportPaths()) paths.push_back(&path);
    // Elimina on a record, the save question of leaving a record, and the staircases' grids' longer writes.
    for (const auto* rows : {&writepaths::RecordsDeleted(), &writepaths::RecordsLeft()})
        for (const WritePath& path : *rows) paths.push_back(&path);
    paths.insert(paths.end(), {&writepaths::StaircaseWithUnitsRowDeleted(), &writepaths::GeneralMeterStaircaseRowLeft()});
    return paths;
}

std::vector<int> Sample(const WritePath& path) {
    if (!path.sample.empty()) return path.sample;
    std::vector<int> ns;
    for (int n = 1; n <= 12; ++n) ns.push_back(n);
    for (int n = 15; n <= 60; n += 5) ns.push_back(n);
    return ns;
}

}  // namespace sweep
