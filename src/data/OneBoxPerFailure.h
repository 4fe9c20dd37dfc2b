#pragma once

namespace data {

// One failure, one box. While it lives, the error handler shows the first
// error it is asked to show; every later one is only written to the log and
// given the same answer, until an answer "Riprova" asks to see the next one
// again. An action that reports its own failure at its end (the open of the
// data) keeps one alive while it runs, so that the user gets the box of the
// failing step and then that report, not a box per step.
class OneBoxPerFailure {
public:
    OneBoxPerFailure();
    ~OneBoxPerFailure();
    OneBoxPerFailure(const OneBoxPerFailure&) = delete;
    OneBoxPerFailure& operator=(const OneBoxPerFailure&) = delete;
};

}  // namespace data
