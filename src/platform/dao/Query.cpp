#include "platform/dao/Query.h"

#include "platform/dao/Connection.h"
#include "platform/dao/Constants.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/SqlShape.h"
#include "platform/dao/Statement.h"

#include <QSet>

#include <cstring>
#include <type_traits>

#include <sqlite3.h>

namespace dao {
namespace {

QString Utf8(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

// A select-list item that is a whole call of the translator's sum of money,
// with or without an alias, is money: it reads back as an exact Currency.
bool IsMoneySum(const std::vector<SqlToken>& tokens, std::size_t first, std::size_t end) {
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

void MarkMoneySums(const QString& sql, std::vector<Column>& columns) {
    const auto tokens = TokenizeSql(sql);
    const SelectShape shape = ShapeOfSelect(sql, tokens);
    if (!shape.select) return;
    const int listEnd = shape.fromStart >= 0 ? shape.fromStart : shape.end;
    std::vector<std::pair<std::size_t, std::size_t>> items;
    std::size_t first = 0;
    while (first < tokens.size() && tokens[first].start < shape.listStart) ++first;
    std::size_t k = first;
    for (; k < tokens.size() && tokens[k].start < listEnd; ++k) {
        if (tokens[k].depth == 0 && tokens[k].text == QLatin1String(",")) {
            items.emplace_back(first, k);
            first = k + 1;
        }
    }
    items.emplace_back(first, k);
    // A "*" stands for several columns: the items no longer line up with them.
    if (items.size() != columns.size()) return;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (columns[i].info.type == 0 && IsMoneySum(tokens, items[i].first, items[i].second))
            DescribeDeclaredType(QStringLiteral("CURRENCY"), false, columns[i].info);
}

bool IsAutoIncrement(sqlite3* db, const QString& table, const QString& column) {
    int autoIncrement = 0;
    sqlite3_table_column_metadata(db, "main", table.toUtf8().constData(), column.toUtf8().constData(), nullptr,
                                  nullptr, nullptr, nullptr, &autoIncrement);
    return autoIncrement != 0;
}

}  // namespace

void BindAll(Statement& statement, const std::vector<Variant>& values, int firstIndex) {
    BindAll(statement, values.data(), values.size(), firstIndex);
}

void BindAll(Statement& statement, const Variant* values, std::size_t count, int firstIndex) {
    for (std::size_t k = 0; k < count; ++k) BindStored(statement, firstIndex + int(k), values[k]);
}

Query::Query(std::shared_ptr<Connection> connection, const QString& sql, const QString& updateTable,
             std::vector<Variant> parameters)
    : connection_(std::move(connection)), sql_(sql), updateTable_(updateTable), parameters_(std::move(parameters)) {
    const auto tokens = TokenizeSql(sql);
    const SelectShape shape = ShapeOfSelect(sql, tokens);
    if (!shape.select) Raise(err::InvalidOperation, QStringLiteral("DAO.Database"));
    listSql_ = sql.left(shape.end);
    describeColumns(listSql_);

    QSet<QString> tables;
    for (const Column& c : columns_)
        if (!c.table.isEmpty()) tables.insert(c.table.toLower());
    QString base = updateTable;
    if (base.isEmpty() && tables.size() == 1) {
        for (const Column& c : columns_)
            if (!c.table.isEmpty()) base = c.table;
    }
    const bool plain = !shape.grouped && !shape.compound && !shape.distinct && !shape.limited && shape.fromStart > 0;
    const QString qualifier = plain && !base.isEmpty() ? QualifierOf(base, shape, tokens) : QString();
    if (qualifier.isEmpty()) return;

    head_ = sql.left(shape.listStart);
    list_ = sql.mid(shape.listStart, shape.fromStart - shape.listStart);
    const int fromEnd = shape.whereStart >= 0 ? shape.whereStart : shape.whereEnd;
    from_ = sql.mid(shape.fromStart, fromEnd - shape.fromStart);
    if (shape.whereStart >= 0) where_ = sql.mid(shape.whereStart + 5, shape.whereEnd - shape.whereStart - 5).trimmed();
    order_ = sql.mid(shape.orderStart, shape.end - shape.orderStart);
    const QString key = qualifier + QStringLiteral(".rowid");
    const QString list = head_ + key + QStringLiteral(" AS \"__dao_key\", ") + list_ + QLatin1Char(' ') + from_;
    const QString where = where_.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where_ + QLatin1Char(' ');
    try {
        // Views and tables without rowid have no key: such a record set stays read-only.
        Statement probe(*connection_, list + where + order_);
    } catch (const DaoError&) {
        return;
    }
    keyExpression_ = key;
    baseTable_ = base;
    listSql_ = list + where + order_;
    rowSql_ = list + QStringLiteral(" WHERE ") + (where_.isEmpty() ? QString() : QLatin1Char('(') + where_ + QStringLiteral(") AND ")) +
              key + QStringLiteral(" = ?%1").arg(nextParameter());
    describeBaseTable();
    for (Column& c : columns_) {
        c.writable = c.table.compare(baseTable_, Qt::CaseInsensitive) == 0 && !c.origin.isEmpty() &&
                     !(c.info.attributes & dbAutoIncrField);
        if (c.table.compare(baseTable_, Qt::CaseInsensitive) == 0) c.info.attributes |= dbUpdatableField;
    }
}

void Query::describeColumns(const QString& sql) {
    Statement statement(*connection_, sql);
    sqlite3_stmt* stmt = statement.get();
    sqlite3* db = connection_->handle();
    const int count = sqlite3_column_count(stmt);
    QHash<QString, int> seen;
    for (int i = 0; i < count; ++i) {
        Column c;
        c.info.name = Utf8(sqlite3_column_name(stmt, i));
        c.table = Utf8(sqlite3_column_table_name(stmt, i));
        c.origin = Utf8(sqlite3_column_origin_name(stmt, i));
        const bool autoIncrement = !c.table.isEmpty() && IsAutoIncrement(db, c.table, c.origin);
        DescribeDeclaredType(Utf8(sqlite3_column_decltype(stmt, i)), autoIncrement, c.info);
        seen[c.info.name.toLower()] += 1;
        columns_.push_back(c);
    }
    MarkMoneySums(sql, columns_);
    // Two fields of the same name (a "*" over a join) are told apart by their table.
    for (Column& c : columns_)
        if (seen.value(c.info.name.toLower()) > 1 && !c.table.isEmpty()) c.info.name = c.table + QLatin1Char('.') + c.info.name;
    for (Column& c : columns_) c.utf8Name = c.info.name.toUtf8();
}

namespace {

// The schema's default of a column, when it is a plain literal.
Variant DefaultOf(const QString& literal, const FieldInfo& info) {
    QString text = literal.trimmed();
    if (text.isEmpty() || text.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) return Variant::Null();
    Variant value;
    if (text.size() >= 2 && text.startsWith(QLatin1Char('\'')) && text.endsWith(QLatin1Char('\''))) {
        value = Variant(text.mid(1, text.size() - 2).replace(QLatin1String("''"), QLatin1String("'")));
    } else {
        bool ok = false;
        const double number = text.toDouble(&ok);
        if (!ok) return Variant::Null();
        value = Variant(number);
    }
    try {
        return CoerceForField(value, info);
    } catch (const DaoError&) {
        return Variant::Null();
    }
}

}  // namespace

void Query::describeBaseTable() {
    Statement canonical(*connection_, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                     "AND name = ?1 COLLATE NOCASE"));
    canonical.bindText(1, baseTable_);
    if (canonical.step()) baseTable_ = canonical.text(0);
    Statement info(*connection_, QStringLiteral("SELECT name, dflt_value, pk FROM pragma_table_info(?1)"));
    info.bindText(1, baseTable_);
    QHash<QString, QString> defaults;
    while (info.step()) {
        const QString name = info.text(0);
        if (!info.isNull(1)) defaults.insert(name.toLower(), info.text(1));
        if (info.int64(2) > 0 && IsAutoIncrement(connection_->handle(), baseTable_, name)) counterName_ = name;
    }
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        Column& c = columns_[i];
        if (c.table.compare(baseTable_, Qt::CaseInsensitive) != 0) continue;
        if (defaults.contains(c.origin.toLower())) c.defaultValue = DefaultOf(defaults.value(c.origin.toLower()), c.info);
        if (counterColumn_ < 0 && !counterName_.isEmpty() && c.origin.compare(counterName_, Qt::CaseInsensitive) == 0)
            counterColumn_ = int(i);
    }
}

namespace {

template <typename View>
bool SpelledAs(const Column& column, View view) {
    if constexpr (std::is_same_v<View, QStringView>) {
        return view == column.info.name;
    } else {
        const auto size = std::size_t(view.size());
        return size == std::size_t(column.utf8Name.size()) && std::memcmp(view.data(), column.utf8Name.constData(), size) == 0;
    }
}

}  // namespace

template <typename View>
int Query::exactIndex(View view) const {
    // Loops over many records ask for the same few names with the same
    // strings: a recent answer is reused when the name is spelled exactly so.
    constexpr int encoding = std::is_same_v<View, QStringView> ? 2 : std::is_same_v<View, QLatin1StringView> ? 1 : 0;
    const auto hash = (std::uint64_t(quintptr(view.data())) ^ std::uint64_t(view.size())) * 0x9E3779B97F4A7C15ull;
    Lookup& recent = lookups_[(hash >> 32) % lookups_.size()];
    if (recent.data == view.data() && recent.size == view.size() && recent.encoding == encoding &&
        SpelledAs(columns_[std::size_t(recent.index)], view))
        return recent.index;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (!SpelledAs(columns_[i], view)) continue;
        recent = Lookup{view.data(), view.size(), encoding, int(i)};
        return int(i);
    }
    return -1;
}

