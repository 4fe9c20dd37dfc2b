#pragma once

#include "platform/dao/FieldType.h"
#include "platform/dao/Variant.h"

#include <QHash>
#include <QString>

#include <array>
#include <memory>
#include <vector>

namespace dao {

class Connection;

// A column of a record set: what it reports as a field and where it comes from.
struct Column {
    FieldInfo info;
    QString table;   // base table of the value, empty for a computed column
    QString origin;  // column of that table
    bool writable = false;  // a column of the update table, other than its counter
    QByteArray utf8Name;    // the name in UTF-8, for quick lookups
    Variant defaultValue = Variant::Null();  // what a new record shows before it is written
};

// The SELECT behind a record set, cut into the pieces from which the record set
// builds its statements: the key list in query order, one row by key, the keys
// that meet a condition. A record set is keyed when its rows can be told apart
// by the rowid of one base table, which is also the table that it writes.
class Query {
public:
    // sql is SQLite text; updateTable names the base table of a join, or is
    // empty to let a single-table query write its table.
    Query(std::shared_ptr<Connection> connection, const QString& sql, const QString& updateTable,
          std::vector<Variant> parameters = {});

    Connection& connection() const { return *connection_; }
    const std::shared_ptr<Connection>& sharedConnection() const { return connection_; }
    bool keyed() const { return !keyExpression_.isEmpty(); }
    const QString& baseTable() const { return baseTable_; }
    const std::vector<Column>& columns() const { return columns_; }
    std::vector<Column>& columns() { return columns_; }
    const std::vector<Variant>& parameters() const { return parameters_; }
    int counterColumn() const { return counterColumn_; }  // index of the base table's counter, -1 if none
    const QString& counterName() const { return counterName_; }
    int columnIndex(QAnyStringView name) const;  // -1 when unknown

    // Every row; with a key first when keyed.
    QString listSql() const { return listSql_; }
    // One row by key (parameter after the query's own).
    QString rowSql() const { return rowSql_; }
    // The keys of the rows that meet condition (already SQLite text).
    QString keysWhereSql(const QString& condition) const;
    // INSERT of the given columns into the base table; -1 stands for the counter.
    const QString& insertSql(const std::vector<int>& columns) const;
    // The same query restricted by a further condition, in the same order.
    std::shared_ptr<Query> restricted(const QString& condition, const std::vector<Variant>& values) const;
    int nextParameter() const { return int(parameters_.size()) + 1; }

private:
    void describeColumns(const QString& sql);
    template <typename View>
    int exactIndex(View view) const;
    void describeBaseTable();

    std::shared_ptr<Connection> connection_;
    QString sql_;
    QString updateTable_;
    std::vector<Variant> parameters_;
    QString baseTable_;
    QString keyExpression_;
    QString head_;        // "SELECT [DISTINCT] "
    QString list_;        // the select list
    QString from_;        // " FROM ..." up to WHERE
    QString where_;       // the condition, without WHERE
    QString order_;       // " ORDER BY ..." (keyed queries only)
    std::vector<Column> columns_;
    int counterColumn_ = -1;
    QString counterName_;
    QString listSql_;
    QString rowSql_;
    mutable QHash<QByteArray, QString> insertSql_;
    mutable std::vector<int> lastInsertColumns_{-2};  // no list of columns until the first insert
    mutable const QString* lastInsertSql_ = nullptr;
    // Recent name lookups, by the address, length and encoding of the caller's string.
    struct Lookup {
        const void* data = nullptr;
        qsizetype size = -1;
        int encoding = -1;
        int index = 0;
    };
    mutable std::array<Lookup, 16> lookups_{};
};

void BindAll(class Statement& statement, const std::vector<Variant>& values, int firstIndex = 1);
void BindAll(class Statement& statement, const Variant* values, std::size_t count, int firstIndex = 1);

}  // namespace dao
