#include "water/setup/writers/WriterUnit.h"

#include "data/DefaultDatabase.h"
#include "data/ReportError.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"

#include <utility>

namespace water::setup {

WriterUnit::WriterUnit(QString name) : name_(std::move(name)) {}

WriterUnit::~WriterUnit() { RollBack(); }

bool WriterUnit::Run(std::initializer_list<data::Step> steps) {
    const data::Trap trap{name_};
    if (!connection_ &&
        data::RunStepsWhole(trap, {[this] {
                                dao::Connection& connection = data::MainDatabase().connection();
                                connection.BeginTrans();
                                connection_ = &connection;
                            }}) != data::StepsEnd::Completed)
        return false;
    return data::RunStepsWhole(trap, steps) == data::StepsEnd::Completed;
}

bool WriterUnit::End(bool written) {
    if (!written || !connection_) {
        RollBack();
        return false;
    }
    dao::Connection* connection = std::exchange(connection_, nullptr);
    try {
        connection->CommitTrans();
        return true;
    } catch (...) {
        // The failed commit has rolled the unit back: there is nothing to commit again.
        data::ReportError(name_, std::current_exception());
        return false;
    }
}

void WriterUnit::RollBack() {
    if (!connection_) return;
    dao::Connection* connection = connection_;
    connection_ = nullptr;
    connection->Rollback();
}

}  // namespace water::setup
