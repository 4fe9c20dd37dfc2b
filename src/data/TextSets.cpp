/*
 * Stops at the first character of Testo missing from Insieme: "12a" against "0123456789" gives 3.
 */
#include "data/TextSets.h"

namespace data {

std::int16_t InStrNotInSet(const QString& Testo, const QString& Insieme) {
    for (qsizetype k = 0; k < Testo.size(); ++k)
        if (!Insieme.contains(Testo.at(k), Qt::CaseSensitive)) return std::int16_t(k + 1);
    return 0;
}

}  // namespace data
