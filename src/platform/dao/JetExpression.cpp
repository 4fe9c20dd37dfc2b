/*
 * Translates Jet expressions to SQLite text by recursive descent, one method for each level of
 * precedence, each calling the next tighter one for its operands. Every level returns an Expr: the
 * SQL plus two flags, whether it is a truth value and whether it is surely a number. The flags
 * decide how the level above writes its operator, so they must survive each step. Tokens are
 * consumed as the methods go, which makes the order of calls the grammar itself.
 */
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
    // Always bracketed, so that Jet's grouping holds whatever precedence SQLite gives the
    // operator.
    return u'(' + left + u' ' + op.toString() + u' ' + right + u')';
}

Expr Truth(const QString& sql) { return {sql, true, true}; }

Expr Number(const QString& sql) { return {sql, false, true}; }

QString Call(QStringView function, const QString& a, const QString& b) {
    return function.toString() + u'(' + a + u", "_qs + b + u')';
}

}  // namespace

// SQLite's comparisons give 1 where Jet's True is -1, so a truth value used as a value is negated;
// 0 and Null come through unchanged. The blank after the minus matters: with an operand such as
// -1, "--" would open an SQL comment.
QString Expr::Value() const { return truth ? u"(- "_qs + sql + u')' : sql; }

QString Translator::Expression(Context context) {
    Nesting nesting(*this);
    const Expr out = Or();
    return context == Context::Value ? out.Value() : out.Condition();
}

// Loops instead of recursing on the right, so a chain groups from the left: a Or b Or c becomes
// ((a OR b) OR c).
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
    // Not calls itself for its operand and so reaches down to the comparisons: Not 1 = 2 becomes
    // (NOT (1 = 2)).
    return Truth(u"(NOT "_qs + Not().Condition() + u')');
}

Expr Translator::Comparison() {
    Expr out = Concatenation();
    for (;;) {
        const Token& next = Peek();
        // Looks one word further before consuming anything: Not belongs to the comparison only in
        // front of Like, In or Between.
        const bool negated = next.IsWord(u"NOT") &&
                             (Peek(1).IsWord(u"LIKE") || Peek(1).IsWord(u"IN") || Peek(1).IsWord(u"BETWEEN"));
        if (!IsComparisonSymbol(next) && !negated && !next.IsWord(u"LIKE") && !next.IsWord(u"IS") &&
            !next.IsWord(u"IN") && !next.IsWord(u"BETWEEN"))
            return out;
        if (negated) Take();
        // The left side goes in as a value, which makes chained comparisons follow Jet: 1 = 2 =
        // False becomes ((- (1 = 2)) = 0).
        out = Truth(ComparisonTail(out.Value(), negated));
    }
}

QString Translator::ComparisonTail(const QString& left, bool negated) {
    const QString no = negated ? u"NOT "_qs : QString();
    // Comparison has already checked the operator and taken a leading Not, so what is left after
    // the tests below can only be Between.
    const Token op = Take();
    if (op.kind == TokenKind::Symbol) return Binary(left, op.text, Concatenation().Value());
    if (op.IsWord(u"LIKE")) return Binary(left, QString(no + u"LIKE"_qs), Concatenation().Value());
    if (op.IsWord(u"IS")) {
        const bool isNot = TakeWord(u"NOT");
        // Is accepts Null or Not Null and nothing else.
        ExpectWord(u"NULL");
        return u'(' + left + (isNot ? u" IS NOT NULL)"_qs : u" IS NULL)"_qs);
    }
    if (op.IsWord(u"IN")) {
        ExpectSymbol(u"(");
        const QString list = Peek().IsWord(u"SELECT") ? Select() : ValueList();
        ExpectSymbol(u")");
        return u'(' + left + u' ' + no + u"IN ("_qs + list + u"))"_qs;
    }
    // The bounds are read at the level of "&", below And. Read any higher, the And between them
    // would be swallowed as a logical operator.
    const QString low = Concatenation().Value();
    ExpectWord(u"AND");
    const QString high = Concatenation().Value();
    return u'(' + left + u' ' + no + u"BETWEEN "_qs + low + u" AND "_qs + high + u')';
}

Expr Translator::Concatenation() {
    const Expr first = Additive();
    if (!Peek().IsSymbol(u"&")) return first;
    // The whole chain becomes one call, so a & b & c gives hyd_cat(a, b, c) and not nested calls.
    QStringList parts{first.Value()};
    while (TakeSymbol(u"&")) parts << Additive().Value();
    // Null counts as empty text; the result compares and sorts like stored text.
    return {TextResult(u"hyd_cat("_qs + parts.join(u", "_qs) + u')')};
}

// SQLite's operators serve only operands that are surely numbers; any other
// operand (a field, a text, a date) goes through Jet's rules.
Expr Translator::Additive() {
    Expr out = Modulo();
    while (Peek().IsSymbol(u"+") || Peek().IsSymbol(u"-")) {
        const bool plus = Take().text == u"+";
        const Expr right = Modulo();
        // The flag follows the chain: 1 + 2 stays SQLite's own (1 + 2), and adding a field to it
        // gives hyd_add((1 + 2), field). That result is no longer surely a number, so further
        // terms go through the functions too.
        if (out.number && right.number) out = Number(Binary(out.Value(), plus ? u"+" : u"-", right.Value()));
        // "+" may join two texts: the result then compares as text does.
        else out = {TextResult(Call(plus ? u"hyd_add" : u"hyd_sub", out.Value(), right.Value()))};
    }
    return out;
}

