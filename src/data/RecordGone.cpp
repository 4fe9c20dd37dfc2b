/*
 * Keeps a stack of event-loop depths, one for each living guard, and lets an error pass only at
 * the depth on top.
 */
#include "data/RecordGone.h"

#include "platform/dao/DaoError.h"

#include <QThread>

#include <vector>

namespace data {

namespace {

// The event-loop depth each living one was made at, the innermost last.
std::vector<int>& Living() {
    static std::vector<int> living;
    return living;
}

int LoopLevel() { return QThread::currentThread()->loopLevel(); }

}  // namespace

RecordGoneGoesOn::RecordGoneGoesOn() { Living().push_back(LoopLevel()); }
// Popping the last entry relies on guards ending in reverse order of their making, as scoped
// objects do.
RecordGoneGoesOn::~RecordGoneGoesOn() { Living().pop_back(); }

bool RecordGoneGoesOn::Passes(const std::exception_ptr& error) {
    // A guard made at depth 1 does not answer for a trap reached at depth 2.
    return !Living().empty() && Living().back() == LoopLevel() && IsRecordGone(error);
}

bool IsRecordGone(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const dao::DaoError& e) {
        return e.Number() == dao::err::RecordDeleted;
    } catch (...) {
        return false;
    }
}

}  // namespace data
