#include "platform/dao/SqlShape.h"

#include <QSet>

#include <algorithm>
#include <limits>

namespace dao {
namespace {

bool IsWord(const SqlToken& t, const char* word) {
    return t.kind == SqlToken::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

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

QString Unquoted(const QString& sql, int start, int end) {
    const QChar open = sql[start];
    QString inner = sql.mid(start + 1, end - start - 2);
    if (open == QLatin1Char('[')) return inner;
    const QString doubled = QString(open == QLatin1Char('\'') ? QLatin1Char('\'') : open).repeated(2);
    return inner.replace(doubled, QString(doubled[0]));
}

}  // namespace

QString QuotedName(const QString& name) {
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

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

SelectShape ShapeOfSelect(const QString& sql, const std::vector<SqlToken>& tokens) {
    SelectShape shape;
    shape.end = int(sql.size());
    while (shape.end > 0 && (sql[shape.end - 1].isSpace() || sql[shape.end - 1] == QLatin1Char(';'))) --shape.end;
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
        if (t.depth > 0 && IsWord(t, "SELECT") && subquery == std::numeric_limits<int>::max()) subquery = t.depth;
        const bool aggregate = shape.fromStart < 0 && t.depth < subquery && t.kind == SqlToken::Word &&
                               IsAggregate(t.text) && k + 1 < tokens.size() && tokens[k + 1].text == QLatin1String("(");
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
    return shape;
}

QString QualifierOf(const QString& table, const SelectShape& shape, const std::vector<SqlToken>& tokens) {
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
            return QuotedName(tokens[next].text);
        return QuotedName(t.text);
    }
    return QString();
}

QString NumberParameters(const QString& sql) {
    QString out;
    int copied = 0;
    int next = 1;
    const auto tokens = TokenizeSql(sql);
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        const SqlToken& t = tokens[k];
        if (t.kind != SqlToken::Symbol || t.text != QLatin1String("?")) continue;
        if (k + 1 < tokens.size() && tokens[k + 1].kind == SqlToken::Number && tokens[k + 1].start == t.end) {
            next = std::max(next, tokens[k + 1].text.toInt() + 1);
            continue;
        }
        out += sql.mid(copied, t.end - copied) + QString::number(next++);
        copied = t.end;
    }
    return out + sql.mid(copied);
}

namespace {

// The value a literal token stands for; Empty when it is not one.
Variant LiteralValue(const SqlToken& t) {
    if (t.kind == SqlToken::String) return Variant(t.text);
    if (t.kind != SqlToken::Number) return Variant();
    bool whole = false;
    const qlonglong integer = t.text.toLongLong(&whole);
    if (whole) return Variant(integer);
    bool real = false;
    const double number = t.text.toDouble(&real);
    return real ? Variant(number) : Variant();
}

bool IsParameterNumber(const std::vector<SqlToken>& tokens, std::size_t k) {
    return k > 0 && tokens[k].kind == SqlToken::Number && tokens[k - 1].kind == SqlToken::Symbol &&
           tokens[k - 1].text == QLatin1String("?") && tokens[k - 1].end == tokens[k].start;
}

// Follows, level by level, whether the tokens stand in an ORDER BY or GROUP BY
// list, where a number is a position rather than a value.
class PositionLists {
public:
    bool isPosition(const std::vector<SqlToken>& tokens, std::size_t k) {
        const SqlToken& t = tokens[k];
        inList_.resize(std::size_t(t.depth) + 2, false);
        inList_[std::size_t(t.depth) + 1] = false;
        if (t.kind == SqlToken::Word) {
            if (IsWord(t, "BY") && k > 0 && (IsWord(tokens[k - 1], "ORDER") || IsWord(tokens[k - 1], "GROUP")))
                inList_[std::size_t(t.depth)] = true;
            else if (IsClause(t))
                inList_[std::size_t(t.depth)] = false;
            return false;
        }
        if (t.kind != SqlToken::Number || !inList_[std::size_t(t.depth)] || k == 0) return false;
        const SqlToken& before = tokens[k - 1];
        return IsWord(before, "BY") || before.text == QLatin1String(",");
    }

private:
    static bool IsClause(const SqlToken& t) {
        for (const char* word : {"SELECT", "FROM", "WHERE", "HAVING", "LIMIT", "OFFSET", "UNION", "INTERSECT", "EXCEPT", "WINDOW"})
            if (IsWord(t, word)) return true;
        return false;
    }

    std::vector<bool> inList_;
};

}  // namespace

Lifted LiftLiterals(const QString& sql, const std::vector<SqlToken>& tokens, int from, int to) {
    Lifted out;
    for (std::size_t k = 0; k < tokens.size(); ++k)
        if (IsParameterNumber(tokens, k)) out.firstIndex = std::max(out.firstIndex, tokens[k].text.toInt() + 1);
    PositionLists positions;
    int copied = 0;
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        const SqlToken& t = tokens[k];
        if (positions.isPosition(tokens, k) || t.start < from || t.end > to || IsParameterNumber(tokens, k)) continue;
        if (k > 0 && tokens[k - 1].end == t.start && tokens[k - 1].kind == SqlToken::Word) continue;
        const Variant value = LiteralValue(t);
        if (value.type() == VarType::Empty) continue;
        out.sql += QStringView(sql).mid(copied, t.start - copied);
        out.sql += QLatin1Char('?') + QString::number(out.firstIndex + int(out.values.size()));
        out.values.push_back(value);
        copied = t.end;
    }
    if (out.values.empty()) return out;
    out.sql += QStringView(sql).mid(copied);
    return out;
}

Parameterized ParameterizeLiterals(const QString& expression, int firstIndex) {
    Parameterized out;
    int copied = 0;
    for (const SqlToken& t : TokenizeSql(expression)) {
        if (t.kind != SqlToken::String && t.kind != SqlToken::Number) continue;
        Variant value;
        if (t.kind == SqlToken::String) {
            value = Variant(t.text);
        } else {
            bool whole = false;
            const qlonglong integer = t.text.toLongLong(&whole);
            bool real = false;
            const double number = t.text.toDouble(&real);
            if (whole) value = Variant(integer);
            else if (real) value = Variant(number);
            else continue;
        }
        out.sql += expression.mid(copied, t.start - copied);
        out.sql += QStringLiteral("?%1").arg(firstIndex + int(out.values.size()));
        out.values.push_back(value);
        copied = t.end;
    }
    out.sql += expression.mid(copied);
    return out;
}

}  // namespace dao
