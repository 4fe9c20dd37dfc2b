#pragma once

#include "platform/dao/FieldType.h"
#include "platform/dao/JetSql.h"
#include "platform/dao/Variant.h"

#include <QHash>
#include <QString>

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <type_traits>
#include <vector>

namespace dao {

class Connection;
struct TableCounter;

// A column of a record set: what it reports as a field and where it comes from.
struct Column {
    FieldInfo info;
    QString table;   // base table of the value, empty for a computed column
    QString origin;  // column of that table
    bool writable = false;  // a column of the update table, other than its counter
    QByteArray utf8Name;    // the name in UTF-8, for quick lookups
    Variant defaultValue = Variant::Null();  // what a new record shows before it is written
};

// What a table that record sets write tells them, read once per table while
// the schema stays (see PlanCache).
struct BaseTable {
    QString name;                      // as the schema spells it
    QString counterName;               // its counter, empty when it has none
    QString rowidName;                 // its column that is the rowid itself, empty when none is
    QHash<QString, QString> defaults;  // the schema's default of a column, by its name in lower case
};

// One mark per field of a record being written: nonzero for a field given a value.
using FieldMarks = std::vector<std::uint8_t>;

// The INSERT of a new record and, in the order of its parameters, the columns
// whose values it writes (-1 for the counter).
struct InsertStatement {
    QString sql;
    std::vector<int> columns;
};

// What a SELECT is, found once per text on a connection and shared by every
// record set opened on it (see PlanCache).
struct QueryPlan {
    QString baseTable;
    QString keyExpression;
    QString head;   // "SELECT [DISTINCT] "
    QString list;   // the select list
    QString from;   // " FROM ..." up to WHERE
    QString where;  // the condition, without WHERE
    QString order;  // " ORDER BY ..." (keyed queries only)
    // The key, then the rowid of each other table of a join that has one:
    // the first items of every statement that reads rows by key.
    QString keys;
    int joinedKeys = 0;
    std::vector<Column> columns;
    int counterColumn = -1;
    QString counterName;
    QString plainSql;  // the caller's SELECT as it is
    QString listSql;
    // Where listSql holds the key: a first column added for it, or the
    // query's own column when it shows the base table's rowid by its name.
    int keyColumn = -1;   // -1 when not keyed
    int valueOffset = 0;  // columns of listSql before the query's own
    QString rowSql;  // ends in the "?" of the key, whose number depends on the parameters
    QString rowsHead;  // rowSql up to the key, for several rows by key
    std::shared_ptr<const SelectShape> shape;  // of the caller's SELECT

    // The INSERTs made so far by the record sets on this text: they write few
    // sets of fields, and an import opens a record set on the same text for
    // each row it finds or adds.
    struct KeptInsert {
        FieldMarks changed;
        bool counter;
        InsertStatement insert;
    };
    mutable std::deque<KeptInsert> inserts;
    mutable const KeptInsert* lastInsert = nullptr;
    // What a find's condition (already SQLite text) becomes, by condition: a
    // find with its values lifted out asks the same condition each time.
    struct ConditionSql {
        QString keysWhere;          // the statement of the keys that meet it
        int readsEveryRow = -1;     // whether SQLite reads every row for it; -1 not asked yet
    };
    mutable QHash<QString, std::shared_ptr<ConditionSql>> conditions;
    // The one asked last: a find's condition comes back as the very same
    // string each time, known without hashing it.
    mutable QString lastCondition;
    mutable ConditionSql* lastConditionSql = nullptr;
    // The texts of the statements a find tests the rows with, by condition,
    // written once: a find window asks the same condition over and over.
    struct FindTexts {
        int firstOwn = 0;  // the first parameter after the query's and the condition's
        QString rising;    // the keys of a range, rising
        QString falling;   // the same, falling
        QString listed;    // the keys of a list
    };
    mutable QHash<QString, FindTexts> findTexts;
};

// The SELECT behind a record set, cut into the pieces from which the record set
// builds its statements: the key list in query order, one row by key, the keys
// that meet a condition. A record set is keyed when its rows can be told apart
// by the rowid of one base table, which is also the table that it writes.
class Query {
public:
    // sql is the SQLite text of a SELECT and shape where its clauses stand;
    // updateTable names the base table of a join, or is empty to let a
    // single-table query write its table.
    Query(std::shared_ptr<Connection> connection, const QString& sql, std::shared_ptr<const SelectShape> shape,
          const QString& updateTable, std::vector<Variant> parameters = {});
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    Connection& connection() const { return *connection_; }
    const std::shared_ptr<Connection>& sharedConnection() const { return connection_; }
    bool keyed() const { return !plan_->keyExpression.isEmpty(); }
    const QString& baseTable() const { return plan_->baseTable; }
    const std::vector<Column>& columns() const { return *columns_; }
    // The type of a computed column, learnt from its first value that is not Null.
    void learnType(std::size_t column, int type, int size);
    const std::vector<Variant>& parameters() const { return parameters_; }
    int counterColumn() const { return plan_->counterColumn; }  // index of the base table's counter, -1 if none
    const QString& counterName() const { return plan_->counterName; }
    // -1 when unknown. Loops over many records ask for the same few names
    // with the same strings: a recent answer is taken again, inline, when the
    // caller's string is the same one and still spelled the same.
    int columnIndex(QAnyStringView name) const {
        const NameKey key = KeyOf(name);
        const Lookup& recent = lookups_[key.slot()];
        if (recent.key == key && SameBytes(name.data(), recent.spelled, recent.bytes)) return recent.index;
        return lookUp(name, key);
    }