// Looser than "\" and "*", so 7 Mod 2 * 2 becomes hyd_mod(7, (2 * 2)).
Expr Translator::Modulo() {
    Expr out = IntegerDivision();
    while (TakeWord(u"MOD")) out = Number(Call(u"hyd_mod", out.Value(), IntegerDivision().Value()));
    return out;
}

Expr Translator::IntegerDivision() {
    Expr out = Multiplicative();
    while (TakeSymbol(u"\\")) out = Number(Call(u"hyd_intdiv", out.Value(), Multiplicative().Value()));
    return out;
}

Expr Translator::Multiplicative() {
    Expr out = Unary();
    for (;;) {
        if (TakeSymbol(u"*")) {
            const Expr right = Unary();
            out = Number(out.number && right.number ? Binary(out.Value(), u"*", right.Value())
                                                     : Call(u"hyd_mul", out.Value(), right.Value()));
        } else if (TakeSymbol(u"/")) {
            // Division never uses SQLite's operator, even for two numbers: on whole numbers it
            // cuts the fraction off, and 1 / 2 would be 0.
            out = Number(Call(u"hyd_div", out.Value(), Unary().Value()));
        } else {
            return out;
        }
    }
}

Expr Translator::Unary() {
    if (TakeSymbol(u"-")) {
        Nesting nesting(*this);
        // The operand may be a power, because the sign binds looser than "^": -2 ^ 2 becomes (-
        // hyd_pow(2, 2)).
        const Expr operand = Unary();
        if (operand.number) return Number(u"(- "_qs + operand.Value() + u')');
        return {u"hyd_neg("_qs + operand.Value() + u')'};
    }
    if (TakeSymbol(u"+")) {
        Nesting nesting(*this);
        return Unary();
    }
    return Power();
}

Expr Translator::Power() {
    Expr out = Primary();
    // Groups from the left: 2 ^ 3 ^ 2 is hyd_pow(hyd_pow(2, 3), 2).
    while (TakeSymbol(u"^")) {
        // Primary reads no signs, so a minus right after "^" is taken here: 2 ^ -1 gives
        // hyd_pow(2, (- 1)).
        const bool negative = TakeSymbol(u"-");
        const QString exponent = Primary().Value();
        out = Number(u"hyd_pow("_qs + out.Value() + u", "_qs + (negative ? u"(- "_qs + exponent + u')' : exponent) + u')');
    }
    return out;
}

Expr Translator::Primary() {
    const Token& token = Peek();
    switch (token.kind) {
    case TokenKind::Number: {
        // A number beyond a double's range keeps SQLite's own reading of it.
        bool finite = false;
        token.text.toDouble(&finite);
        // Lift takes the place of Take in this branch and those like it; the literal must be
        // consumed by exactly one of the two.
        if (Lifting() && finite) return Number(Lift());
        return Number(Take().text);
    }
    case TokenKind::String:
        // Its collation as QuoteString gives it.
        if (Lifting() && !token.text.contains(QChar(0))) return {Lift() + u" COLLATE HYDTEXT"_qs};
        return {QuoteString(Take().text)};
    case TokenKind::Date: {
        // Checked before the choice between lifting and writing out, so that a bad date raises its
        // error either way.
        const QString iso = IsoFromDateLiteral(token.text);
        if (iso.isEmpty()) ThrowDateSyntaxError(u'#' + token.text + u'#');
        if (Lifting()) return {Lift()};
        Take();
        return {u'\'' + iso + u'\''};
    }
    case TokenKind::Param:
        // Numbered, so that a part of the statement written twice binds the same value.
        Take();
        return {u'?' + QString::number(++parameters_)};
    case TokenKind::Name:
        // A token of kind Name is a column even with "(" behind it; only a plain word can start a
        // function call.
        return {ColumnReference()};
    case TokenKind::Symbol:
        if (token.IsSymbol(u"(")) return Parenthesized();
        Fail();
    case TokenKind::Word:
        break;
    case TokenKind::End:
        Fail();
    }
    // The numbers match what Expr::Value makes of a comparison, so that comparing a condition with
    // True works.
    if (TakeWord(u"TRUE")) return Number(u"-1"_qs);
    if (TakeWord(u"FALSE")) return Number(u"0"_qs);
    if (TakeWord(u"NULL")) return {u"NULL"_qs};
    if (TakeWord(u"EXISTS")) {
        ExpectSymbol(u"(");
        const QString out = u"(EXISTS ("_qs + Select() + u"))"_qs;
        ExpectSymbol(u")");
        return Truth(out);
    }
    // Comes after the constants and Exists, so those words are never looked up as functions. A
    // word with no "(" behind it is a column.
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
    // Calls Or and not Expression, which returns bare text and would lose the flags. With them
    // kept, (1 + 2) * 3 still uses SQLite's "*" and a bracketed comparison still counts as a
    // condition.
    const Expr inner = Or();
    ExpectSymbol(u")");
    return {u'(' + inner.sql + u')', inner.truth, inner.number};
}

QString Translator::ColumnReference() {
    // A field alone or qualified by its table: [Tabella].[Campo], Tabella!Campo.
    ColumnUse use{QString(), TakeName()};
    // The first name is taken for the column until a "." or "!" shows that it was the table; it
    // then moves to the qualifier.
    if (TakeSymbol(u".") || TakeSymbol(u"!")) use = {use.column, TakeName()};
    // While inList is set, each reference is recorded; FunctionCall counts these entries to see
    // which column a Sum reads.
    if (!scopes_.empty() && scopes_.back().inList) scopes_.back().listColumns.push_back(use);
    return use.qualifier.isEmpty() ? QuotedName(use.column) : QuotedName(use.qualifier) + u'.' + QuotedName(use.column);
}

}  // namespace dao::jet
