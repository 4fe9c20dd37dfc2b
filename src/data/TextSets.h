#pragma once
#include <QString>

#include <cstdint>

namespace data {

// The position (from 1) of the first character of Testo that does not occur
// in Insieme, characters compared exactly (letter case counts); 0 when every
// character does, and for an empty Testo.
std::int16_t InStrNotInSet(const QString& Testo, const QString& Insieme);

}  // namespace data
