#include "water/setup/writers/WriterUnit.h"

#include "data/UnitOfWork.h"

namespace water::setup {

bool WriterUnit(const QString& name, const std::function<bool()>& work) {
    bool written = false;
    // A unit that cannot begin is the writer's failure too.
    WriterSteps(name, {[&] { written = data::RunUnit({name, work}).end == data::UnitEnd::Written; }});
    return written;
}

bool WriterSteps(const QString& name, std::initializer_list<data::Step> steps) {
    return data::RunStepsWhole(data::Trap{name}, steps) == data::StepsEnd::Completed;
}

}  // namespace water::setup
