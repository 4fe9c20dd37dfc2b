/*
 * Gives SQLite the number functions of Jet: conversions, rounding down, powers, and numbers read
 * from or written as text. RegisterNumberFunctions binds each SQL name to a body, which takes its
 * arguments through NumberOf or, in Val, from the raw text. A Null argument gives Null in some
 * bodies and throws InvalidUseOfNull in others. What a body throws becomes an SQLite error in the
 * wrapper that Register puts around it.
 */
#include "platform/dao/SqlFunctionsValues.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>

// Val, Str, CLng, CDbl, Int and the "^" operator.
namespace dao::sqlfn {
namespace {

// For bodies with no Null result: CLng and CDbl leave by the exception before they set any result.
double Required(sqlite3_value* value) {
    const std::optional<double> number = NumberOf(value);
    if (!number) throw InvalidUseOfNull{};
    return *number;
}

// CLng rounds half to even, as Jet does.
void CLng(sqlite3_context* context, int, sqlite3_value** values) {
    const double rounded = std::nearbyint(Required(values[0]));
    // Negated on purpose: a comparison with NaN is false, so NaN ends in Overflow too instead of
    // reaching the integer cast.
    if (!(std::fabs(rounded) <= double(std::numeric_limits<qint32>::max()))) throw Overflow{};
    sqlite3_result_int64(context, qint64(rounded));
}

void CDbl(sqlite3_context* context, int, sqlite3_value** values) {
    sqlite3_result_double(context, Required(values[0]));
}

void Int(sqlite3_context* context, int, sqlite3_value** values) {
    const std::optional<double> number = NumberOf(values[0]);
    if (!number) return sqlite3_result_null(context);
    // Goes down for negatives as well: -2.5 gives -3, not -2.
    sqlite3_result_double(context, std::floor(*number));
}

void Power(sqlite3_context* context, int, sqlite3_value** values) {
    const std::optional<double> base = NumberOf(values[0]);
    const std::optional<double> exponent = NumberOf(values[1]);
    if (!base || !exponent) return sqlite3_result_null(context);
    const double result = std::pow(*base, *exponent);
    // pow answers infinity or NaN where it has no finite number: 0 ^ -1 and (-8) ^ 0.5 both end
    // here.
    if (!std::isfinite(result)) throw Overflow{};
    sqlite3_result_double(context, result);
}

// Val reads the leading number of a text with "." as decimal point.
void Val(sqlite3_context* context, int, sqlite3_value** values) {
    if (sqlite3_value_type(values[0]) == SQLITE_NULL) throw InvalidUseOfNull{};
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(values[0])))
                             .remove(u' ').remove(u'\t');
    qsizetype end = 0;
    // An exponent is not part of the number. "-12.5kg" stops with end at 5 and gives -12.5.
    if (end < text.size() && (text[end] == u'-' || text[end] == u'+')) ++end;
    while (end < text.size() && text[end].isDigit()) ++end;
    if (end < text.size() && text[end] == u'.') ++end;
    while (end < text.size() && text[end].isDigit()) ++end;
    bool ok = false;
    const double number = text.left(end).toDouble(&ok);
    // "abc" leaves end at 0, and the empty text does not convert, so the answer is 0 and no error.
    sqlite3_result_double(context, ok ? number : 0.0);
}

// Str: the number with "." as decimal point and a blank for the sign of a positive.
void Str(sqlite3_context* context, int, sqlite3_value** values) {
    const std::optional<double> number = NumberOf(values[0]);
    if (!number) return sqlite3_result_null(context);
    const QString text = QString::number(*number, 'g', 15);
    ResultText(context, *number < 0 ? text : u' ' + text);
}

}  // namespace

void RegisterNumberFunctions(sqlite3* db) {
    Register(db, {
        {"hyd_clng", 1, CLng},
        {"hyd_cdbl", 1, CDbl},
        {"hyd_int", 1, Int},
        {"hyd_pow", 2, Power},
        {"hyd_val", 1, Val},
        {"hyd_str", 1, Str}
    });
}

}  // namespace dao::sqlfn