    // Every row; with the key in keyColumn when keyed.
    const QString& listSql() const { return plan_->listSql; }
    // Every row, without a key of its own: for a reading that never goes back.
    const QString& plainSql() const { return plan_->plainSql; }
    int keyColumn() const { return plan_->keyColumn; }
    int valueOffset() const { return plan_->valueOffset; }
    // Over a join, the rowids of the other tables follow the key in every
    // keyed statement: several rows that share the key are told apart by them.
    int joinedKeys() const { return plan_->joinedKeys; }
    // Columns before the query's own in the statements by key and in keysWhereSql.
    int rowOffset() const { return 1 + plan_->joinedKeys; }
    // One row by key (parameter after the query's own).
    const QString& rowSql() const { return rowSql_; }
    // The rows of kRowsByKey keys, each row with its keys first (parameters
    // after the query's own).
    static constexpr int kRowsByKey = 64;
    const QString& rowsSql() const;
    // The keys of the rows that meet condition (already SQLite text), with their values after rowOffset columns.
    QString keysWhereSql(const QString& condition) const;
    // SQLite reads every row of the query to find those that meet condition:
    // no index narrows them. Asked of SQLite once per condition.
    bool readsEveryRow(const QString& condition) const;
    // Where a find keeps the texts of its statements for condition.
    QueryPlan::FindTexts& findTexts(const QString& condition) const;
    // The base table's rowid, as the query's statements name it.
    const QString& keyExpression() const { return plan_->keyExpression; }
    // INSERT into the base table of the fields marked in changed, and of the
    // counter when counter is true. A field shown twice is written once, with
    // the first value given in the order of the fields.
    const InsertStatement& insertOf(const FieldMarks& changed, bool counter) const;
    // The base table's counter on the connection.
    TableCounter& counter() const;
    // The same query restricted by a further condition, in the same order.
    std::shared_ptr<Query> restricted(const QString& condition, const std::vector<Variant>& values) const;
    int nextParameter() const { return int(parameters_.size()) + 1; }

private:
    QueryPlan::ConditionSql& conditionSql(const QString& condition) const;
    // The caller's string as it is passed: where it is, its length and its encoding.
    struct NameKey {
        quintptr data = 0;
        quintptr sizeAndEncoding = 0;
        bool operator==(const NameKey&) const = default;
        std::size_t slot() const { return ((data ^ sizeAndEncoding) * 0x9E3779B97F4A7C15ull >> 32) % 16; }
    };
    struct Lookup {
        NameKey key;
        const void* spelled = nullptr;  // the column's name in the key's encoding
        std::size_t bytes = 0;
        int index = 0;
    };
    static NameKey KeyOf(QAnyStringView name) {
        static_assert(sizeof(QAnyStringView) == sizeof(NameKey) && std::is_trivially_copyable_v<QAnyStringView>);
        return std::bit_cast<NameKey>(name);
    }
    // Names are short: up to 16 bytes are compared in two loads from each side.
    static bool SameBytes(const void* a, const void* b, std::size_t n) {
        const auto* x = static_cast<const char*>(a);
        const auto* y = static_cast<const char*>(b);
        if (n >= 8 && n <= 16) return Word<std::uint64_t>(x) == Word<std::uint64_t>(y) &&
                                      Word<std::uint64_t>(x + n - 8) == Word<std::uint64_t>(y + n - 8);
        if (n >= 4 && n < 8) return Word<std::uint32_t>(x) == Word<std::uint32_t>(y) &&
                                    Word<std::uint32_t>(x + n - 4) == Word<std::uint32_t>(y + n - 4);
        return std::memcmp(a, b, n) == 0;
    }
    template <typename T>
    static T Word(const char* p) {
        T value;
        std::memcpy(&value, p, sizeof value);
        return value;
    }
    int lookUp(QAnyStringView name, const NameKey& key) const;

    std::shared_ptr<Connection> connection_;
    std::vector<Variant> parameters_;
    std::shared_ptr<const QueryPlan> plan_;
    const std::vector<Column>* columns_;  // the plan's, or learnt_ once a type was learnt
    std::vector<Column> learnt_;
    QString rowSql_;
    mutable QString rowsSql_;
    InsertStatement insertFor(const FieldMarks& changed, bool counter) const;

    mutable TableCounter* counter_ = nullptr;
    mutable std::array<Lookup, 16> lookups_{};
};

void BindAll(class Statement& statement, const std::vector<Variant>& values, int firstIndex = 1);
void BindAll(class Statement& statement, const Variant* values, std::size_t count, int firstIndex = 1);

}  // namespace dao
