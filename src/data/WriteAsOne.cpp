/*
 * Reduces the endings of a unit to one bool: declined and lost both answer false.
 */
#include "data/WriteAsOne.h"

#include "data/UnitOfWork.h"

namespace data {

bool WriteAsOne(const QString& Contesto, const std::function<bool()>& work, const std::function<void()>& undo) {
    return RunUnit({Contesto, work, undo}).end == UnitEnd::Written;
}

}  // namespace data
