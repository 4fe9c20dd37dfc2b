#pragma once
#include "platform/dao/Variant.h"

#include <QString>

namespace data {

// A key held as text (the digits of a long counter), as a bound parameter of a
// query; an empty text or anything but digits raises type mismatch (13), so a
// missing or stray id is refused before the query runs instead of matching
// nothing, or everything.
dao::Variant KeyParameter(const QString& id);

}  // namespace data
