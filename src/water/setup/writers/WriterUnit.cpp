#include "water/setup/writers/WriterUnit.h"

#include "data/DefaultDatabase.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"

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
    if (written && connection_ &&
        data::RunStepsWhole({name_}, {[this] { connection_->CommitTrans(); }}) == data::StepsEnd::Completed) {
        connection_ = nullptr;
        return true;
    }
    RollBack();
    return false;
}

void WriterUnit::RollBack() {
    if (!connection_) return;
    dao::Connection* connection = connection_;
    connection_ = nullptr;
    connection->Rollback();
}

}  // namespace water::setup
