#include "platform/dao/SqlFunctionsValues.h"

#include "platform/dao/JetLike.h"

#include <sqlite3.h>

#include <cmath>

// like(), "&" and the text functions of Jet.
namespace dao::sqlfn {
namespace {

// SQLite calls like(pattern, text) for "text LIKE pattern".
void Like(sqlite3_context* context, int, sqlite3_value** values) {
    const std::optional<QString> pattern = JetTextOf(values[0]);
    const std::optional<QString> text = JetTextOf(values[1]);
    if (!pattern || !text) return sqlite3_result_null(context);
    sqlite3_result_int(context, jet::LikeMatch(*pattern, *text) ? 1 : 0);
}

// "a & b": Null counts as empty text, and only Null & Null is Null.
void Concatenate(sqlite3_context* context, int count, sqlite3_value** values) {
    QString out;
    bool anyValue = false;
    for (int k = 0; k < count; ++k) {
        if (const std::optional<QString> text = JetTextOf(values[k])) {
            out += *text;
            anyValue = true;
        }
    }
    if (!anyValue) return sqlite3_result_null(context);
    ResultText(context, out);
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
    Register(db, "like", 2, Like);
    Register(db, "hyd_cat", -1, Concatenate);
    Register(db, "hyd_ucase", 1, ChangeCase<&QString::toUpper>);
    Register(db, "hyd_lcase", 1, ChangeCase<&QString::toLower>);
    Register(db, "hyd_left", 2, Left);
    Register(db, "hyd_right", 2, Right);
    Register(db, "hyd_mid", -1, Mid);
    Register(db, "hyd_cstr", 1, CStr);
}

}  // namespace dao::sqlfn
