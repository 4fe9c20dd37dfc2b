#pragma once
#include <QString>

namespace dao {
class Recordset;
}

namespace data {

// The number format that shows every value of a field with as many decimals as
// the most precise value has, up to maxDecimals: "0." followed by that many
// zeros, or "" when no value has decimals at that precision. The record set's
// current record does not move.
QString GetDecimalFormat(dao::Recordset& recordset, const QString& field, int maxDecimals);

}  // namespace data
