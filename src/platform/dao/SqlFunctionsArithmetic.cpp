/*
 * Gives SQLite functions that compute by Jet's rules instead of SQLite's. Each operator function
 * reads its arguments, returns NULL when one of them is NULL, and picks a rule from the kinds it
 * found; a text or date becomes a number only when that rule needs one. Failures travel as thrown
 * Overflow, DivisionByZero and TypeMismatch. The money sum differs: it is registered directly with
 * SQLite, keeps its running total in SQLite's aggregate memory and catches its own failures.
 */
#include "platform/dao/SqlFunctionsValues.h"

#include "platform/dao/JetDate.h"
#include "platform/dao/JetText.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <string_view>

// Jet's arithmetic operators, which SQLite's own do not match: "+" joins two
// texts, a date plus or minus days is a date and two dates differ by days,
// numbers typed as text are read in Italian form or refused, "\" and Mod
// round their operands first, and a division by zero is an error. A sum of
// money adds exact ten-thousandths.
namespace dao::sqlfn {
namespace {

struct Operand {
    enum Kind { Null, Whole, Real, Date, Text } kind = Null;
    qint64 whole = 0;
    double real = 0;  // also the day count of a date
};

// The storage class decides the kind, so a number held as text stays Text: "12" + "3" joins to
// "123", while "12" + 3 goes through Number and gives 15.
Operand Read(sqlite3_value* value) {
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER: return {Operand::Whole, sqlite3_value_int64(value), 0};
    case SQLITE_FLOAT: return {Operand::Real, 0, sqlite3_value_double(value)};
    default: break;
    }
    // sqlite3_value_text comes before sqlite3_value_bytes, because the conversion to text can
    // change the length.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
    const std::string_view text(bytes ? bytes : "", std::size_t(sqlite3_value_bytes(value)));
    // Stored dates are ISO text; any other text is text.
    if (!jet::DateText(text).isEmpty()) {
        const WallDate date = *DateOf(value);
        return {Operand::Date, 0, jet::SerialFromDate(date.date, date.time)};
    }
    return {Operand::Text, 0, 0};
}

// The number an operand stands for: a date its day count, a text read in
// Italian form (type mismatch when it is no number).
double Number(const Operand& operand, sqlite3_value* value) {
    // The default branch is for Text. NULL has no number, so every caller deals with it before
    // coming here.
    switch (operand.kind) {
    case Operand::Whole: return double(operand.whole);
    case Operand::Real:
    case Operand::Date: return operand.real;
    default: return *NumberOf(value);
    }
}

void ResultSerialDate(sqlite3_context* context, double serial) {
    const QDateTime date = jet::DateFromSerial(serial);
    if (!date.isValid()) throw Overflow{};
    ResultDate(context, date);
}

void ResultNumber(sqlite3_context* context, double number) {
    if (!std::isfinite(number)) throw Overflow{};
    sqlite3_result_double(context, number);
}

// whole returns true when the result does not fit 64 bits, and the calculation is then done again
// in doubles: 9223372036854775807 + 1 gives a real near 9.22e18. One real or text operand is
// enough to take the real path.
template <typename Whole, typename Real>
void WholeOrReal(sqlite3_context* context, const Operand& a, const Operand& b, sqlite3_value** values, Whole whole,
                 Real real) {
    qint64 result = 0;
    if (a.kind == Operand::Whole && b.kind == Operand::Whole && !whole(a.whole, b.whole, &result))
        return sqlite3_result_int64(context, result);
    ResultNumber(context, real(Number(a, values[0]), Number(b, values[1])));
}

void Add(sqlite3_context* context, int, sqlite3_value** values) {
    const Operand a = Read(values[0]);
    const Operand b = Read(values[1]);
    if (a.kind == Operand::Null || b.kind == Operand::Null) return sqlite3_result_null(context);
    if (a.kind == Operand::Text && b.kind == Operand::Text) return ResultText(context, *JetTextOf(values[0]) + *JetTextOf(values[1]));
    if (a.kind == Operand::Date || b.kind == Operand::Date)
        return ResultSerialDate(context, Number(a, values[0]) + Number(b, values[1]));
    WholeOrReal(context, a, b, values, [](qint64 x, qint64 y, qint64* r) { return __builtin_add_overflow(x, y, r); },
                [](double x, double y) { return x + y; });
}

void Subtract(sqlite3_context* context, int, sqlite3_value** values) {
    const Operand a = Read(values[0]);
    const Operand b = Read(values[1]);
    if (a.kind == Operand::Null || b.kind == Operand::Null) return sqlite3_result_null(context);
    // Must precede the next test, which would turn the difference into a date. Two dates six hours
    // apart give 0.25.
    if (a.kind == Operand::Date && b.kind == Operand::Date) return ResultNumber(context, a.real - b.real);
    if (a.kind == Operand::Date || b.kind == Operand::Date)
        return ResultSerialDate(context, Number(a, values[0]) - Number(b, values[1]));
    WholeOrReal(context, a, b, values, [](qint64 x, qint64 y, qint64* r) { return __builtin_sub_overflow(x, y, r); },
                [](double x, double y) { return x - y; });
}

void Multiply(sqlite3_context* context, int, sqlite3_value** values) {
    const Operand a = Read(values[0]);
    const Operand b = Read(values[1]);
    if (a.kind == Operand::Null || b.kind == Operand::Null) return sqlite3_result_null(context);
    WholeOrReal(context, a, b, values, [](qint64 x, qint64 y, qint64* r) { return __builtin_mul_overflow(x, y, r); },
                [](double x, double y) { return x * y; });
}

void Divide(sqlite3_context* context, int, sqlite3_value** values) {
    const Operand a = Read(values[0]);
    const Operand b = Read(values[1]);
    if (a.kind == Operand::Null || b.kind == Operand::Null) return sqlite3_result_null(context);
    const double dividend = Number(a, values[0]);
    const double divisor = Number(b, values[1]);
    if (divisor == 0) {
        if (dividend == 0) throw Overflow{};
        throw DivisionByZero{};
    }
    ResultNumber(context, dividend / divisor);
}

// "\" and Mod first round each operand to a whole number, halves to even.
qint64 Rounded(sqlite3_value* value) {
    const double rounded = std::nearbyint(Number(Read(value), value));
    // Written as a negated <= so that NaN is refused too. The limit is 2147483647 on both sides of
    // zero, so -2147483648 overflows.
    if (!(std::fabs(rounded) <= double(std::numeric_limits<qint32>::max()))) throw Overflow{};
    return qint64(rounded);
}

template <qint64 (*Operation)(qint64, qint64)>
void WholeOperation(sqlite3_context* context, int, sqlite3_value** values) {
    if (sqlite3_value_type(values[0]) == SQLITE_NULL || sqlite3_value_type(values[1]) == SQLITE_NULL)
        return sqlite3_result_null(context);
    const qint64 dividend = Rounded(values[0]);
    const qint64 divisor = Rounded(values[1]);
    if (divisor == 0) throw DivisionByZero{};
    sqlite3_result_int64(context, Operation(dividend, divisor));
}

// Division truncates toward zero and the remainder takes the dividend's sign: -7 and 2 give -3
// here and -1 in Remainder.
qint64 Quotient(qint64 a, qint64 b) { return a / b; }
qint64 Remainder(qint64 a, qint64 b) { return a % b; }

void Negate(sqlite3_context* context, int, sqlite3_value** values) {
    const Operand a = Read(values[0]);
    switch (a.kind) {
    case Operand::Null: return sqlite3_result_null(context);
    case Operand::Whole:
        // The smallest 64-bit integer has no positive counterpart, so it is negated as a double.
        if (a.whole != std::numeric_limits<qint64>::min()) return sqlite3_result_int64(context, -a.whole);
        return ResultNumber(context, -double(a.whole));
    case Operand::Date: return ResultSerialDate(context, -a.real);
    default: return ResultNumber(context, -Number(a, values[0]));
    }
}

// A sum of money: each value to the nearest ten-thousandth, added exactly.
struct MoneySum {
    // SQLite hands out this memory zeroed and no constructor runs, so all-zero bytes must stay a
    // valid empty sum.
    qint64 ticks = 0;
    bool any = false;
};

void MoneyStep(sqlite3_context* context, int, sqlite3_value** values) {
    auto* sum = static_cast<MoneySum*>(sqlite3_aggregate_context(context, sizeof(MoneySum)));
    if (!sum || sqlite3_value_type(values[0]) == SQLITE_NULL) return;
    // No exception may pass through SQLite's C code, so both kinds are turned into errors here.
    try {
        const double scaled = std::nearbyint(Number(Read(values[0]), values[0]) * 10000.0);
        // The bound lies below 2^63, which keeps the conversion to qint64 defined, and NaN fails
        // it as well. 0.1 and 0.2 add 1000 and 2000 ticks, so MoneyFinal returns 0.3.
        if (!(std::fabs(scaled) < 9.2e18) || __builtin_add_overflow(sum->ticks, qint64(scaled), &sum->ticks))
            throw Overflow{};
        sum->any = true;
    } catch (const TypeMismatch&) {
        Fail(context, 13);
    } catch (const Overflow&) {
        Fail(context, 6);
    }
}

void MoneyFinal(sqlite3_context* context) {
    // A size of 0 allocates nothing: the result is null for a group without rows, and any stays
    // false when all values were NULL. Both give NULL.
    const auto* sum = static_cast<MoneySum*>(sqlite3_aggregate_context(context, 0));
    if (!sum || !sum->any) return sqlite3_result_null(context);
    // The double nearest to the exact amount: it reads back as that amount.
    sqlite3_result_double(context, double(sum->ticks) / 10000.0);
}

}  // namespace

void RegisterArithmeticFunctions(sqlite3* db) {
    Register(db, {
        {"hyd_add", 2, Add},
        {"hyd_sub", 2, Subtract},
        {"hyd_mul", 2, Multiply},
        {"hyd_div", 2, Divide},
        {"hyd_intdiv", 2, WholeOperation<Quotient>},
        {"hyd_mod", 2, WholeOperation<Remainder>},
        {"hyd_neg", 1, Negate}
    });
    sqlite3_create_function_v2(db, "hyd_cursum", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullptr,
                               MoneyStep, MoneyFinal, nullptr);
}

}  // namespace dao::sqlfn
