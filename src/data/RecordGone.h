#pragma once
#include <exception>

namespace data {

// While one lives (a grid's row being written or deleted), a step that finds
// the record it writes deleted meanwhile elsewhere (error 3167, the look-up
// before the write or the write itself) is no failure for that step's trap to
// report: the error goes on, past every trap, to what writes the row, which
// answers it the same for every grid. Nested ones are one.
class RecordGoneGoesOn {
public:
    RecordGoneGoesOn();
    ~RecordGoneGoesOn();
    RecordGoneGoesOn(const RecordGoneGoesOn&) = delete;
    RecordGoneGoesOn& operator=(const RecordGoneGoesOn&) = delete;

    // True when the error is a record deleted meanwhile and one lives.
    static bool Passes(const std::exception_ptr& error);
};

// True when the error is a record deleted meanwhile elsewhere (3167).
bool IsRecordGone(const std::exception_ptr& error);

}  // namespace data
