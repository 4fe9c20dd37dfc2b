/*
 * Turns the text of a SELECT into a plan, kept in the connection's plan cache, and writes from it
 * the SQL that reads rows by key, tests conditions, inserts records and opens narrower queries.
 * PlanOf first describes the columns, then probes whether the base table's rowid can stand in
 * front of the select list; when it can't, the plan has columns but none of the texts that need a
 * key. Queries of the same text share one plan, and the condition, find and insert texts worked
 * out later are stored in it for the next one. What a single query learns of its column types
 * stays in that query. Parameters keep one order throughout: the query's own first, then whatever
 * is added to it.
 */
#include "platform/dao/Query.h"

#include "platform/dao/Connection.h"
#include "platform/dao/Constants.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/JetSql.h"
#include "platform/dao/PlanCache.h"
#include "platform/dao/Statement.h"

#include <QSet>

#include <algorithm>
#include <cstring>

#include <sqlite3.h>

namespace dao {
namespace {

// SQLite gives a null table, origin or declared type for an expression; it becomes an empty
// string, which the code below tests with isEmpty().
QString Utf8(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

// A select-list item that is a whole sum of money reads back as an exact Currency.
void MarkMoneySums(const std::vector<bool>& moneySums, std::vector<Column>& columns) {
    // A "*" stands for several columns: the items no longer line up with them.
    if (moneySums.size() != columns.size()) return;
    // Only items still without a type (0) are marked, so a type found from the declaration is
    // kept.
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].info.type == 0 && moneySums[i]) DescribeDeclaredType(QStringLiteral("CURRENCY"), false, columns[i].info);
}

// Looks in the main database only. The result code is not read: when the lookup fails the flag
// ends as 0 and the column counts as no counter.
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

// SQLite numbers parameters from 1. Two values with firstIndex 3 fill ?3 and ?4.
void BindAll(Statement& statement, const Variant* values, std::size_t count, int firstIndex) {
    for (std::size_t k = 0; k < count; ++k) BindStored(statement, firstIndex + int(k), values[k]);
}

namespace {

// The schema's default of a column, when it is a plain literal.
Variant DefaultOf(const QString& literal, const FieldInfo& info) {
    // The text is SQL as the schema holds it: 'it''s' becomes it's, and 2.5 becomes a number. An
    // expression such as CURRENT_TIMESTAMP is neither quoted nor a number, so it gives Null.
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
    // A default that doesn't convert to the field's type counts as none, so that it can't keep the
    // query from opening.
    try {
        return CoerceForField(value, info);
    } catch (const DaoError&) {
        return Variant::Null();
    }
}

}  // namespace

namespace {

void DescribeColumns(Connection& connection, const QString& sql, const SelectShape& shape, std::vector<Column>& columns) {
    // Prepared but never stepped: names, origins and declared types are known once SQLite has
    // compiled the text, so no row is read and no parameter needs a value.
    Statement statement(connection, sql);
    sqlite3_stmt* stmt = statement.get();
    sqlite3* db = connection.handle();
    const int count = sqlite3_column_count(stmt);
    QHash<QString, int> seen;
    for (int i = 0; i < count; ++i) {
        Column c;
        c.info.name = Utf8(sqlite3_column_name(stmt, i));
        c.table = Utf8(sqlite3_column_table_name(stmt, i));
        c.origin = Utf8(sqlite3_column_origin_name(stmt, i));
        const bool autoIncrement = !c.table.isEmpty() && IsAutoIncrement(db, c.table, c.origin);
        DescribeDeclaredType(Utf8(sqlite3_column_decltype(stmt, i)), autoIncrement, c.info);
        // Counted in lower case, since names are looked up without regard to case. The renaming
        // below needs the full counts, hence a second pass.
        seen[c.info.name.toLower()] += 1;
        columns.push_back(c);
    }
    MarkMoneySums(shape.moneySums, columns);
    // Two fields of the same name (a "*" over a join) are told apart by their table.
    for (Column& c : columns)
        if (seen.value(c.info.name.toLower()) > 1 && !c.table.isEmpty()) c.info.name = c.table + QLatin1Char('.') + c.info.name;
    // Written last, because the names may just have changed and lookUp compares callers' bytes
    // with this copy.
    for (Column& c : columns) c.utf8Name = c.info.name.toUtf8();
}

// A primary key kept in an index of its own: the key is then not the rowid
// (a table without rowid, or a key declared in descending order).
bool HasKeyIndex(Connection& connection, const QString& table) {
    Statement index(connection, QStringLiteral("SELECT 1 FROM pragma_index_list(?1) WHERE origin = 'pk'"));
    index.bindText(1, table);
    return index.step();
}

std::shared_ptr<const BaseTable> ReadBaseTable(Connection& connection, const QString& name) {
    auto table = std::make_shared<BaseTable>();
    table->name = name;
    // Finds the table's name as the schema spells it. When no table matches, the given name stays.
    Statement canonical(connection, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                   "AND name = ?1 COLLATE NOCASE"));
    canonical.bindText(1, name);
    if (canonical.step()) table->name = canonical.text(0);
    Statement info(connection, QStringLiteral("SELECT name, dflt_value, pk, type FROM pragma_table_info(?1)"));
    info.bindText(1, table->name);
    QStringList keys;
    QString keyType;
    while (info.step()) {
        const QString column = info.text(0);
        if (!info.isNull(1)) table->defaults.insert(column.toLower(), info.text(1));
        // pk is 0 for a column outside the primary key, otherwise its place in it. keyType ends as
        // the type of the last key column, which matters only when there is just one.
        if (info.int64(2) == 0) continue;
        keys << column;
        keyType = info.text(3);
        if (IsAutoIncrement(connection.handle(), table->name, column)) table->counterName = column;
    }
    // SQLite makes a key another name of the rowid only when it is one column declared exactly
    // INTEGER; with INT PRIMARY KEY the two are separate values. In the other cases rowidName
    // stays empty.
    if (keys.size() == 1 && keyType.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0 &&
        !HasKeyIndex(connection, table->name))
        table->rowidName = keys.front();
    return table;
}

std::shared_ptr<const BaseTable> DescribeBaseTable(Connection& connection, QueryPlan& plan) {
    // Many statements write the same few tables.
    PlanCache& cache = connection.plans();
    // Looked up and kept under the name as the plan came with it. The schema's spelling replaces
    // it only afterwards, so the next query that uses the same spelling finds the entry.
    std::shared_ptr<const BaseTable> table = cache.baseTable(plan.baseTable);
    if (!table) {
        table = ReadBaseTable(connection, plan.baseTable);
        cache.keepBaseTable(plan.baseTable, table);
    }
    plan.baseTable = table->name;
    plan.counterName = table->counterName;
    for (std::size_t i = 0; i < plan.columns.size(); ++i) {
        Column& c = plan.columns[i];
        // A join also brings columns of other tables; defaults and the counter concern only those
        // of the base table. If the counter is shown twice, the first one is taken.
        if (c.table.compare(plan.baseTable, Qt::CaseInsensitive) != 0) continue;
        const auto literal = table->defaults.constFind(c.origin.toLower());
        if (literal != table->defaults.cend()) c.defaultValue = DefaultOf(*literal, c.info);
        if (plan.counterColumn < 0 && !plan.counterName.isEmpty() && c.origin.compare(plan.counterName, Qt::CaseInsensitive) == 0)
            plan.counterColumn = int(i);
    }
    return table;
}

// A query that shows every column of one table shows its rowid under the name
// the schema gives it: its rows need no key column of their own.
void UseOwnKeyColumn(QueryPlan& plan, const BaseTable& table) {
    const SelectShape& shape = *plan.shape;
    // One table and a bare "*" are both required: any other list might leave the key out or show
    // it under another name.
    if (table.rowidName.isEmpty() || shape.tables.size() != 1 || plan.list.trimmed() != QLatin1String("*")) return;
    for (std::size_t i = 0; i < plan.columns.size(); ++i) {
        if (plan.columns[i].origin.compare(table.rowidName, Qt::CaseInsensitive) != 0) continue;
        // The list then needs no extra column: the key is read from position i and the values
        // start at 0 again. rowSql and rowsHead are left alone and still put the key in front.
        plan.keyColumn = int(i);
        plan.valueOffset = 0;
        plan.listSql = plan.plainSql;
        return;
    }
}

std::shared_ptr<const QueryPlan> PlanOf(Connection& connection, const QString& sql,
                                        std::shared_ptr<const SelectShape> selectShape, const QString& updateTable) {
    // Without a shape the text can't be taken apart, so it is refused before anything is prepared.
    if (!selectShape) Raise(err::InvalidOperation, QStringLiteral("DAO.Database"));
    auto plan = std::make_shared<QueryPlan>();
    QueryPlan& p = *plan;
    p.shape = std::move(selectShape);
    const SelectShape& shape = *p.shape;
    p.plainSql = p.listSql = sql.left(shape.end);
    DescribeColumns(connection, p.listSql, shape, p.columns);

    QSet<QString> tables;
    for (const Column& c : p.columns)
        if (!c.table.isEmpty()) tables.insert(c.table.toLower());
    // A table named by the caller wins. Otherwise the base is the one table that all columns with
    // an origin come from; with two or more it stays empty and the plan gets no key.
    QString base = updateTable;
    if (base.isEmpty() && tables.size() == 1) {
        for (const Column& c : p.columns)
            if (!c.table.isEmpty()) base = c.table;
    }
    // A grouped or distinct row need not stand for one table row, and a rowid in a distinct list
    // would change which rows come back. With a limit, an added condition would be applied before
    // the cut and let in other rows.
    const bool plain = !shape.grouped && !shape.compound && !shape.distinct && !shape.limited && shape.fromStart > 0;
    const QString qualifier = plain && !base.isEmpty() ? shape.QualifierOf(base) : QString();
    if (qualifier.isEmpty()) return plan;

    const QString head = sql.left(shape.listStart);
    const QString items = sql.mid(shape.listStart, shape.fromStart - shape.listStart);
    // Without a WHERE clause the FROM part runs up to whereEnd.
    const int fromEnd = shape.whereStart >= 0 ? shape.whereStart : shape.whereEnd;
    const QString from = sql.mid(shape.fromStart, fromEnd - shape.fromStart);
    // The 5 skips the word WHERE. In "SELECT a FROM t WHERE b = 1 ORDER BY a", with whereStart 16
    // and whereEnd 28, the 7 characters from 21 on are taken and trimmed to "b = 1".
    const QString condition =
        shape.whereStart >= 0 ? sql.mid(shape.whereStart + 5, shape.whereEnd - shape.whereStart - 5).trimmed() : QString();
    const QString order = sql.mid(shape.orderStart, shape.end - shape.orderStart);
    const QString key = qualifier + QStringLiteral(".rowid");
    const QString where = condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition + QLatin1Char(' ');
    // Preparing the whole text is the test: SQLite refuses a rowid that a source doesn't have. The
    // probe is never stepped, so it costs no reading of rows.
    const auto reads = [&](const QString& keys) {
        try {
            Statement probe(connection, head + keys + QStringLiteral(", ") + items + QLatin1Char(' ') + from + where + order);
            return true;
        } catch (const DaoError&) {
            return false;
        }
    };
    // Views and tables without rowid have no key: such a record set stays read-only.
    QString keys = key + QStringLiteral(" AS \"__dao_key\"");
    // The parts of the text are stored in the plan only further down, so a plan that leaves here
    // has its columns and plain text alone.
    if (!reads(keys)) return plan;
    // Over a join the key may repeat: the rowids of the other tables tell its
    // rows apart. A subquery has none, nor has a view (its probe fails).
    for (const SelectShape::Table& table : shape.tables) {
        // Passes over subqueries, which have no name, and the base table, whose rowid is already
        // the first key.
        if (table.name.isEmpty() || QuotedName(table.qualifier) == qualifier) continue;
        const QString item = QuotedName(table.qualifier) + QStringLiteral(".rowid AS \"__dao_key%1\"").arg(p.joinedKeys + 1);
        // The count rises only when the probe succeeds, so the keys are numbered without gaps: if
        // the first of two joined tables fails, the second becomes __dao_key1.
        if (!reads(keys + QStringLiteral(", ") + item)) continue;
        keys += QStringLiteral(", ") + item;
        ++p.joinedKeys;
    }
    // The order of the columns is fixed here: the base key, the joined keys, then the query's own
    // items. With two joined keys the values therefore start at 3, which valueOffset records.
    const QString list = head + keys + QStringLiteral(", ") + items + QLatin1Char(' ') + from;
    p.head = head;
    p.list = items;
    p.from = from;
    p.where = condition;
    p.order = order;
    p.keyExpression = key;
    p.keys = keys;
    p.baseTable = base;
    p.listSql = list + where + order;
    p.keyColumn = 0;
    p.valueOffset = 1 + p.joinedKeys;
    // The query's own condition is only checked on the rows the keys give:
    // its "+" keeps SQLite from reading them through an index on the
    // condition (every row of a condominium, say) instead of by their keys.
    p.rowsHead = list + QStringLiteral(" WHERE ") +
                 (condition.isEmpty() ? QString() : QStringLiteral("+(") + condition + QStringLiteral(") AND ")) + key;
    // The number of the mark is left off because the plan is shared; each Query adds its own in
    // the constructor. For a condition b = 1 the end reads WHERE +(b = 1) AND t.rowid = ?.
    p.rowSql = p.rowsHead + QStringLiteral(" = ?");
    // Must come after listSql, keyColumn and valueOffset are set, since UseOwnKeyColumn may
    // replace all three.
    UseOwnKeyColumn(p, *DescribeBaseTable(connection, p));
    for (Column& c : p.columns) {
        // An expression has no origin and can't be written. A counter of the base table isn't
        // writable either, though it still gets dbUpdatableField below.
        c.writable = c.table.compare(p.baseTable, Qt::CaseInsensitive) == 0 && !c.origin.isEmpty() &&
                     !(c.info.attributes & dbAutoIncrField);
        if (c.table.compare(p.baseTable, Qt::CaseInsensitive) == 0) c.info.attributes |= dbUpdatableField;
    }
    return plan;
}

}  // namespace

