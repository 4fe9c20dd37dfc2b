#pragma once
#include <QString>

namespace forms {

// A number shown in a format of the old format language, in the Italian way
// ("," decimal point, "." grouping): "0", "0.00", "#,##0.00", "0.0000000",
// "0.##" (at most two decimals, trailing zeros dropped). An empty format gives
// the plain number text.
QString FormatNumber(double value, const QString& format);

// A text shown in a format: a date format ("dd/mm/yyyy", "d mmm yyyy", with
// Italian month names) when the format names days, months or years, else a
// number format. A text that does not read as a date or a number (Italian
// form) is returned as it is.
QString FormatText(const QString& text, const QString& format);

}  // namespace forms
