#include "platform/dao/PlanCache.h"

#include "platform/dao/Query.h"

#include <sqlite3.h>

namespace dao {
namespace {

// Statements with values written in that are not moved into parameters (a
// text in a select list, say) would fill the cache for ever: past a bound it
// starts again from empty.
constexpr qsizetype kMaxEntries = 512;

QString PlanKey(const QString& sql, const QString& updateTable) { return updateTable + QChar(0) + sql; }

}  // namespace

PlanCache::~PlanCache() { close(); }

PlanCache::Hold::~Hold() {
    if (--cache_.holds_ == 0) cache_.release();
}

void PlanCache::release() {
    if (held_) sqlite3_reset(version_);
    held_ = false;
}

void PlanCache::close() {
    release();
    sqlite3_finalize(version_);
    version_ = nullptr;
    translations_.clear();
    statements_.clear();
    plans_.clear();
    baseTables_.clear();
    tableDefs_.reset();
    schema_ = -1;
}

void PlanCache::checkSchema() {
    // Any change of the schema, by this connection or another, also one taken
    // back by a rollback, moves its version away from the one the entries were made under.
    if (held_) return;
    if (!version_ && sqlite3_prepare_v3(db_, "PRAGMA schema_version", -1, SQLITE_PREPARE_PERSISTENT, &version_, nullptr) != SQLITE_OK)
        version_ = nullptr;
    long long current = -2;
    if (version_ && sqlite3_step(version_) == SQLITE_ROW) {
        current = sqlite3_column_int64(version_, 0);
        held_ = holds_ > 0;
    }
    if (!held_ && version_) sqlite3_reset(version_);
    if (current == schema_ && current >= 0) return;
    translations_.clear();
    statements_.clear();
    plans_.clear();
    baseTables_.clear();
    tableDefs_.reset();
    // Reading the version leaves the connection's copy of the schema as it
    // was; a statement that verifies it brings in another program's changes
    // before anything is prepared again.
    sqlite3_exec(db_, "SELECT 1 FROM sqlite_master LIMIT 0", nullptr, nullptr, nullptr);
    schemaChanged_();
    schema_ = current;
}

const Translation* PlanCache::translation(const QString& text) {
    checkSchema();
    const auto it = translations_.constFind(text);
    return it == translations_.cend() ? nullptr : &*it;
}

const Translation& PlanCache::keepTranslation(const QString& text, Translation translation) {
    if (translations_.size() >= kMaxEntries) translations_.clear();
    return *translations_.insert(text, std::move(translation));
}

const TableDefs* PlanCache::tableDefs() {
    checkSchema();
    return tableDefs_ ? &*tableDefs_ : nullptr;
}

std::shared_ptr<const QueryPlan> PlanCache::plan(const QString& sql, const QString& updateTable) {
    checkSchema();
    return plans_.value(PlanKey(sql, updateTable));
}

void PlanCache::keepBaseTable(const QString& name, std::shared_ptr<const BaseTable> table) {
    if (baseTables_.size() >= kMaxEntries) baseTables_.clear();
    baseTables_.insert(name, std::move(table));
}

void PlanCache::keepPlan(const QString& sql, const QString& updateTable, std::shared_ptr<const QueryPlan> plan) {
    if (plans_.size() >= kMaxEntries) plans_.clear();
    plans_.insert(PlanKey(sql, updateTable), std::move(plan));
}

}  // namespace dao
