#include "data/Steps.h"

#include "data/ProgramEnd.h"

#include <cstdlib>

namespace data {

namespace {

// Runs one step until it succeeds or the answer says otherwise.
Action RunStep(const Trap& trap, const Step& step) {
    for (;;) {
        try {
            step();
            return Action::Next;
        } catch (...) {
            const ErrInfo error = ErrorOf(std::current_exception());
            if (trap.OnError) trap.OnError(error);
            const Action action = ActionOf(ObjErrore().Intercetta(trap.Contesto, trap.DisplayMode, QString(), error));
            if (action != Action::Retry) return action;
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
        if (RunStep(trap, step) == Action::Leave) return StepsEnd::Left;
    return StepsEnd::Completed;
}

void RunStepsGoingOn(const Trap& trap, std::initializer_list<Step> steps) {
    for (const Step& step : steps) {
        try {
            step();
        } catch (...) {
            const ErrInfo error = ErrorOf(std::current_exception());
            if (trap.OnError) trap.OnError(error);
            ObjErrore().Intercetta(trap.Contesto, trap.DisplayMode, QString(), error);
        }
    }
}

}  // namespace data
