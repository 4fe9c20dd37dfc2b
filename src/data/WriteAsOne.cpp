#include "data/WriteAsOne.h"

#include "data/DefaultDatabase.h"
#include "data/ReportError.h"
#include "data/Steps.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"

namespace data {

bool WriteAsOne(const QString& Contesto, const std::function<bool()>& work, const std::function<void()>& undo) {
    dao::Connection& connection = MainDatabase().connection();
    const auto rollBack = [&] {
        connection.Rollback();
        if (undo) undo();
    };
    for (;;) {
        connection.BeginTrans();
        bool keep = false;
        try {
            keep = work();
        } catch (const UnitLost& lost) {
            rollBack();
            // Inside a caller's unit, that unit begins again, or ends.
            if (connection.transactionDepth() > 0) throw;
            if (lost.action == Action::Retry) continue;
            return false;
        } catch (...) {
            rollBack();
            throw;
        }
        if (!keep) {
            rollBack();
            return false;
        }
        try {
            connection.CommitTrans();
            return true;
        } catch (...) {
            // The failed commit has rolled the unit back already.
            if (undo) undo();
            if (ActionOf(ReportError(Contesto, std::current_exception())) != Action::Retry) return false;
        }
    }
}

}  // namespace data
