#include "platform/dao/JetTranslator.h"

#include "platform/dao/JetErrors.h"

// The Jet functions the program's queries call, each mapped to SQLite's own
// function where it behaves alike, or to one that RegisterSqlFunctions adds.
namespace dao::jet {
namespace {

struct Mapping {
    QStringView jet;
    QStringView sql;
    std::size_t minArguments;
    std::size_t maxArguments;
};

constexpr Mapping kMappings[] = {
    {u"Sum", u"sum", 1, 1},          {u"Avg", u"avg", 1, 1},           {u"Min", u"min", 1, 1},
    {u"Max", u"max", 1, 1},          {u"Abs", u"abs", 1, 1},           {u"Len", u"length", 1, 1},
    {u"Trim", u"trim", 1, 1},        {u"LTrim", u"ltrim", 1, 1},       {u"RTrim", u"rtrim", 1, 1},
    {u"Year", u"hyd_year", 1, 1},    {u"Month", u"hyd_month", 1, 1},   {u"Day", u"hyd_day", 1, 1},
    {u"Now", u"hyd_now", 0, 0},      {u"Date", u"hyd_date", 0, 0},     {u"Format", u"hyd_format", 1, 2},
    {u"UCase", u"hyd_ucase", 1, 1},  {u"LCase", u"hyd_lcase", 1, 1},   {u"Left", u"hyd_left", 2, 2},
    {u"Right", u"hyd_right", 2, 2},  {u"Mid", u"hyd_mid", 2, 3},       {u"CStr", u"hyd_cstr", 1, 1},
    {u"Str", u"hyd_str", 1, 1},      {u"Val", u"hyd_val", 1, 1},       {u"CLng", u"hyd_clng", 1, 1},
    {u"CInt", u"hyd_clng", 1, 1},    {u"CDbl", u"hyd_cdbl", 1, 1},     {u"Int", u"hyd_int", 1, 1},
};

const Mapping* FindMapping(const QString& name) {
    for (const Mapping& mapping : kMappings)
        if (name.compare(mapping.jet, Qt::CaseInsensitive) == 0) return &mapping;
    return nullptr;
}

}  // namespace

Expr Translator::FunctionCall() {
    const Token name = Take();
    if (name.IsWord(u"IIf")) {
        ExpectSymbol(u"(");
        const QString test = Expression(Context::Condition);
        ExpectSymbol(u",");
        const QString whenTrue = Expression(Context::Value);
        ExpectSymbol(u",");
        const QString whenFalse = Expression(Context::Value);
        ExpectSymbol(u")");
        return {u"(CASE WHEN "_qs + test + u" THEN "_qs + whenTrue + u" ELSE "_qs + whenFalse + u" END)"_qs};
    }
    if (name.IsWord(u"IsNull")) {
        return {u'(' + Arguments(name.text, 1, 1, false).front() + u" IS NULL)"_qs, true};
    }
    if (name.IsWord(u"Nz")) {
        // In a query Nz without a second argument gives the empty text.
        std::vector<QString> arguments = Arguments(name.text, 1, 2, false);
        if (arguments.size() == 1) arguments.push_back(u"''"_qs);
        return {u"coalesce("_qs + arguments[0] + u", "_qs + arguments[1] + u')'};
    }
    if (name.IsWord(u"Count")) return {u"count("_qs + Arguments(name.text, 1, 1, true).front() + u')'};
    const Mapping* mapping = FindMapping(name.text);
    if (!mapping) ThrowUndefinedFunction(name.text);
    const std::vector<QString> arguments =
        Arguments(name.text, mapping->minArguments, mapping->maxArguments, false);
    QStringList texts(arguments.begin(), arguments.end());
    return {mapping->sql.toString() + u'(' + texts.join(u", "_qs) + u')'};
}

std::vector<QString> Translator::Arguments(const QString& name, std::size_t minCount, std::size_t maxCount,
                                           bool allowStar) {
    ExpectSymbol(u"(");
    std::vector<QString> arguments;
    if (!TakeSymbol(u")")) {
        do {
            if (allowStar && TakeSymbol(u"*")) arguments.push_back(u"*"_qs);
            else arguments.push_back(Expression(Context::Value));
        } while (TakeSymbol(u","));
        ExpectSymbol(u")");
    }
    if (arguments.size() < minCount || arguments.size() > maxCount) ThrowWrongArgumentCount(name);
    return arguments;
}

}  // namespace dao::jet
