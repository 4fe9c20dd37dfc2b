/*
 * Finds the parts of a SELECT without a full parser. TokenizeSql cuts the text into tokens that
 * carry their offsets and parenthesis depth; ShapeOfSelect walks them once and notes where the
 * outer clauses begin; QualifierOf then searches the FROM part for a table and its alias. All
 * offsets refer to the same SQL string, so a caller that edits the text must work from the end
 * backwards or tokenize again. Depth is what keeps the clauses of subqueries apart from those of
 * the outer query.
 */
#include "platform/dao/SqlShape.h"

#include "platform/dao/JetSql.h"

#include <QSet>

#include <limits>

namespace dao {
namespace {

// Matches unquoted words only, so a column written [Order] or "from" is never taken for a clause.
bool IsWord(const SqlToken& t, const char* word) {
    return t.kind == SqlToken::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// The words listed can follow a table in a FROM clause. Without them "Orders INNER JOIN" would
// read INNER as the alias of Orders. A quoted name is accepted whatever it says.
bool IsName(const SqlToken& t) {
    static const QSet<QString> keywords = {
        QStringLiteral("ON"),    QStringLiteral("INNER"),   QStringLiteral("LEFT"),   QStringLiteral("RIGHT"),
        QStringLiteral("FULL"),  QStringLiteral("OUTER"),   QStringLiteral("CROSS"),  QStringLiteral("NATURAL"),
        QStringLiteral("JOIN"),  QStringLiteral("WHERE"),   QStringLiteral("GROUP"),  QStringLiteral("ORDER"),
        QStringLiteral("USING"), QStringLiteral("INDEXED"), QStringLiteral("NOT"),    QStringLiteral("LIMIT"),
        QStringLiteral("HAVING"), QStringLiteral("UNION"),  QStringLiteral("WINDOW"), QStringLiteral("EXCEPT"),
        QStringLiteral("INTERSECT")};
    if (t.kind == SqlToken::QuotedName) return true;
    return t.kind == SqlToken::Word && !keywords.contains(t.text.toUpper());
}

bool IsAggregate(const QString& word) {
    static const QSet<QString> names = {QStringLiteral("COUNT"), QStringLiteral("SUM"),   QStringLiteral("MIN"),
                                        QStringLiteral("MAX"),   QStringLiteral("AVG"),   QStringLiteral("TOTAL"),
                                        QStringLiteral("GROUP_CONCAT"), QStringLiteral("FIRST"), QStringLiteral("HYD_CURSUM"),
                                        QStringLiteral("LAST")};
    return names.contains(word.toUpper());
}

// Takes i at the opening mark and returns the place just after the closing one, or the end of the
// text if none comes. A doubled mark stands for itself and does not close, except "]", which
// closes at once.
int SkipQuoted(const QString& sql, int i, QChar close) {
    for (++i; i < sql.size(); ++i) {
        if (sql[i] != close) continue;
        if (i + 1 < sql.size() && sql[i + 1] == close && close != QLatin1Char(']')) {
            ++i;
            continue;
        }
        return i + 1;
    }
    return int(sql.size());
}

// For a closed text: 'it''s' from 0 to 7 loses its outer marks and gives it's. Brackets have no
// doubling to undo.
QString Unquoted(const QString& sql, int start, int end) {
    const QChar open = sql[start];
    QString inner = sql.mid(start + 1, end - start - 2);
    if (open == QLatin1Char('[')) return inner;
    const QString doubled = QString(open == QLatin1Char('\'') ? QLatin1Char('\'') : open).repeated(2);
    return inner.replace(doubled, QString(doubled[0]));
}

}  // namespace

// Blanks and comments give no token, so neighbours in the result may be far apart in the text.
// Operators come one character at a time: "<=" is two Symbol tokens.
std::vector<SqlToken> TokenizeSql(const QString& sql) {
    std::vector<SqlToken> tokens;
    int depth = 0;
    int i = 0;
    const int n = int(sql.size());
    while (i < n) {
        const QChar c = sql[i];
        const int start = i;
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            while (i < n && sql[i] != QLatin1Char('\n')) ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const int close = int(sql.indexOf(QLatin1String("*/"), i + 2));
            i = close < 0 ? n : close + 2;
        } else if (c == QLatin1Char('\'')) {
            i = SkipQuoted(sql, i, c);
            tokens.push_back({SqlToken::String, Unquoted(sql, start, i), start, i, depth});
        } else if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            i = SkipQuoted(sql, i, c == QLatin1Char('[') ? QLatin1Char(']') : c);
            tokens.push_back({SqlToken::QuotedName, Unquoted(sql, start, i), start, i, depth});
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && sql[i + 1].isDigit())) {
            // A sign belongs to the number only right after an "e": "1e-5" is one token, "1-5" is
            // three. The first character is a digit or a point, so sql[i - 1] is read only inside
            // the token.
            while (i < n && (sql[i].isLetterOrNumber() || sql[i] == QLatin1Char('.') ||
                             ((sql[i] == QLatin1Char('+') || sql[i] == QLatin1Char('-')) &&
                              (sql[i - 1] == QLatin1Char('e') || sql[i - 1] == QLatin1Char('E')))))
                ++i;
            tokens.push_back({SqlToken::Number, sql.mid(start, i - start), start, i, depth});
        } else if (c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('$')) {
            while (i < n && (sql[i].isLetterOrNumber() || sql[i] == QLatin1Char('_') || sql[i] == QLatin1Char('$')))
                ++i;
            tokens.push_back({SqlToken::Word, sql.mid(start, i - start), start, i, depth});
        } else {
            ++i;
            // Lowered before the token is stored and raised after "(" is, so both parentheses
            // carry the depth outside them. In "f(a)" only a has depth 1.
            if (c == QLatin1Char(')')) --depth;
            tokens.push_back({SqlToken::Symbol, QString(c), start, i, depth});
            if (c == QLatin1Char('(')) ++depth;
        }
    }
    return tokens;
}

