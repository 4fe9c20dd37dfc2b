#include "support/FaultSweep.h"
#include "support/InChildProcess.h"
#include "support/WritePaths.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

// The writes a user makes, each failed at every write of the disk in turn, as
// SQLite's own I/O error tests fail the Nth write for N = 1, 2, ... until the
// write completes without meeting the failure; and each failed by another
// program holding the database's write lock. Each failure is answered in
// turn: Riprova once healed, Interrompi, Ignora to every box, and a second
// try before healing answered Interrompi. What each case checks is
// FaultSweep.h's; a write asked by closing the window leaves no window once
// it is stored.
//
// The sample: every N from 1 to 12, then every fifth up to 60 (a long path
// states its own in its row), up to the last N the write meets, which the
// path's clean run counts; that N and the one after it are always tried.
namespace {

using sweep::Answering;
using sweep::Fault;
using writepaths::WritePath;

using Case = std::tuple<const WritePath*, Fault, const Answering*>;

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const WritePath* path : sweep::Paths())
        for (Fault fault : {Fault::FromNthWrite, Fault::WriteLock})
            for (const Answering* answering : {&sweep::RiprovaHealed(), &sweep::Interrompi(), &sweep::IgnoraToEveryBox(),
                                               &sweep::SecondFailureInterrompi()})
                cases.emplace_back(path, fault, answering);
    return cases;
}

class FaultSweepTest : public ::testing::TestWithParam<Case> {};

TEST_P(FaultSweepTest, EveryFailureLeavesTheWriteStoredOrPendingAndTheNextTryStoresIt) {
    const auto& [path, fault, answering] = GetParam();
    if (IsChildProcess()) return sweep::RunChild(*path, fault);
    sweep::Parent parent(*path, fault);
    if (fault == Fault::WriteLock) {
        EXPECT_FALSE(parent.Run(*answering, 0)) << "the write completed with the lock held";
        return;
    }
    sweep::RunTheSample(parent, *path, *answering);
}

INSTANTIATE_TEST_SUITE_P(Paths, FaultSweepTest, ::testing::ValuesIn(Cases()), [](const auto& info) {
    return std::string(std::get<0>(info.param)->name) + '_' + sweep::Name(std::get<1>(info.param)) + '_' +
           std::get<2>(info.param)->name;
});

}  // namespace
