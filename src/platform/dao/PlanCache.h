#pragma once

#include "platform/dao/JetTemplates.h"
#include "platform/dao/TableDefs.h"
#include "platform/dao/Variant.h"

#include <QHash>
#include <QString>

#include <functional>

#include <memory>
#include <optional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace dao {

struct BaseTable;
struct QueryPlan;

// What a statement's text became on its way to SQLite: the program opens the
// same few statements over and over (often with other values written in), and
// translating and describing them each time cost far more than running them.
struct Translation {
    bool select = false;
    // SQLite text whose literals stand as parameters where that changes
    // nothing, so that it prepares and is described once whatever the values.
    LiftedSql lifted;
    QString updateTable;  // the table a bare table name opens, empty otherwise
};

// Translations by the caller's text, and the description of each SELECT by
// its SQLite text, kept per connection while the file's schema stays as it was.
class PlanCache {
public:
    // schemaChanged is called when the schema in force is found to be another
    // one than when entries were last kept.
    PlanCache(sqlite3* db, std::function<void()> schemaChanged) : db_(db), schemaChanged_(std::move(schemaChanged)) {}
    ~PlanCache();
    PlanCache(const PlanCache&) = delete;
    PlanCache& operator=(const PlanCache&) = delete;

    // Nullptr when text has not been translated since the schema last changed.
    const Translation* translation(const QString& text);
    const Translation& keepTranslation(const QString& text, Translation translation);

    // Statements by their shape, for as long as the schema stays; conditions,
    // which the schema does not change, for good.
    JetTemplates& statements() { return statements_; }
    JetTemplates& criteria() { return criteria_; }

    std::shared_ptr<const QueryPlan> plan(const QString& sql, const QString& updateTable);
    void keepPlan(const QString& sql, const QString& updateTable, std::shared_ptr<const QueryPlan> plan);

    // What a table tells the record sets that write it, by the name a caller
    // gave it; asked after plan(), which looked at the schema.
    std::shared_ptr<const BaseTable> baseTable(const QString& name) const { return baseTables_.value(name); }
    void keepBaseTable(const QString& name, std::shared_ptr<const BaseTable> table);

    // The tables of the file as last read, nullptr when the schema has changed since.
    const TableDefs* tableDefs();
    void keepTableDefs(const TableDefs& tables) { tableDefs_ = tables; }

    // Finalizes what the cache holds of the connection, before it closes.
    void close();

    // While one lives, the schema looked at stays the one in force: the read of
    // its version keeps the file's read lock, so that the statement the caller
    // runs next takes no lock of its own. Asking outside a transaction costs a
    // lock and its release, as much as a small query: this way it is paid once.
    class Hold {
    public:
        explicit Hold(PlanCache& cache) : cache_(cache) { ++cache_.holds_; }
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        PlanCache& cache_;
    };

private:
    // Drops everything when another schema is in force than when it was kept.
    void checkSchema();
    void release();

    sqlite3* db_;
    std::function<void()> schemaChanged_;
    sqlite3_stmt* version_ = nullptr;
    long long schema_ = -1;
    int holds_ = 0;
    bool held_ = false;  // version_ has stepped and not been reset
    QHash<QString, Translation> translations_;
    JetTemplates statements_;
    JetTemplates criteria_;
    QHash<QString, std::shared_ptr<const QueryPlan>> plans_;
    QHash<QString, std::shared_ptr<const BaseTable>> baseTables_;
    std::optional<TableDefs> tableDefs_;
};

}  // namespace dao