SelectShape ShapeOfSelect(const QString& sql, const std::vector<SqlToken>& tokens) {
    SelectShape shape;
    shape.end = int(sql.size());
    while (shape.end > 0 && (sql[shape.end - 1].isSpace() || sql[shape.end - 1] == QLatin1Char(';'))) --shape.end;
    // For any other statement only end is filled in and select stays false; the other offsets
    // remain -1.
    if (tokens.empty() || !IsWord(tokens[0], "SELECT")) return shape;
    shape.select = true;
    std::size_t k = 1;
    if (k < tokens.size() && (IsWord(tokens[k], "DISTINCT") || IsWord(tokens[k], "ALL"))) {
        shape.distinct = IsWord(tokens[k], "DISTINCT");
        ++k;
    }
    shape.listStart = k < tokens.size() ? tokens[k].start : shape.end;
    // Aggregates count for the outer query anywhere in its select list, in a
    // function's arguments too, but not inside a subquery of their own.
    int subquery = std::numeric_limits<int>::max();
    for (; k < tokens.size(); ++k) {
        const SqlToken& t = tokens[k];
        if (t.depth < subquery) subquery = std::numeric_limits<int>::max();
        // Remembers the depth of the outermost subquery. In "SELECT (SELECT Max(a) FROM t),
        // Count(*)" the inner SELECT sets it to 1, which hides Max; the closing parenthesis at
        // depth 0 resets it above, and Count then marks the outer query as grouped.
        if (t.depth > 0 && IsWord(t, "SELECT") && subquery == std::numeric_limits<int>::max()) subquery = t.depth;
        // The "(" must follow, so that a column merely named Count or First does not make the
        // query grouped.
        const bool aggregate = shape.fromStart < 0 && t.depth < subquery && t.kind == SqlToken::Word &&
                               IsAggregate(t.text) && k + 1 < tokens.size() && tokens[k + 1].text == QLatin1String("(");
        if (aggregate) shape.grouped = true;
        // From here on only words outside all parentheses matter, as clauses of the outer query.
        if (t.depth != 0 || t.kind != SqlToken::Word) continue;
        if (IsWord(t, "FROM") && shape.fromStart < 0) {
            shape.fromStart = t.start;
        } else if (IsWord(t, "WHERE") && shape.whereStart < 0) {
            shape.whereStart = t.start;
        } else if (IsWord(t, "GROUP") || IsWord(t, "HAVING")) {
            shape.grouped = true;
            // The first clause after the conditions ends the FROM and WHERE part; later ones must
            // not move it.
            if (shape.whereEnd < 0) shape.whereEnd = t.start;
        } else if (IsWord(t, "ORDER") && shape.orderStart < 0) {
            shape.orderStart = t.start;
            if (shape.whereEnd < 0) shape.whereEnd = t.start;
        } else if (IsWord(t, "LIMIT")) {
            shape.limited = true;
            if (shape.whereEnd < 0) shape.whereEnd = t.start;
        } else if (IsWord(t, "UNION") || IsWord(t, "INTERSECT") || IsWord(t, "EXCEPT")) {
            shape.compound = true;
        }
    }
    // Missing clauses fall back to the end, so cutting the text at these offsets works without a
    // test. "SELECT a FROM t WHERE b ORDER BY c;" gives fromStart 9, whereStart 16, whereEnd and
    // orderStart 24, end 34.
    if (shape.whereEnd < 0) shape.whereEnd = shape.end;
    if (shape.orderStart < 0) shape.orderStart = shape.end;
    return shape;
}

QString QualifierOf(const QString& table, const SelectShape& shape, const std::vector<SqlToken>& tokens) {
    // Starts at 1 because each candidate is judged by the token before it.
    for (std::size_t k = 1; k < tokens.size(); ++k) {
        const SqlToken& t = tokens[k];
        if (t.start < shape.fromStart || t.start >= shape.whereEnd) continue;
        if (shape.whereStart >= 0 && t.start >= shape.whereStart) break;
        if (!IsName(t) || t.text.compare(table, Qt::CaseInsensitive) != 0) continue;
        const SqlToken& before = tokens[k - 1];
        // A table stands after FROM, JOIN, a comma or the "(" of a nested join. This passes over
        // the same name in "ON Orders.Id = ...", where it only qualifies a column.
        const bool inFrom = IsWord(before, "FROM") || IsWord(before, "JOIN") || before.text == QLatin1String(",") ||
                            before.text == QLatin1String("(");
        if (!inFrom) continue;
        std::size_t next = k + 1;
        if (next < tokens.size() && IsWord(tokens[next], "AS")) ++next;
        // "Orders AS o" and "Orders o" both give o; in "Orders WHERE" the next word is no name, so
        // the table's own name is returned. If the table occurs twice, the first place counts.
        if (next < tokens.size() && IsName(tokens[next]) && tokens[next].start < shape.whereEnd)
            return QuotedName(tokens[next].text);
        return QuotedName(t.text);
    }
    return QString();
}

}  // namespace dao
