#pragma once

// A second, independent reading of the SQLite text of a SELECT: its tokens are
// scanned for the clauses of the outer level, as the record set once did. It
// checks what the translator says of the SELECT it wrote (dao::SelectShape),
// in the tests and in the fuzzer's oracle.

#include "platform/dao/JetSql.h"

#include <QSet>
#include <QString>

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace jetfuzz {

// One lexical piece of SQLite SQL: names come unquoted in text.
struct SqlToken {
    enum Kind { Word, QuotedName, String, Number, Symbol } kind;
    QString text;
    int start;
    int end;
    int depth;  // parentheses around it
};

namespace scan {

inline bool IsWord(const SqlToken& t, const char* word) {
    return t.kind == SqlToken::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

inline bool IsName(const SqlToken& t) {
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

inline bool IsAggregate(const QString& word) {
    static const QSet<QString> names = {QStringLiteral("COUNT"), QStringLiteral("SUM"),   QStringLiteral("MIN"),
                                        QStringLiteral("MAX"),   QStringLiteral("AVG"),   QStringLiteral("TOTAL"),
                                        QStringLiteral("GROUP_CONCAT"), QStringLiteral("FIRST"), QStringLiteral("HYD_CURSUM"),
                                        QStringLiteral("LAST")};
    return names.contains(word.toUpper());
}

inline int SkipQuoted(const QString& sql, int i, QChar close) {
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

inline QString Unquoted(const QString& sql, int start, int end) {
    const QChar open = sql[start];
    QString inner = sql.mid(start + 1, end - start - 2);
    if (open == QLatin1Char('[')) return inner;
    const QString doubled = QString(open == QLatin1Char('\'') ? QLatin1Char('\'') : open).repeated(2);
    return inner.replace(doubled, QString(doubled[0]));
}

// A select-list item that is a whole call of the sum of money, with or without an alias.
inline bool IsMoneySum(const std::vector<SqlToken>& tokens, std::size_t first, std::size_t end) {
    if (end - first < 3 || tokens[first].kind != SqlToken::Word ||
        tokens[first].text.compare(QLatin1String("hyd_cursum"), Qt::CaseInsensitive) != 0 ||
        tokens[first + 1].text != QLatin1String("("))
        return false;
    std::size_t close = first + 2;
    while (close < end && !(tokens[close].depth == tokens[first].depth && tokens[close].text == QLatin1String(")")))
        ++close;
    const std::size_t rest = end - close - 1;
    if (close >= end || rest > 2) return false;
    return rest == 0 || (rest == 1 && tokens[close + 1].kind == SqlToken::QuotedName) ||
           (rest == 2 && tokens[close + 1].text.compare(QLatin1String("AS"), Qt::CaseInsensitive) == 0);
}

// Per item of the select list (split at the commas of the outer level): whether it is a money sum.
inline std::vector<bool> MoneySums(const std::vector<SqlToken>& tokens, const dao::SelectShape& shape) {
    const int listEnd = shape.fromStart >= 0 ? shape.fromStart : shape.end;
    std::vector<bool> sums;
    std::size_t first = 0;
    while (first < tokens.size() && tokens[first].start < shape.listStart) ++first;
    std::size_t k = first;
    for (; k < tokens.size() && tokens[k].start < listEnd; ++k) {
        if (tokens[k].depth == 0 && tokens[k].text == QLatin1String(",")) {
            sums.push_back(IsMoneySum(tokens, first, k));
            first = k + 1;
        }
    }
    sums.push_back(IsMoneySum(tokens, first, k));
    return sums;
}

}  // namespace scan

inline std::vector<SqlToken> TokenizeSql(const QString& sql) {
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
            i = scan::SkipQuoted(sql, i, c);
            tokens.push_back({SqlToken::String, scan::Unquoted(sql, start, i), start, i, depth});
        } else if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            i = scan::SkipQuoted(sql, i, c == QLatin1Char('[') ? QLatin1Char(']') : c);
            tokens.push_back({SqlToken::QuotedName, scan::Unquoted(sql, start, i), start, i, depth});
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && sql[i + 1].isDigit())) {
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
            if (c == QLatin1Char(')')) --depth;
            tokens.push_back({SqlToken::Symbol, QString(c), start, i, depth});
            if (c == QLatin1Char('(')) ++depth;
        }
    }
    return tokens;
}

