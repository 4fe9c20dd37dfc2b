#include "data/RecordGone.h"

#include "platform/dao/DaoError.h"

namespace data {

namespace {

int& Living() {
    static int living = 0;
    return living;
}

}  // namespace

RecordGoneGoesOn::RecordGoneGoesOn() { ++Living(); }
RecordGoneGoesOn::~RecordGoneGoesOn() { --Living(); }

bool RecordGoneGoesOn::Passes(const std::exception_ptr& error) { return Living() > 0 && IsRecordGone(error); }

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
