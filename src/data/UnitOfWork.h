#pragma once
#include "data/Steps.h"

#include <QString>

#include <functional>

class QObject;

// A unit of work the user sees as one (a record's save with its follow-up
// writes, a grid row, one reading's apportionment, one condominium's import,
// the wizard's creation): written whole on the main database, or not at all.
// RunUnit begins it (a savepoint inside a caller's unit), runs the work and
// commits. When the unit is lost (a step's failure made the engine drop the
// transaction, its box shown by the step's trap; or a failure nobody showed;
// or a commit the disk refused) it is rolled back, the unit puts back what it
// owns (Restore: what was typed, a progress bar, report rows), the failure is
// shown once (a refused commit, or one nobody showed, under Contesto) and the
// answer acts: Riprova runs the whole unit again from its begin, any other
// answer leaves it rolled back. A unit inside another one hands the answer to
// the outermost unit, as a UnitLost, on every path; only that one runs again.
// A failure that leaves the transaction open rolls the unit back, restores it
// and goes on to the caller's own error handling.
//
// What a unit changed outside the database belongs to it too: whatever takes
// part in it (a grid row the unit took in, a list it read again) says how to
// put that back (PutBackOnRollback), and it is put back with the unit's own
// Restore whenever the unit is rolled back, also when an inner unit had
// committed and the outer one is rolled back. A put-back that cannot finish
// now (a file that cannot be read until the disk heals) is kept for the
// window it belongs to: it is done again before the next unit of that window
// runs (UnitOfWork::Owner). A move of the window to another record drops what
// was typed with the record it leaves, but a list the window must read again
// is read again then, and stays kept while it cannot be.
//
//   const data::UnitResult result = data::RunUnit({
//       QStringLiteral("Ripartizione_Lettura"),
//       [&] { return Compute() == Esito::Calcolata; },   // false: roll back, no box
//       [&] { progress = begun; }});
//   if (result.end == data::UnitEnd::Written) ...
namespace data {

struct UnitOfWork {
    // The procedure a refused commit is shown under.
    QString Contesto;
    // Writes the unit: true to keep it, false to roll it back (the work has
    // reported its own reasons).
    std::function<bool()> Work;
    // Puts back what the unit changed outside the database; runs after every rollback.
    std::function<void()> Restore = {};
    // The unit's own steps offer no Riprova: a failure that lost the unit in
    // a step trapped as the unit's own (Trap::Unit naming this unit), or its
    // refused commit, ends the unit whatever the answer; a failure in a
    // procedure it calls still runs the unit again on Riprova.
    bool OwnFailureEnds = false;
    // The window the unit writes for: what a rolled-back unit of that window
    // could not put back is put back first, as a step of this unit. None for
    // a unit no window stands behind.
    const QObject* Owner = nullptr;
};

enum class UnitEnd {
    Written,   // committed whole
    Declined,  // the work answered false: rolled back
    Lost,      // a failure lost the unit and the answer was not to run it again: rolled back
};

struct UnitResult {
    UnitEnd end = UnitEnd::Written;
    // For a lost unit: the answer given, and whether it was the commit that the disk refused.
    Action answer = Action::Leave;
    bool atCommit = false;

    bool Written() const { return end == UnitEnd::Written; }
};

UnitResult RunUnit(const UnitOfWork& unit);

// What a put-back brings back, which decides what a move of its window does with it.
enum class PutBackOf {
    Record,  // what was typed with the record shown: a move to another record drops it
    List,    // a list the window reads again: a move reads it, or keeps it while it cannot
};

// Inside a running unit: putBack runs, after the unit's Restore, when the
// unit is rolled back; when the unit commits inside another one, when that
// one is rolled back. Later put-backs run first. Outside any unit nothing
// is kept. A put-back that raises a run-time error is kept for owner.
void PutBackOnRollback(const QObject* owner, std::function<void()> putBack, PutBackOf of);
// True while a unit runs: what changes outside the database now may have to be put back.
bool UnitRunning();
// Runs putBack now; when it raises a run-time error it is kept for owner.
void PutBackNowOrLater(const QObject* owner, std::function<void()> putBack, PutBackOf of);
// The put-backs kept for owner, done now in their order; one that raises
// again stays kept with those after it, and its error goes on to the caller.
void PutBackPending(const QObject* owner);
// The window moved to another record: what it kept of the record it left is
// dropped, and the lists it must read again are read now (kept when they cannot be).
void ForgetPutBack(const QObject* owner);
// The window closed: nothing is kept for it any more.
void ForgetWindow(const QObject* owner);

}  // namespace data
