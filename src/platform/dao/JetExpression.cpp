#include "platform/dao/JetTranslator.h"

#include "platform/dao/JetDate.h"
#include "platform/dao/JetErrors.h"

// Jet's operators from the loosest to the tightest: Or, And, Not, the
// comparisons (= <> < > <= >= Like Is In Between), &, + -, Mod, \, * /,
// unary minus, ^.
namespace dao::jet {
namespace {

bool IsComparisonSymbol(const Token& token) {
    static const QStringList kSymbols = {u"="_qs, u"<>"_qs, u"<"_qs, u">"_qs, u"<="_qs, u">="_qs};
    return token.kind == TokenKind::Symbol && kSymbols.contains(token.text);
}

QString Binary(const QString& left, QStringView op, const QString& right) {
    return u'(' + left + u' ' + op.toString() + u' ' + right + u')';
}

Expr Truth(const QString& sql) { return {sql, true}; }

}  // namespace

QString Expr::Value() const { return truth ? u"(- "_qs + sql + u')' : sql; }

QString Translator::Expression(Context context) {
    Nesting nesting(*this);
    const Expr out = Or();
    return context == Context::Value ? out.Value() : out.Condition();
}

Expr Translator::Or() {
    Expr out = And();
    while (TakeWord(u"OR")) out = Truth(Binary(out.Condition(), u"OR", And().Condition()));
    return out;
}

Expr Translator::And() {
    Expr out = Not();
    while (TakeWord(u"AND")) out = Truth(Binary(out.Condition(), u"AND", Not().Condition()));
    return out;
}

Expr Translator::Not() {
    if (!TakeWord(u"NOT")) return Comparison();
    Nesting nesting(*this);
    return Truth(u"(NOT "_qs + Not().Condition() + u')');
}

Expr Translator::Comparison() {
    Expr out = Concatenation();
    for (;;) {
        const Token& next = Peek();
        const bool negated = next.IsWord(u"NOT") &&
                             (Peek(1).IsWord(u"LIKE") || Peek(1).IsWord(u"IN") || Peek(1).IsWord(u"BETWEEN"));
        if (!IsComparisonSymbol(next) && !negated && !next.IsWord(u"LIKE") && !next.IsWord(u"IS") &&
            !next.IsWord(u"IN") && !next.IsWord(u"BETWEEN"))
            return out;
        if (negated) Take();
        out = Truth(ComparisonTail(out.Value(), negated));
    }
}

QString Translator::ComparisonTail(const QString& left, bool negated) {
    const QString no = negated ? u"NOT "_qs : QString();
    const Token op = Take();
    if (op.kind == TokenKind::Symbol) return Binary(left, op.text, Concatenation().Value());
    if (op.IsWord(u"LIKE")) return Binary(left, QString(no + u"LIKE"_qs), Concatenation().Value());
    if (op.IsWord(u"IS")) {
        const bool isNot = TakeWord(u"NOT");
        ExpectWord(u"NULL");
        return u'(' + left + (isNot ? u" IS NOT NULL)"_qs : u" IS NULL)"_qs);
    }
    if (op.IsWord(u"IN")) {
        ExpectSymbol(u"(");
        const QString list = Peek().IsWord(u"SELECT") ? Select() : ValueList();
        ExpectSymbol(u")");
        return u'(' + left + u' ' + no + u"IN ("_qs + list + u"))"_qs;
    }
    const QString low = Concatenation().Value();
    ExpectWord(u"AND");
    const QString high = Concatenation().Value();
    return u'(' + left + u' ' + no + u"BETWEEN "_qs + low + u" AND "_qs + high + u')';
}

Expr Translator::Concatenation() {
    const Expr first = Additive();
    if (!Peek().IsSymbol(u"&")) return first;
    QStringList parts{first.Value()};
    while (TakeSymbol(u"&")) parts << Additive().Value();
    // Null counts as empty text; the result compares and sorts like stored text.
    return {u"(hyd_cat("_qs + parts.join(u", "_qs) + u") COLLATE HYDTEXT)"_qs};
}

Expr Translator::Additive() {
    Expr out = Modulo();
    while (Peek().IsSymbol(u"+") || Peek().IsSymbol(u"-")) {
        const QString op = Take().text;
        out = {Binary(out.Value(), op, Modulo().Value())};
    }
    return out;
}

Expr Translator::Modulo() {
    Expr out = IntegerDivision();
    while (TakeWord(u"MOD")) out = {Binary(out.Value(), u"%", IntegerDivision().Value())};
    return out;
}

Expr Translator::IntegerDivision() {
    Expr out = Multiplicative();
    while (TakeSymbol(u"\\"))
        out = {u"(CAST("_qs + out.Value() + u" AS INTEGER) / CAST("_qs + Multiplicative().Value() +
               u" AS INTEGER))"_qs};
    return out;
}

Expr Translator::Multiplicative() {
    Expr out = Unary();
    for (;;) {
        if (TakeSymbol(u"*")) out = {Binary(out.Value(), u"*", Unary().Value())};
        else if (TakeSymbol(u"/")) out = {Binary(out.Value(), u"* 1.0 /", Unary().Value())};  // never integer division
        else return out;
    }
}

Expr Translator::Unary() {
    if (TakeSymbol(u"-")) {
        Nesting nesting(*this);
        return {u"(- "_qs + Unary().Value() + u')'};
    }
    if (TakeSymbol(u"+")) {
        Nesting nesting(*this);
        return Unary();
    }
    return Power();
}

Expr Translator::Power() {
    Expr out = Primary();
    while (TakeSymbol(u"^")) {
        const bool negative = TakeSymbol(u"-");
        const QString exponent = Primary().Value();
        out = {u"hyd_pow("_qs + out.Value() + u", "_qs + (negative ? u"(- "_qs + exponent + u')' : exponent) + u')'};
    }
    return out;
}

Expr Translator::Primary() {
    const Token& token = Peek();
    switch (token.kind) {
    case TokenKind::Number:
        return {Take().text};
    case TokenKind::String:
        return {QuoteString(Take().text)};
    case TokenKind::Date: {
        const QString iso = IsoFromDateLiteral(token.text);
        if (iso.isEmpty()) ThrowDateSyntaxError(u'#' + token.text + u'#');
        Take();
        return {u'\'' + iso + u'\''};
    }
    case TokenKind::Param:
        Take();
        return {u"?"_qs};
    case TokenKind::Name:
        return {ColumnReference()};
    case TokenKind::Symbol:
        if (token.IsSymbol(u"(")) return Parenthesized();
        Fail();
    case TokenKind::Word:
        break;
    case TokenKind::End:
        Fail();
    }
    if (TakeWord(u"TRUE")) return {u"-1"_qs};
    if (TakeWord(u"FALSE")) return {u"0"_qs};
    if (TakeWord(u"NULL")) return {u"NULL"_qs};
    if (TakeWord(u"EXISTS")) {
        ExpectSymbol(u"(");
        const QString out = u"(EXISTS ("_qs + Select() + u"))"_qs;
        ExpectSymbol(u")");
        return Truth(out);
    }
    if (Peek(1).IsSymbol(u"(")) return FunctionCall();
    return {ColumnReference()};
}

Expr Translator::Parenthesized() {
    ExpectSymbol(u"(");
    if (Peek().IsWord(u"SELECT")) {
        const QString subquery = Select();
        ExpectSymbol(u")");
        return {u'(' + subquery + u')'};
    }
    Nesting nesting(*this);
    const Expr inner = Or();
    ExpectSymbol(u")");
    return {u'(' + inner.sql + u')', inner.truth};
}

QString Translator::ColumnReference() {
    // A field alone or qualified by its table: [Tabella].[Campo], Tabella!Campo.
    QString out = QuoteName(TakeName());
    if (TakeSymbol(u".") || TakeSymbol(u"!")) out += u'.' + QuoteName(TakeName());
    return out;
}

}  // namespace dao::jet
