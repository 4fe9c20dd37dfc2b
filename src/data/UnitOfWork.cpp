#include "data/UnitOfWork.h"

#include "data/DefaultDatabase.h"
#include "data/ReportError.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "platform/RunTimeError.h"

#include <iterator>
#include <map>
#include <utility>
#include <vector>

namespace data {

namespace {

struct PutBack {
    const QObject* owner;
    std::function<void()> run;
    PutBackOf of;
};

struct KeptPutBack {
    std::function<void()> run;
    PutBackOf of;
};

// The put-backs of each unit running, the outermost first.
std::vector<std::vector<PutBack>>& Running() {
    static std::vector<std::vector<PutBack>> running;
    return running;
}

// What could not be put back yet, by window.
std::map<const QObject*, std::vector<KeptPutBack>>& Kept() {
    static std::map<const QObject*, std::vector<KeptPutBack>> kept;
    return kept;
}

// The put-backs of one run of a unit: handed to the unit around it when the
// run commits, run when it is rolled back.
class RunPutBacks {
public:
    RunPutBacks() { Running().emplace_back(); }
    ~RunPutBacks() {
        std::vector<PutBack> mine = std::move(Running().back());
        Running().pop_back();
        if (committed_ && !Running().empty())
            for (PutBack& putBack : mine) Running().back().push_back(std::move(putBack));
    }
    RunPutBacks(const RunPutBacks&) = delete;
    RunPutBacks& operator=(const RunPutBacks&) = delete;

    void Committed() { committed_ = true; }
    static void RollBack() {
        std::vector<PutBack> mine = std::move(Running().back());
        Running().back().clear();
        for (auto it = mine.rbegin(); it != mine.rend(); ++it)
            PutBackNowOrLater(it->owner, std::move(it->run), it->of);
    }

private:
    bool committed_ = false;
};

// The engine dropped the unit's transaction with a failure.
bool Dropped(const dao::Connection& connection) { return connection.TransactionLost() || !connection.InTransaction(); }

}  // namespace

UnitResult RunUnit(const UnitOfWork& unit) {
    dao::Connection& connection = MainDatabase().connection();
    const int outer = connection.transactionDepth();
    const auto putBack = [&] {
        if (connection.transactionDepth() > outer) connection.Rollback();
        if (unit.Restore) unit.Restore();
        RunPutBacks::RollBack();
    };
    for (;;) {
        bool committing = false;
        Action answer = Action::Leave;
        bool own = true;  // the failure is the unit's own, not a called procedure's
        RunPutBacks putBacks;
        try {
            // A begin that fails (on Riprova too) is a failure of the unit like any other.
            connection.BeginTrans();
            // What an earlier unit of the window could not put back comes
            // first: the work starts from what the window showed before it.
            const bool putBackDone =
                !unit.Owner ||
                RunStepsWhole({unit.Contesto}, {[&] { PutBackPending(unit.Owner); }}) == StepsEnd::Completed;
            if ((!putBackDone || !unit.Work()) && !Dropped(connection)) {
                putBack();
                return {UnitEnd::Declined};
            }
            // A failure that lost the unit on its way without being shown
            // (a grid keeping its own message to itself) makes the commit
            // refuse it, which is shown here.
            committing = true;
            connection.CommitTrans();
            putBacks.Committed();
            return {};
        } catch (const UnitLost& lost) {
            // A step's failure lost the unit, and its trap has shown it.
            putBack();
            if (outer > 0) throw;
            answer = lost.action;
            own = lost.unit == &unit;
        } catch (...) {
            // A refused commit has ended its level already.
            if (!committing && !Dropped(connection)) {
                putBack();
                throw;
            }
            putBack();
            answer = ActionOf(ReportError(unit.Contesto, std::current_exception()));
            if (outer > 0) throw UnitLost{answer, unit.Contesto};
        }
        if (answer == Action::Retry && !(unit.OwnFailureEnds && own)) continue;
        return {UnitEnd::Lost, answer, committing};
    }
}

void PutBackOnRollback(const QObject* owner, std::function<void()> putBack, PutBackOf of) {
    if (!Running().empty()) Running().back().push_back({owner, std::move(putBack), of});
}

bool UnitRunning() { return !Running().empty(); }

void PutBackNowOrLater(const QObject* owner, std::function<void()> putBack, PutBackOf of) {
    try {
        putBack();
    } catch (const platform::RunTimeError&) {
        // Any run-time error, not the database's alone (an object a failed
        // read never made raises 91): the put-backs after this one still run.
        Kept()[owner].push_back({std::move(putBack), of});
    }
}

void PutBackPending(const QObject* owner) {
    auto kept = Kept().find(owner);
    if (kept == Kept().end()) return;
    // Taken out first: a put-back may move its window, which forgets what is kept.
    std::vector<KeptPutBack> waiting = std::move(kept->second);
    Kept().erase(kept);
    for (auto next = waiting.begin(); next != waiting.end(); ++next) {
        try {
            next->run();
        } catch (...) {
            std::vector<KeptPutBack>& left = Kept()[owner];
            left.insert(left.begin(), std::make_move_iterator(next), std::make_move_iterator(waiting.end()));
            throw;
        }
    }
}

void ForgetPutBack(const QObject* owner) {
    auto kept = Kept().find(owner);
    if (kept == Kept().end()) return;
    std::vector<KeptPutBack> waiting = std::move(kept->second);
    Kept().erase(kept);
    for (KeptPutBack& putBack : waiting)
        if (putBack.of == PutBackOf::List) PutBackNowOrLater(owner, std::move(putBack.run), putBack.of);
}

void ForgetWindow(const QObject* owner) { Kept().erase(owner); }

}  // namespace data