Query::Query(std::shared_ptr<Connection> connection, const QString& sql, std::shared_ptr<const SelectShape> shape,
             const QString& updateTable, std::vector<Variant> parameters)
    : connection_(std::move(connection)), parameters_(std::move(parameters)) {
    // The plan depends on the text and the table, not on the parameters' values. When one is
    // cached the given shape goes unused, as the plan holds its own. The shared pointer keeps the
    // plan alive even after the cache drops it.
    PlanCache& cache = connection_->plans();
    plan_ = cache.plan(sql, updateTable);
    if (!plan_) {
        plan_ = PlanOf(*connection_, sql, std::move(shape), updateTable);
        cache.keepPlan(sql, updateTable, plan_);
    }
    columns_ = &plan_->columns;
    // The key's parameter follows the query's own.
    if (keyed()) rowSql_ = plan_->rowSql + QString::number(nextParameter());
}

// Written on first use, with a fixed number of marks so that one prepared statement serves every
// batch. A mark that was never bound is NULL and matches no rowid.
const QString& Query::rowsSql() const {
    if (rowsSql_.isEmpty()) {
        QStringList keys;
        for (int k = 0; k < kRowsByKey; ++k) keys << QLatin1Char('?') + QString::number(nextParameter() + k);
        rowsSql_ = plan_->rowsHead + QStringLiteral(" IN (") + keys.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    return rowsSql_;
}

void Query::learnType(std::size_t column, int type, int size) {
    // The plan's columns are shared with other queries and must not change, so the first type
    // learnt makes a private copy. The names in it share their data with the plan's, so pointers
    // remembered in lookups_ stay good.
    if (columns_ != &learnt_) {
        learnt_ = plan_->columns;
        columns_ = &learnt_;
    }
    learnt_[column].info.type = type;
    learnt_[column].info.size = size;
}

int Query::lookUp(QAnyStringView name, const NameKey& key) const {
    // Callers nearly always spell the name as declared: an exact match first.
    const auto& columns = *columns_;
    // A string of one byte per character is taken byte for byte as the name's UTF-8.
    const bool utf16 = name.visit([](auto view) { return std::is_same_v<decltype(view), QStringView>; });
    // Compares raw bytes, which needs no decoding or case folding.
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const Column& c = columns[i];
        const void* spelled = utf16 ? static_cast<const void*>(c.info.name.utf16()) : c.utf8Name.constData();
        const std::size_t bytes = std::size_t(utf16 ? c.info.name.size() * 2 : c.utf8Name.size());
        if (std::size_t(name.size_bytes()) != bytes || std::memcmp(name.data(), spelled, bytes) != 0) continue;
        // Only exact matches are remembered, and a later name that falls in the same slot replaces
        // this one. A name without data isn't kept.
        if (name.data()) lookups_[key.slot()] = Lookup{key, spelled, bytes, int(i)};
        return int(i);
    }
    // Catches names in another case, and Latin-1 names with accents, whose bytes differ from the
    // UTF-8 compared above. Such names go through both loops at each call that gets here.
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (QAnyStringView::compare(columns[i].info.name, name, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

QueryPlan::ConditionSql& Query::conditionSql(const QString& condition) const {
    // Compares the string's buffer, not its text, so a repeated call costs no hashing. The copy
    // held in lastCondition keeps that buffer alive, so no other text can come to stand at the
    // same address.
    if (plan_->lastConditionSql && plan_->lastCondition.isSharedWith(condition)) return *plan_->lastConditionSql;
    std::shared_ptr<QueryPlan::ConditionSql>& known = plan_->conditions[condition];
    if (!known) {
        // Conditions with their values written in would fill it for ever: past a bound it starts again from empty.
        constexpr qsizetype kMaxConditions = 64;
        if (plan_->conditions.size() > kMaxConditions) {
            // The pointer goes first, as the entry it points to is freed by the clear. That also
            // ends the reference known, so the work starts over; the map then holds one entry and
            // the second call can't come back here.
            plan_->lastConditionSql = nullptr;
            plan_->conditions.clear();
            return conditionSql(condition);
        }
        // The select list stays so that the condition may name the query's own aliases.
        known = std::make_shared<QueryPlan::ConditionSql>();
        // The brackets keep an OR inside its own condition: a = 1 OR b = 2 narrowed by c = 3 must
        // read (a = 1 OR b = 2) AND (c = 3). No ORDER BY is added, so callers can append further
        // conditions.
        known->keysWhere = plan_->head + plan_->keys + QStringLiteral(", ") + plan_->list + QLatin1Char(' ') + plan_->from +
                           QStringLiteral(" WHERE ") +
                           (plan_->where.isEmpty() ? QString() : QLatin1Char('(') + plan_->where + QStringLiteral(") AND ")) +
                           QLatin1Char('(') + condition + QLatin1Char(')');
    }
    plan_->lastCondition = condition;
    plan_->lastConditionSql = known.get();
    return *known;
}

QString Query::keysWhereSql(const QString& condition) const { return conditionSql(condition).keysWhere; }

bool Query::readsEveryRow(const QString& condition) const {
    QueryPlan::ConditionSql& known = conditionSql(condition);
    // Below 0 means not asked yet. The answer is kept with the condition's text, so SQLite
    // explains each one once while the entry lasts.
    if (known.readsEveryRow >= 0) return known.readsEveryRow == 1;
    // The plan's first loop at the top is the one that decides how many rows are read.
    Statement plan(*connection_, QStringLiteral("EXPLAIN QUERY PLAN ") + known.keysWhere);
    bool every = false;
    while (plan.step()) {
        // Column 1 is the parent step; 0 marks a step at the top level.
        if (plan.int64(1) != 0) continue;
        const QString detail = plan.text(3);
        // The first SEARCH or SCAN settles it: SEARCH narrows the rows by a key or an index, while
        // SCAN goes through all of them, even along an index. Other steps, such as a sort, are
        // passed over, and with neither the answer is false.
        if (detail.startsWith(QLatin1String("SEARCH "))) break;
        if (!detail.startsWith(QLatin1String("SCAN "))) continue;
        every = true;
        break;
    }
    known.readsEveryRow = every ? 1 : 0;
    return every;
}

QueryPlan::FindTexts& Query::findTexts(const QString& condition) const {
    // Conditions with their values written in would fill it for ever: past a bound it starts again from empty.
    constexpr qsizetype kMaxConditions = 64;
    // A condition already known never causes the clear. A later call with a new one may, so the
    // reference returned is for use at once; Finder copies the texts. A new entry is empty until
    // TextsOf fills it.
    if (plan_->findTexts.size() >= kMaxConditions && !plan_->findTexts.contains(condition)) plan_->findTexts.clear();
    return plan_->findTexts[condition];
}

const InsertStatement& Query::insertOf(const FieldMarks& changed, bool counter) const {
    // Record sets adding many records write the same fields each time.
    using Kept = QueryPlan::KeptInsert;
    // Both must agree: the same fields with and without the counter give different statements.
    const auto same = [&](const Kept& kept) { return kept.counter == counter && kept.changed == changed; };
    if (plan_->lastInsert && same(*plan_->lastInsert)) return plan_->lastInsert->insert;
    auto it = std::find_if(plan_->inserts.begin(), plan_->inserts.end(), same);
    if (it == plan_->inserts.end())
        it = plan_->inserts.insert(plan_->inserts.end(), Kept{changed, counter, insertFor(changed, counter)});
    // Set again after each insertion, so it follows the entry even if adding one moves the others.
    plan_->lastInsert = &*it;
    return it->insert;
}

InsertStatement Query::insertFor(const FieldMarks& changed, bool counter) const {
    InsertStatement insert;
    QStringList names;
    if (counter) {
        // -1 stands for the counter, which has no position in the column list here; its value is
        // always the first parameter.
        insert.columns.push_back(-1);
        names << QuotedName(plan_->counterName);
    }
    const auto& columns = plan_->columns;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (!changed[i]) continue;
        // A query may show one table column twice. Only the first changed one is written, so the
        // name stands once in the INSERT.
        const bool twice = std::any_of(insert.columns.begin(), insert.columns.end(), [&](int t) {
            return t >= 0 && columns[std::size_t(t)].origin.compare(columns[i].origin, Qt::CaseInsensitive) == 0;
        });
        if (twice) continue;
        insert.columns.push_back(int(i));
        names << QuotedName(columns[i].origin);
    }
    QStringList marks;
    // Mark k takes the value of insert.columns[k - 1]. With the counter and changed columns 2 and
    // 4, columns is {-1, 2, 4} and the marks are ?1, ?2 and ?3.
    for (qsizetype k = 1; k <= names.size(); ++k) marks << QStringLiteral("?%1").arg(k);
    const QString table = QuotedName(plan_->baseTable);
    // An empty list of names isn't valid SQL, so a record with nothing set uses the DEFAULT VALUES
    // form.
    insert.sql = names.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                                 : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                       .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    return insert;
}

TableCounter& Query::counter() const {
    // Asked of the connection once per query; the query holds the connection, so the pointer
    // doesn't outlive its owner.
    if (!counter_) counter_ = &connection_->counter(plan_->baseTable);
    return *counter_;
}

std::shared_ptr<Query> Query::restricted(const QString& condition, const std::vector<Variant>& values) const {
    // The same tables and select list: only where the clauses stand moves.
    auto shape = std::make_shared<SelectShape>(*plan_->shape);
    // Built from the list without key columns, since the new Query goes through PlanOf and adds
    // its own. It needs a plan with a key: otherwise head, list and from are empty.
    QString sql = plan_->head + plan_->list + QLatin1Char(' ');
    shape->listStart = int(plan_->head.size());
    shape->fromStart = int(sql.size());
    sql += plan_->from;
    // The 1 skips the space before WHERE, so that whereStart stands on the word itself, as PlanOf
    // expects when it skips 5 characters.
    shape->whereStart = int(sql.size()) + 1;
    sql += QStringLiteral(" WHERE ") +
           (plan_->where.isEmpty() ? QString() : QLatin1Char('(') + plan_->where + QStringLiteral(") AND ")) +
           QLatin1Char('(') + condition + QLatin1Char(')');
    // With an ORDER BY the space before it is counted too, so orderStart stands on the clause.
    // Without one, orderStart equals end and PlanOf reads an empty order.
    shape->whereEnd = shape->orderStart = int(sql.size()) + (plan_->order.isEmpty() ? 0 : 1);
    if (!plan_->order.isEmpty()) sql += QLatin1Char(' ') + plan_->order;
    shape->end = int(sql.size());
    // The condition's values follow the query's own, so its marks must be numbered after them:
    // with two parameters here, the first mark of the condition is ?3.
    std::vector<Variant> all = parameters_;
    all.insert(all.end(), values.begin(), values.end());
    return std::make_shared<Query>(connection_, sql, std::move(shape), plan_->baseTable, std::move(all));
}

}  // namespace dao
