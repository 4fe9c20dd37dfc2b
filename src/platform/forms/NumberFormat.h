#pragma once
#include <QString>

namespace forms {

// A number shown in a format of the old format language, in the Italian way
// ("," decimal point, "." grouping): "0", "0.00", "#,##0.00", "0.0000000",
// "0.##" (at most two decimals, trailing zeros dropped). An empty format gives
// the plain number text.
QString FormatNumber(double value, const QString& format);

}  // namespace forms
