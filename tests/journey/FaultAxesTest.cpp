#include "support/FaultSweep.h"
#include "support/InChildProcess.h"
#include "support/WritePaths.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

// The fault sweep's further axes, on the same write paths and with the same
// checks (FaultSweep.h), chosen rather than multiplied: failure handling does
// not hang on the locale, and these run in the Italian pass only (the ctest
// label "italian_pass").
//   - Ignora to every box, then the same key again before healing, on the
//     sample of the Nth write failing for good.
//   - A write refused once and the ones after it taken; the journal's sync
//     refused; the journal's delete at a commit refused, which leaves a hot
//     journal the next read plays back, undoing the commit; the write lock
//     held exclusively, so that reads fail too. Each at the first N the write
//     meets and at the last, answered Interrompi, and Ignora then the same
//     key again.
namespace {

using sweep::Fault;
using writepaths::WritePath;

std::string Named(const WritePath& path) { return path.name; }

class IgnoraThenSameKeyTest : public ::testing::TestWithParam<const WritePath*> {};

TEST_P(IgnoraThenSameKeyTest, TheNthWriteFailingForGood) {
    const WritePath& path = *GetParam();
    if (IsChildProcess()) return sweep::RunChild(path, Fault::FromNthWrite);
    sweep::Parent parent(path, Fault::FromNthWrite);
    sweep::RunTheSample(parent, path, sweep::IgnoraThenSameKey());
}

INSTANTIATE_TEST_SUITE_P(Paths, IgnoraThenSameKeyTest, ::testing::ValuesIn(sweep::Paths()),
                         [](const auto& info) { return Named(*info.param); });

using Case = std::tuple<const WritePath*, Fault>;

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const WritePath* path : sweep::Paths())
        for (Fault fault : {Fault::OneWrite, Fault::JournalSync, Fault::JournalDelete, Fault::ExclusiveLock})
            cases.emplace_back(path, fault);
    return cases;
}

class FaultOnceTest : public ::testing::TestWithParam<Case> {};

TEST_P(FaultOnceTest, AtTheFirstAndTheLastNItMeets) {
    const auto& [path, fault] = GetParam();
    if (IsChildProcess()) return sweep::RunChild(*path, fault);
    sweep::Parent parent(*path, fault);
    std::vector<int> ns{0};
    if (sweep::Counted(fault)) {
        ASSERT_GT(parent.Last(), 0) << "the path never met the fault";
        ns = parent.Last() > 1 ? std::vector<int>{1, parent.Last()} : std::vector<int>{1};
    }
    for (const sweep::Answering* answering : {&sweep::Interrompi(), &sweep::IgnoraThenSameKey()})
        for (int n : ns) parent.RunMeeting(*answering, n);
}

INSTANTIATE_TEST_SUITE_P(Paths, FaultOnceTest, ::testing::ValuesIn(Cases()), [](const auto& info) {
    return Named(*std::get<0>(info.param)) + '_' + sweep::Name(std::get<1>(info.param));
});

}  // namespace
