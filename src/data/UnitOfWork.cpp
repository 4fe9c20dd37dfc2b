#include "data/UnitOfWork.h"

#include "data/DefaultDatabase.h"
#include "data/ReportError.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"

namespace data {

namespace {

// The engine dropped the unit's transaction with a failure.
bool Dropped(const dao::Connection& connection) { return connection.TransactionLost() || !connection.InTransaction(); }

}  // namespace

UnitResult RunUnit(const UnitOfWork& unit) {
    dao::Connection& connection = MainDatabase().connection();
    const int outer = connection.transactionDepth();
    const auto putBack = [&] {
        if (connection.transactionDepth() > outer) connection.Rollback();
        if (unit.Restore) unit.Restore();
    };
    for (;;) {
        bool committing = false;
        Action answer = Action::Leave;
        bool own = true;  // the failure is the unit's own, not a called procedure's
        try {
            // A begin that fails (on Riprova too) is a failure of the unit like any other.
            connection.BeginTrans();
            if (!unit.Work() && !Dropped(connection)) {
                putBack();
                return {UnitEnd::Declined};
            }
            // A failure that lost the unit on its way without being shown
            // (a grid keeping its own message to itself) makes the commit
            // refuse it, which is shown here.
            committing = true;
            connection.CommitTrans();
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

}  // namespace data
