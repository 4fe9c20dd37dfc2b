#pragma once
#include "data/ErrInfo.h"
#include "data/Errore.h"

#include <QString>
#include <functional>
#include <initializer_list>

// The error convention of every trapping procedure. C++ has no Resume, so a
// trapped procedure is written as a sequence of steps run by RunSteps: a step
// that fails is reported through ObjErrore().Intercetta with the procedure's
// context, and the answer decides what follows:
//   4 Riprova  runs the failing step again (the whole unit of work when the
//              failure lost the unit's transaction: see UnitLost),
//   5 Ignora   goes on with the next step,
//   3 Termina  stops; RunSteps returns Left and the procedure runs its exit path
//              and returns its default or current result,
//   any other  ends the program at once (data/ProgramEnd.h).
//
//   bool ok = true;
//   data::RunSteps({"OpenDb", data::kDisplayDialog, [&](const data::ErrInfo&) { ok = false; }},
//                  {[&] { OpenMain(); }, [&] { OpenPerInstallation(); }});
//   return ok;
namespace data {

struct UnitOfWork;

using Step = std::function<void()>;

struct Trap {
    QString Contesto;
    short DisplayMode = kDisplayDialog;
    // Runs for every trapped error, before its answer acts.
    std::function<void(const ErrInfo&)> OnError = {};
    // The unit of work whose own steps these are, for a unit that tells its
    // own failures from those of the procedures it calls (UnitOfWork::OwnFailureEnds);
    // none for a procedure's own trap.
    const UnitOfWork* Unit = nullptr;
};

enum class StepsEnd { Completed, Left };

StepsEnd RunSteps(const Trap& trap, std::initializer_list<Step> steps);

// For the few procedures that go on with the next step whether the answer is
// "Termina" or "Ignora"; "Riprova" runs the failing step again, as everywhere.
void RunStepsGoingOn(const Trap& trap, std::initializer_list<Step> steps);

// For a unit of work that is written whole or not at all: Riprova runs the
// failing step again, and both Termina and Ignora leave (the caller rolls back).
StepsEnd RunStepsWhole(const Trap& trap, std::initializer_list<Step> steps);

// What an answer of the error handler makes the procedure do.
enum class Action { Leave, Retry, Next };

// A step failed and the engine dropped the transaction of the unit of work the
// step belongs to (a full or failing disk): run again alone, the step would
// write outside any transaction. Its error has been shown; RunSteps hands the
// answer to the unit instead (data/UnitOfWork.h), which rolls back and, on
// Riprova, runs again from its begin; on any other answer it ends without a
// further box.
struct UnitLost {
    Action action;
    QString Contesto;  // the procedure whose step failed
    const UnitOfWork* unit = nullptr;  // the unit whose own step failed (Trap::Unit)
};
// The action of an answer; an answer other than 3, 4 or 5 ends the program at
// once through ProgramEnder(), and when that returns (in tests) the procedure leaves.
Action ActionOf(short answer);

}  // namespace data