// Where the clauses of the outer SELECT begin, with its money sums; nothing
// when the text is no SELECT. Its tables are asked of QualifierOf.
inline std::optional<dao::SelectShape> ScanSelect(const QString& sql, const std::vector<SqlToken>& tokens) {
    using scan::IsWord;
    dao::SelectShape shape;
    shape.end = int(sql.size());
    while (shape.end > 0 && (sql[shape.end - 1].isSpace() || sql[shape.end - 1] == QLatin1Char(';'))) --shape.end;
    if (tokens.empty() || !IsWord(tokens[0], "SELECT")) return std::nullopt;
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
        if (t.depth > 0 && IsWord(t, "SELECT") && subquery == std::numeric_limits<int>::max()) subquery = t.depth;
        const bool aggregate = shape.fromStart < 0 && t.depth < subquery && t.kind == SqlToken::Word &&
                               scan::IsAggregate(t.text) && k + 1 < tokens.size() && tokens[k + 1].text == QLatin1String("(");
        if (aggregate) shape.grouped = true;
        if (t.depth != 0 || t.kind != SqlToken::Word) continue;
        if (IsWord(t, "FROM") && shape.fromStart < 0) {
            shape.fromStart = t.start;
        } else if (IsWord(t, "WHERE") && shape.whereStart < 0) {
            shape.whereStart = t.start;
        } else if (IsWord(t, "GROUP") || IsWord(t, "HAVING")) {
            shape.grouped = true;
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
    if (shape.whereEnd < 0) shape.whereEnd = shape.end;
    if (shape.orderStart < 0) shape.orderStart = shape.end;
    shape.moneySums = scan::MoneySums(tokens, shape);
    return shape;
}

// The name by which table is reached in the FROM clause (its alias, or the
// table itself), quoted for SQLite; empty when the table is not there.
inline QString QualifierOf(const QString& table, const dao::SelectShape& shape, const std::vector<SqlToken>& tokens) {
    using scan::IsName;
    using scan::IsWord;
    for (std::size_t k = 1; k < tokens.size(); ++k) {
        const SqlToken& t = tokens[k];
        if (t.start < shape.fromStart || t.start >= shape.whereEnd) continue;
        if (shape.whereStart >= 0 && t.start >= shape.whereStart) break;
        if (!IsName(t) || t.text.compare(table, Qt::CaseInsensitive) != 0) continue;
        const SqlToken& before = tokens[k - 1];
        const bool inFrom = IsWord(before, "FROM") || IsWord(before, "JOIN") || before.text == QLatin1String(",") ||
                            before.text == QLatin1String("(");
        if (!inFrom) continue;
        std::size_t next = k + 1;
        if (next < tokens.size() && IsWord(tokens[next], "AS")) ++next;
        if (next < tokens.size() && IsName(tokens[next]) && tokens[next].start < shape.whereEnd)
            return dao::QuotedName(tokens[next].text);
        return dao::QuotedName(t.text);
    }
    return QString();
}

// Whether the FROM clause holds a SELECT of its own (a subquery as a table or
// in a join's condition): the scan above looks into it too, and may find a
// table's name there that does not reach the outer table.
inline bool FromHoldsSelect(const dao::SelectShape& shape, const std::vector<SqlToken>& tokens) {
    const int fromEnd = shape.whereStart >= 0 ? shape.whereStart : shape.whereEnd;
    for (const SqlToken& t : tokens)
        if (t.start > shape.fromStart && t.start < fromEnd && scan::IsWord(t, "SELECT")) return true;
    return false;
}

// What the translator says of the SELECT it wrote against what the scan finds
// in the same text; empty when they agree on all that the record set uses. Of
// a UNION only its end and money sums count; without a FROM clause the
// grouping is of no use.
inline std::string ShapeFault(const QString& sql, const dao::SelectShape* shape) {
    const std::vector<SqlToken> tokens = TokenizeSql(sql);
    const std::optional<dao::SelectShape> scanned = ScanSelect(sql, tokens);
    const auto fault = [&](const char* what) {
        return std::string("the translator places the ") + what + " elsewhere than its text: " + sql.toStdString();
    };
    if (!scanned || !shape) return scanned.has_value() == (shape != nullptr) ? std::string() : fault("SELECT");
    if (shape->end != scanned->end || shape->compound != scanned->compound) return fault("end or UNION");
    const bool from = shape->fromStart >= 0 && shape->fromStart == scanned->fromStart;
    if (from && shape->moneySums != scanned->moneySums) return fault("money sums");
    if (shape->compound) return {};
    if (shape->distinct != scanned->distinct || shape->limited != scanned->limited) return fault("DISTINCT or LIMIT");
    if (shape->listStart != scanned->listStart || shape->fromStart != scanned->fromStart ||
        shape->whereStart != scanned->whereStart || shape->whereEnd != scanned->whereEnd ||
        shape->orderStart != scanned->orderStart)
        return fault("clauses");
    if (!from) return {};
    if (shape->grouped != scanned->grouped) return fault("grouping");
    if (FromHoldsSelect(*scanned, tokens)) return {};
    for (const dao::SelectShape::Table& table : shape->tables)
        if (!table.name.isEmpty() && shape->QualifierOf(table.name) != QualifierOf(table.name, *scanned, tokens))
            return fault("names of its tables");
    return {};
}

}  // namespace jetfuzz