int Query::columnIndex(QAnyStringView name) const {
    // Callers nearly always spell the name as declared: an exact match first.
    const int exact = name.visit([this](auto view) { return exactIndex(view); });
    if (exact >= 0) return exact;
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (QAnyStringView::compare(columns_[i].info.name, name, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

QString Query::keysWhereSql(const QString& condition) const {
    // The select list stays so that the condition may name the query's own aliases.
    return head_ + keyExpression_ + QStringLiteral(", ") + list_ + QLatin1Char(' ') + from_ + QStringLiteral(" WHERE ") +
           (where_.isEmpty() ? QString() : QLatin1Char('(') + where_ + QStringLiteral(") AND ")) + QLatin1Char('(') +
           condition + QLatin1Char(')');
}

const QString& Query::insertSql(const std::vector<int>& columns) const {
    // A record set adding many records writes the same fields each time.
    if (columns == lastInsertColumns_) return *lastInsertSql_;
    QByteArray mask;
    for (int c : columns) mask += QByteArray::number(c) + ',';
    lastInsertColumns_ = columns;
    auto it = insertSql_.find(mask);
    if (it != insertSql_.end()) return *(lastInsertSql_ = &*it);
    QStringList names;
    QStringList marks;
    for (int c : columns) {
        names << QuotedName(c < 0 ? counterName_ : columns_[std::size_t(c)].origin);
        marks << QStringLiteral("?%1").arg(marks.size() + 1);
    }
    const QString table = QuotedName(baseTable_);
    return *(lastInsertSql_ = &*insertSql_.insert(mask, names.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                                                    : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                          .arg(table, names.join(QStringLiteral(", ")),
                                                               marks.join(QStringLiteral(", ")))));
}

std::shared_ptr<Query> Query::restricted(const QString& condition, const std::vector<Variant>& values) const {
    const QString sql = head_ + list_ + QLatin1Char(' ') + from_ + QStringLiteral(" WHERE ") +
                        (where_.isEmpty() ? QString() : QLatin1Char('(') + where_ + QStringLiteral(") AND ")) +
                        QLatin1Char('(') + condition + QStringLiteral(") ") + order_;
    std::vector<Variant> all = parameters_;
    all.insert(all.end(), values.begin(), values.end());
    return std::make_shared<Query>(connection_, sql, baseTable_, std::move(all));
}

}  // namespace dao
