#pragma once
#include <exception>

namespace data {

// While one lives (a grid's row being written or deleted), a step that finds
// the record it writes deleted meanwhile elsewhere (error 3167, the look-up
// before the write or the write itself) is no failure for that step's trap to
// report: the error goes on, past every trap of the writer's own steps, to
// what writes the row, which answers it the same for every grid. The writer's
// steps are what runs under it in the event loop it was made in: a trap
// reached from a loop run meanwhile (a box the writer shows lets the program
// take other events) is no step of the writer's, and reports the error as
// ever. Nested ones are one.
class RecordGoneGoesOn {
public:
    RecordGoneGoesOn();
    ~RecordGoneGoesOn();
    RecordGoneGoesOn(const RecordGoneGoesOn&) = delete;
    RecordGoneGoesOn& operator=(const RecordGoneGoesOn&) = delete;

    // True when the error is a record deleted meanwhile and the innermost one
    // living was made in the event loop running now.
    static bool Passes(const std::exception_ptr& error);
};

// True when the error is a record deleted meanwhile elsewhere (3167).
bool IsRecordGone(const std::exception_ptr& error);

}  // namespace data
