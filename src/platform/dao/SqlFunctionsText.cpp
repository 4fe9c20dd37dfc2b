#include "platform/dao/SqlFunctionsValues.h"

#include "platform/dao/JetLike.h"
#include "platform/dao/JetText.h"

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

// like(), "&" and the text functions of Jet.
namespace dao::sqlfn {
namespace {

// SQLite calls like(pattern, text) for "text LIKE pattern". The pattern is
// read once per statement when it is a constant (or a bound parameter).
void Like(sqlite3_context* context, int, sqlite3_value** values) {
    if (sqlite3_value_type(values[0]) == SQLITE_NULL || sqlite3_value_type(values[1]) == SQLITE_NULL)
        return sqlite3_result_null(context);
    auto* cached = static_cast<jet::LikePattern*>(sqlite3_get_auxdata(context, 0));
    auto* pattern = cached ? cached : new jet::LikePattern(*JetTextOf(values[0]));
    bool matches = pattern->MatchesAnyText();
    if (matches) {
        // "Like '*'", a window's filter for every record: any value that is not Null.
    } else if (sqlite3_value_type(values[1]) == SQLITE_TEXT) {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(values[1]));
        const std::string_view text(bytes, std::size_t(sqlite3_value_bytes(values[1])));
        const QString date = jet::DateText(text);
        matches = date.isEmpty() ? pattern->Matches(text) : pattern->Matches(QStringView(date));
    } else {
        matches = pattern->Matches(QStringView(*JetTextOf(values[1])));
    }
    sqlite3_result_int(context, matches ? 1 : 0);
    // Last: SQLite may free the pattern at once.
    if (!cached) sqlite3_set_auxdata(context, 0, pattern, [](void* p) { delete static_cast<jet::LikePattern*>(p); });
}

// "a & b": Null counts as empty text, and only Null & Null is Null. Built in
// UTF-8, as SQLite holds text: a stored text that is no date is taken as it
// is, without a round trip through UTF-16, and a whole number is written
// straight in digits (trees and lists join texts and keys so on every row they
// show). The text is built in one buffer kept from row to row; SQLite copies
// the result.
void Concatenate(sqlite3_context* context, int count, sqlite3_value** values) {
    thread_local std::string out;
    out.clear();
    bool anyValue = false;
    for (int k = 0; k < count; ++k) {
        const int type = sqlite3_value_type(values[k]);
        if (type == SQLITE_NULL) continue;
        anyValue = true;
        if (type == SQLITE_INTEGER) {
            char digits[24];
            const auto end = std::to_chars(digits, digits + sizeof digits, sqlite3_value_int64(values[k])).ptr;
            out.append(digits, end);
            continue;
        }
        if (type == SQLITE_TEXT) {
            const auto* stored = reinterpret_cast<const char*>(sqlite3_value_text(values[k]));
            const std::string_view text(stored ? stored : "", std::size_t(sqlite3_value_bytes(values[k])));
            if (QByteArrayView(text.data(), qsizetype(text.size())).isValidUtf8() && jet::DateText(text).isEmpty()) {
                out += text;
                continue;
            }
        }
        const QByteArray converted = JetTextOf(values[k])->toUtf8();
        out.append(converted.constData(), std::size_t(converted.size()));
    }
    if (!anyValue) return sqlite3_result_null(context);
    sqlite3_result_text(context, out.data(), int(out.size()), SQLITE_TRANSIENT);
}

template <QString (QString::*Convert)() const &>
void ChangeCase(sqlite3_context* context, int, sqlite3_value** values) {
    const std::optional<QString> text = JetTextOf(values[0]);
    if (!text) return sqlite3_result_null(context);
    ResultText(context, ((*text).*Convert)());
}

qsizetype Length(sqlite3_value* value) {
    const std::optional<double> number = NumberOf(value);
    if (!number) throw InvalidUseOfNull{};
    if (*number < 0 || *number > 2147483647.0) throw InvalidArgument{};
    return qsizetype(std::nearbyint(*number));
}

void Left(sqlite3_context* context, int, sqlite3_value** values) {
    const std::optional<QString> text = JetTextOf(values[0]);
    const qsizetype length = Length(values[1]);
    if (!text) return sqlite3_result_null(context);
    ResultText(context, text->left(length));
}

void Right(sqlite3_context* context, int, sqlite3_value** values) {
    const std::optional<QString> text = JetTextOf(values[0]);
    const qsizetype length = Length(values[1]);
    if (!text) return sqlite3_result_null(context);
    ResultText(context, text->right(length));
}

void Mid(sqlite3_context* context, int count, sqlite3_value** values) {
    const std::optional<QString> text = JetTextOf(values[0]);
    const qsizetype start = Length(values[1]);
    const qsizetype length = count > 2 ? Length(values[2]) : -1;
    if (start < 1) throw InvalidArgument{};
    if (!text) return sqlite3_result_null(context);
    ResultText(context, text->mid(start - 1, length));
}

void CStr(sqlite3_context* context, int, sqlite3_value** values) {
    const std::optional<QString> text = JetTextOf(values[0]);
    if (!text) throw InvalidUseOfNull{};
    ResultText(context, *text);
}

}  // namespace

void RegisterTextFunctions(sqlite3* db) {
    Register(db, {
        {"like", 2, Like},
        {"hyd_cat", -1, Concatenate},
        {"hyd_ucase", 1, ChangeCase<&QString::toUpper>},
        {"hyd_lcase", 1, ChangeCase<&QString::toLower>},
        {"hyd_left", 2, Left},
        {"hyd_right", 2, Right},
        {"hyd_mid", -1, Mid},
        {"hyd_cstr", 1, CStr}
    });
}

}  // namespace dao::sqlfn
