/*
 * Translates calls of Jet functions. FunctionCall takes the name and handles IIf, IsNull, Nz,
 * Count and Sum itself, because their arguments or results need special care; the rest are looked
 * up in kMappings. Arguments reads the bracketed list and checks its length. The result carries
 * the flags or the collation the operators around it go by, and inside a SELECT a Sum over a
 * single column also leaves an entry in the current scope.
 */
#include "platform/dao/JetTranslator.h"

#include "platform/dao/JetErrors.h"

#include <utility>

// The Jet functions the program's queries call, each mapped to SQLite's own
// function where it behaves alike, or to one that RegisterSqlFunctions adds.
namespace dao::jet {
namespace {

// A text result compares, groups and sorts as stored text does; a number
// result lets SQLite's arithmetic serve the operators around it.
enum class Result { Other, Text, Number };

struct Mapping {
    QStringView jet;
    QStringView sql;
    // Both limits are inclusive: Mid takes 2 or 3 arguments, and 1 or 4 raise the argument count
    // error.
    std::size_t minArguments;
    std::size_t maxArguments;
    Result result = Result::Other;
};

constexpr Result kText = Result::Text;
constexpr Result kNumber = Result::Number;

// A function without kText or kNumber, such as Abs, is treated like a field: "+" and "-" around it
// go through hyd_add and hyd_sub. The Sum entry serves only calls outside any scope, since
// FunctionCall handles the others first.
constexpr Mapping kMappings[] = {
    {u"Sum", u"sum", 1, 1},                {u"Avg", u"avg", 1, 1},
    {u"Min", u"min", 1, 1, kText},         {u"Max", u"max", 1, 1, kText},
    {u"Abs", u"abs", 1, 1},                {u"Len", u"length", 1, 1, kNumber},
    {u"Trim", u"trim", 1, 1, kText},       {u"LTrim", u"ltrim", 1, 1, kText},
    {u"RTrim", u"rtrim", 1, 1, kText},     {u"Year", u"hyd_year", 1, 1, kNumber},
    {u"Month", u"hyd_month", 1, 1, kNumber}, {u"Day", u"hyd_day", 1, 1, kNumber},
    {u"Now", u"hyd_now", 0, 0},            {u"Date", u"hyd_date", 0, 0},
    {u"Format", u"hyd_format", 1, 2, kText}, {u"UCase", u"hyd_ucase", 1, 1, kText},
    {u"LCase", u"hyd_lcase", 1, 1, kText}, {u"Left", u"hyd_left", 2, 2, kText},
    {u"Right", u"hyd_right", 2, 2, kText}, {u"Mid", u"hyd_mid", 2, 3, kText},
    {u"CStr", u"hyd_cstr", 1, 1, kText},   {u"Str", u"hyd_str", 1, 1, kText},
    {u"Val", u"hyd_val", 1, 1, kNumber},   {u"CLng", u"hyd_clng", 1, 1, kNumber},
    {u"CInt", u"hyd_clng", 1, 1, kNumber}, {u"CDbl", u"hyd_cdbl", 1, 1, kNumber},
    {u"Int", u"hyd_int", 1, 1, kNumber},
};

// Count is listed although it has no mapping, because FunctionCall writes it directly. An
// aggregate added to the table must be added here too, or listHasAggregate misses it.
bool IsAggregate(const Token& name) {
    return name.IsWord(u"Sum") || name.IsWord(u"Avg") || name.IsWord(u"Min") || name.IsWord(u"Max") ||
           name.IsWord(u"Count");
}

const Mapping* FindMapping(const QString& name) {
    for (const Mapping& mapping : kMappings)
        if (name.compare(mapping.jet, Qt::CaseInsensitive) == 0) return &mapping;
    return nullptr;
}

}  // namespace

// The outer brackets tie the collation to the whole expression before it is set into a larger one.
QString TextResult(const QString& sql) { return u'(' + sql + u" COLLATE HYDTEXT)"_qs; }

Expr Translator::FunctionCall() {
    const Token name = Take();
    // Noted before the branches below, so that Count and Sum are seen although they return early.
    if (!scopes_.empty() && scopes_.back().inList && IsAggregate(name)) scopes_.back().listHasAggregate = true;
    if (name.IsWord(u"IIf")) {
        ExpectSymbol(u"(");
        const QString test = Expression(Context::Condition);
        ExpectSymbol(u",");
        const QString whenTrue = Expression(Context::Value);
        ExpectSymbol(u",");
        const QString whenFalse = Expression(Context::Value);
        ExpectSymbol(u")");
        // When the test is Null, CASE takes the ELSE part.
        return {TextResult(u"CASE WHEN "_qs + test + u" THEN "_qs + whenTrue + u" ELSE "_qs + whenFalse + u" END"_qs)};
    }
    if (name.IsWord(u"IsNull")) {
        // Marked as a truth value, so as a condition it stands as written and as a value it
        // becomes -1 or 0.
        return {u'(' + Arguments(name.text, 1, 1, false).front() + u" IS NULL)"_qs, true};
    }
    if (name.IsWord(u"Nz")) {
        // In a query Nz without a second argument gives the empty text.
        std::vector<QString> arguments = Arguments(name.text, 1, 2, false);
        // SQLite's coalesce refuses a single argument, so the second one has to be supplied.
        if (arguments.size() == 1) arguments.push_back(u"''"_qs);
        return {TextResult(u"coalesce("_qs + arguments[0] + u", "_qs + arguments[1] + u')')};
    }
    // The only call that allows "*" as an argument.
    if (name.IsWord(u"Count")) return {u"count("_qs + Arguments(name.text, 1, 1, true).front() + u')', false, true};
    if (name.IsWord(u"Sum") && !scopes_.empty()) {
        // Whether a field holds money is known once the tables of the SELECT
        // are read: a marker stands in for the function until then.
        const bool bare = AtBareColumnArgument();
        const std::size_t before = scopes_.back().listColumns.size();
        // Recording is switched on for the argument even outside the select list, so that
        // ColumnReference notes the column; the old state is put back below.
        const bool inList = std::exchange(scopes_.back().inList, true);
        const QString argument = Arguments(name.text, 1, 1, false).front();
        Scope& scope = scopes_.back();
        // The shape alone is not enough: in Sum(True) the word looks like a name but adds no
        // column, so it takes the plain sum.
        const bool oneColumn = bare && scope.listColumns.size() == before + 1;
        const ColumnUse column = oneColumn ? scope.listColumns.back() : ColumnUse{};
        scope.inList = inList;
        // Outside the list the noted columns are dropped again, as they do not belong to it. The
        // one needed was copied before this.
        if (!inList) scope.listColumns.resize(before);
        if (!oneColumn) return {u"sum("_qs + argument + u')'};
        // A running number between two zero characters: the counter keeps each Sum's marker
        // distinct from the others.
        const QString marker = QChar(0) + QString::number(++markers_) + QChar(0);
        QString call = marker + u'(' + argument + u')';
        scope.sums.push_back({marker, call, column});
        return {std::move(call)};
    }
    const Mapping* mapping = FindMapping(name.text);
    // The search ignores case and gives null for an unknown name, which ends the translation here
    // with error 3085.
    if (!mapping) ThrowUndefinedFunction(name.text);
    const std::vector<QString> arguments =
        Arguments(name.text, mapping->minArguments, mapping->maxArguments, false);
    QStringList texts(arguments.begin(), arguments.end());
    const QString call = mapping->sql.toString() + u'(' + texts.join(u", "_qs) + u')';
    if (mapping->result == Result::Text) return {TextResult(call)};
    return {call, false, mapping->result == Result::Number};
}

bool Translator::AtBareColumnArgument() const {
    // "(" name ")" or "(" name "." name ")", with "!" as well as ".".
    const auto isName = [](const Token& t) { return t.kind == TokenKind::Name || t.kind == TokenKind::Word; };
    // Only peeks and consumes nothing. Sum([a]) and Sum(t!a) pass; Sum(a * 2) and Sum(Abs(a)) do
    // not.
    if (!Peek().IsSymbol(u"(") || !isName(Peek(1))) return false;
    if (Peek(2).IsSymbol(u")")) return true;
    return (Peek(2).IsSymbol(u".") || Peek(2).IsSymbol(u"!")) && isName(Peek(3)) && Peek(4).IsSymbol(u")");
}

std::vector<QString> Translator::Arguments(const QString& name, std::size_t minCount, std::size_t maxCount,
                                           bool allowStar) {
    ExpectSymbol(u"(");
    std::vector<QString> arguments;
    // An empty pair of brackets gives no arguments, as Now() needs.
    if (!TakeSymbol(u")")) {
        do {
            if (allowStar && TakeSymbol(u"*")) arguments.push_back(u"*"_qs);
            else arguments.push_back(Expression(Context::Value));
        } while (TakeSymbol(u","));
        ExpectSymbol(u")");
    }
    // Counted only after the whole list is read, so a syntax error inside an argument is reported
    // before a wrong count.
    if (arguments.size() < minCount || arguments.size() > maxCount) ThrowWrongArgumentCount(name);
    return arguments;
}

}  // namespace dao::jet
