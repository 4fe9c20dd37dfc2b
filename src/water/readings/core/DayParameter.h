#pragma once
#include "platform/dao/Variant.h"

namespace water::readings {

// A date argument as a bound parameter: its day at midnight, as a Jet date
// literal compares; a value that is not a date raises type mismatch (13).
dao::Variant DayParameter(const dao::Variant& date);

}  // namespace water::readings
