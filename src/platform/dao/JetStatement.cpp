#include "platform/dao/JetTranslator.h"

#include "platform/dao/JetErrors.h"

// The statements: SELECT (with DISTINCTROW, TOP, joins in parentheses,
// UNION), INSERT INTO ... SELECT / VALUES, UPDATE T SET T.f = ..., and
// DELETE with Jet's field list between DELETE and FROM.
namespace dao::jet {

QString Translator::Select() {
    Nesting nesting(*this);
    QString out;
    QString limit;
    bool united = false;
    do {
        ExpectWord(u"SELECT");
        out += u"SELECT "_qs;
        if (TakeWord(u"DISTINCT")) out += u"DISTINCT "_qs;
        else if (!TakeWord(u"DISTINCTROW")) TakeWord(u"ALL");
        if (TakeWord(u"TOP")) {
            if (united || !limit.isEmpty() || Peek().kind != TokenKind::Number) Fail();
            limit = Take().text;
            if (TakeWord(u"PERCENT")) Fail();
        }
        out += SelectList();
        if (TakeWord(u"FROM")) out += u" FROM "_qs + From(nullptr);
        if (TakeWord(u"WHERE")) out += u" WHERE "_qs + Expression(Context::Condition);
        if (TakeWord(u"GROUP")) {
            ExpectWord(u"BY");
            out += u" GROUP BY "_qs + ValueList();
        }
        if (TakeWord(u"HAVING")) out += u" HAVING "_qs + Expression(Context::Condition);
        if (!TakeWord(u"UNION")) break;
        if (!limit.isEmpty()) Fail();
        united = true;
        out += TakeWord(u"ALL") ? u" UNION ALL "_qs : u" UNION "_qs;
    } while (true);
    if (TakeWord(u"ORDER")) {
        ExpectWord(u"BY");
        out += u" ORDER BY "_qs + OrderList();
    }
    if (!limit.isEmpty()) out += u" LIMIT "_qs + limit;
    return out;
}

QString Translator::SelectList() {
    QString out = SelectItem();
    while (TakeSymbol(u",")) out += u", "_qs + SelectItem();
    return out;
}

QString Translator::SelectItem() {
    if (TakeSymbol(u"*")) return u"*"_qs;
    if (AtName() && (Peek(1).IsSymbol(u".") || Peek(1).IsSymbol(u"!")) && Peek(2).IsSymbol(u"*")) {
        const QString table = Take().text;
        pos_ += 2;
        return QuoteName(table) + u".*"_qs;
    }
    const QString value = Expression(Context::Value);
    if (!TakeWord(u"AS")) return value;
    return value + u" AS "_qs + QuoteName(TakeName());
}

QString Translator::From(QStringList* tables) {
    QString out = JoinedTables(tables);
    while (TakeSymbol(u",")) out += u", "_qs + JoinedTables(tables);
    return out;
}

QString Translator::JoinedTables(QStringList* tables) {
    Nesting nesting(*this);
    QString out = TablePrimary(tables);
    for (;;) {
        QString join;
        if (TakeWord(u"INNER")) join = u" INNER JOIN "_qs;
        else if (TakeWord(u"LEFT")) join = u" LEFT JOIN "_qs;
        else if (TakeWord(u"RIGHT")) join = u" RIGHT JOIN "_qs;
        else return out;
        if (join != u" INNER JOIN ") TakeWord(u"OUTER");
        if (!TakeWord(u"JOIN")) ThrowFromClauseError();
        const QString right = TablePrimary(tables);
        if (!TakeWord(u"ON")) ThrowFromClauseError();
        out += join + right + u" ON "_qs + Expression(Context::Condition);
    }
}

QString Translator::TablePrimary(QStringList* tables) {
    if (TakeSymbol(u"(")) {
        const bool subquery = Peek().IsWord(u"SELECT");
        const QString inner = subquery ? Select() : JoinedTables(tables);
        if (!TakeSymbol(u")")) ThrowFromClauseError();
        return u'(' + inner + u')' + (subquery ? OptionalAlias() : QString());
    }
    if (!AtName()) ThrowFromClauseError();
    const QString table = Take().text;
    if (tables) tables->append(table);
    return QuoteName(table) + OptionalAlias();
}

QString Translator::OptionalAlias() {
    if (TakeWord(u"AS")) return u" AS "_qs + QuoteName(TakeName());
    if (AtName()) return u" AS "_qs + QuoteName(Take().text);
    return {};
}

QString Translator::OrderList() {
    QString out;
    do {
        if (!out.isEmpty()) out += u", "_qs;
        out += Expression(Context::Value);
        if (TakeWord(u"DESC")) out += u" DESC"_qs;
        else TakeWord(u"ASC");
    } while (TakeSymbol(u","));
    return out;
}

QString Translator::ValueList() {
    QString out = Expression(Context::Value);
    while (TakeSymbol(u",")) out += u", "_qs + Expression(Context::Value);
    return out;
}

QString Translator::Insert() {
    ExpectWord(u"INSERT");
    ExpectWord(u"INTO");
    QString out = u"INSERT INTO "_qs + QuoteName(TakeName());
    if (TakeSymbol(u"(")) {
        QStringList columns;
        do {
            QString column = TakeName();
            while (TakeSymbol(u".") || TakeSymbol(u"!")) column = TakeName();
            columns << QuoteName(column);
        } while (TakeSymbol(u","));
        ExpectSymbol(u")");
        out += u" ("_qs + columns.join(u", "_qs) + u')';
    }
    if (Peek().IsWord(u"SELECT")) return out + u' ' + Select();
    ExpectWord(u"VALUES");
    ExpectSymbol(u"(");
    out += u" VALUES ("_qs + ValueList() + u')';
    ExpectSymbol(u")");
    return out;
}

QString Translator::Update() {
    ExpectWord(u"UPDATE");
    QString out = u"UPDATE "_qs + QuoteName(TakeName());
    ExpectWord(u"SET");
    QStringList assignments;
    do {
        // SQLite names the column alone where Jet writes "T.[f]".
        QString column = TakeName();
        while (TakeSymbol(u".") || TakeSymbol(u"!")) column = TakeName();
        ExpectSymbol(u"=");
        assignments << QuoteName(column) + u" = "_qs + Expression(Context::Value);
    } while (TakeSymbol(u","));
    out += u" SET "_qs + assignments.join(u", "_qs);
    if (TakeWord(u"WHERE")) out += u" WHERE "_qs + Expression(Context::Condition);
    return out;
}

QString Translator::Delete() {
    ExpectWord(u"DELETE");
    // Jet names fields or "T.*" before FROM; only the table of "T.*" matters.
    QString target;
    while (!Peek().IsWord(u"FROM")) {
        if (TakeSymbol(u"*")) {
            if (!Peek().IsWord(u"FROM")) ExpectSymbol(u",");
            continue;
        }
        const QString name = TakeName();
        if (TakeSymbol(u".") || TakeSymbol(u"!")) {
            if (TakeSymbol(u"*")) target = name;
            else TakeName();
        }
        if (!Peek().IsWord(u"FROM")) ExpectSymbol(u",");
    }
    ExpectWord(u"FROM");
    QStringList tables;
    const QString from = From(&tables);
    const QString where = TakeWord(u"WHERE") ? Expression(Context::Condition) : QString();
    const QString condition = where.isEmpty() ? QString() : u" WHERE "_qs + where;
    if (tables.size() == 1 && from == QuoteName(tables.first())) return u"DELETE FROM "_qs + from + condition;
    // Several tables: delete the rows of the named one that the joined rows select.
    if (target.isEmpty() || !tables.contains(target)) ThrowFromClauseError();
    return u"DELETE FROM "_qs + QuoteName(target) + u" WHERE rowid IN (SELECT "_qs + QuoteName(target) +
           u".rowid FROM "_qs + from + condition + u')';
}

}  // namespace dao::jet
