/*
 * Runs a procedure's steps in order, catching what each raises, and turns the error handler's
 * answer into leaving, retrying or going on. The three runners share RunStep and differ in which
 * of its outcomes ends the sequence.
 */
#include "data/Steps.h"

#include "data/ProgramEnd.h"
#include "data/RecordGone.h"
#include "platform/dao/Connection.h"

#include <cstdlib>

namespace data {

namespace {

enum class Outcome { Ran, Left, Skipped };

// Runs one step until it succeeds or the answer says otherwise.
Outcome RunStep(const Trap& trap, const Step& step) {
    for (;;) {
        try {
            step();
            return Outcome::Ran;
        } catch (const UnitLost&) {
            // The trap that raised it has already shown the error, so passing it on avoids a
            // second box and lets the unit roll back.
            throw;
        } catch (...) {
            if (RecordGoneGoesOn::Passes(std::current_exception())) throw;
            const ErrInfo error = ErrorOf(std::current_exception());
            if (trap.OnError) trap.OnError(error);
            const Action action = ActionOf(ObjErrore().Intercetta(trap.Contesto, trap.DisplayMode, QString(), error));
            // Tested before the answer acts, so Riprova does not repeat the step here once a
            // transaction is gone.
            if (dao::Connection::AnyTransactionLost()) throw UnitLost{action, trap.Contesto, trap.Unit};
            switch (action) {
            // Leaves the switch only; the for loop then runs the step again.
            case Action::Retry: break;
            case Action::Leave: return Outcome::Left;
            case Action::Next: return Outcome::Skipped;
            }
        }
    }
}

}  // namespace

Action ActionOf(short answer) {
    switch (answer) {
    case kTermina: return Action::Leave;
    case kRiprova: return Action::Retry;
    case kIgnora: return Action::Next;
    }
    ProgramEnder().EndNow(EXIT_FAILURE);
    return Action::Leave;
}

StepsEnd RunSteps(const Trap& trap, std::initializer_list<Step> steps) {
    for (const Step& step : steps)
        if (RunStep(trap, step) == Outcome::Left) return StepsEnd::Left;
    return StepsEnd::Completed;
}

StepsEnd RunStepsWhole(const Trap& trap, std::initializer_list<Step> steps) {
    for (const Step& step : steps)
        if (RunStep(trap, step) != Outcome::Ran) return StepsEnd::Left;
    return StepsEnd::Completed;
}

void RunStepsGoingOn(const Trap& trap, std::initializer_list<Step> steps) {
    // Outcomes are ignored, but a UnitLost still ends the loop as an exception.
    for (const Step& step : steps) RunStep(trap, step);
}

}  // namespace data
