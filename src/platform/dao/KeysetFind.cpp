#include "platform/dao/KeysetFind.h"

#include "platform/dao/Connection.h"
#include "platform/dao/JetTemplates.h"
#include "platform/dao/Keyset.h"
#include "platform/dao/Query.h"
#include "platform/dao/Statement.h"

#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace dao {
namespace {

// The rows are tested a batch at a time, in the record set's order, so that a
// find stops soon after its match: small batches first, for a match near where
// the find starts, then larger ones, so that a long way takes few statements.
constexpr std::size_t kFirstBatch = 32;
constexpr std::size_t kLargestBatch = 4096;
// Keys asked for at once when a batch's keys are scattered over the table.
constexpr int kListed = 64;

struct Entry {
    std::int64_t key;
    std::size_t slot;
};

class Finder {
public:
    Finder(Query& query, Keyset& set, const LiftedSql& condition, Walk walk);
    std::ptrdiff_t findFrom(std::ptrdiff_t slot);

private:
    bool collect(std::ptrdiff_t& next, std::size_t count);
    std::ptrdiff_t inBatch();
    std::ptrdiff_t inRange(bool rising);
    std::ptrdiff_t inList(const Entry* entries, std::size_t count);
    Statement& statement(std::unique_ptr<Statement>& kept, const QString& sql);
    void bindCondition(Statement& statement);
    void hold(std::size_t slot, Statement& statement);
    bool before(std::size_t a, std::size_t b) const { return walk_ == Walk::Forward ? a < b : a > b; }

    Query& query_;
    Keyset& set_;
    const LiftedSql& condition_;
    const Walk walk_;
    const int firstOwn_;  // the number of the first parameter after the query's and the condition's
    const QueryPlan::FindTexts texts_;
    std::unique_ptr<Statement> rising_;
    std::unique_ptr<Statement> falling_;
    std::unique_ptr<Statement> listed_;
    std::vector<Entry> batch_;   // the batch's rows that can match, in the walk's order
    std::vector<Entry> byKey_;  // some of them by key
};

// The texts of the find's statements for the condition, written the first time it is asked.
const QueryPlan::FindTexts& TextsOf(const Query& query, const LiftedSql& condition, int firstOwn) {
    QueryPlan::FindTexts& texts = query.findTexts(condition.sql);
    if (texts.firstOwn == firstOwn) return texts;
    const QString keysWhere = query.keysWhereSql(condition.sql) + QStringLiteral(" AND ");
    const QString& key = query.keyExpression();
    const QString between = QStringLiteral("%1 BETWEEN ?%2 AND ?%3 ORDER BY %1").arg(key).arg(firstOwn).arg(firstOwn + 1);
    QStringList marks;
    for (int k = 0; k < kListed; ++k) marks << QStringLiteral("?%1").arg(firstOwn + k);
    texts = {firstOwn, keysWhere + between, keysWhere + between + QStringLiteral(" DESC"),
             keysWhere + key + QStringLiteral(" IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')')};
    return texts;
}

Finder::Finder(Query& query, Keyset& set, const LiftedSql& condition, Walk walk)
    : query_(query), set_(set), condition_(condition), walk_(walk),
      firstOwn_(std::max(query.nextParameter(), condition.firstLiteral + int(condition.literals.size()))),
      texts_(TextsOf(query, condition, firstOwn_)) {}

// The find's statement of that text, prepared once per find and bound to the condition.
Statement& Finder::statement(std::unique_ptr<Statement>& kept, const QString& sql) {
    if (!kept) kept = std::make_unique<Statement>(query_.connection(), sql);
    kept->reset();
    bindCondition(*kept);
    return *kept;
}

void Finder::bindCondition(Statement& statement) {
    BindAll(statement, query_.parameters());
    BindAll(statement, condition_.literals, condition_.firstLiteral);
}

void Finder::hold(std::size_t slot, Statement& statement) {
    const std::uint64_t generation = query_.connection().generation();
    if (!set_.holds(slot) || set_.row(slot).generation != generation)
        set_.hold(slot, statement.get(), query_.rowOffset(), generation);
}

std::ptrdiff_t Finder::findFrom(std::ptrdiff_t slot) {
    // Prepared first: criteria that SQLite refuses raise their error even where nothing is left to test.
    statement(rising_, texts_.rising);
    if (slot < 0) return -1;
    std::size_t size = kFirstBatch;
    while (collect(slot, size)) {
        if (const std::ptrdiff_t found = inBatch(); found >= 0) return found;
        size = std::min(size * 2, kLargestBatch);
    }
    return -1;
}

// The next count slots from next on, in the walk's order; false when none is left.
bool Finder::collect(std::ptrdiff_t& next, std::size_t count) {
    batch_.clear();
    const std::ptrdiff_t step = walk_ == Walk::Forward ? 1 : -1;
    std::size_t visited = 0;
    for (; visited < count && next >= 0 && set_.reach(std::size_t(next)); ++visited, next += step) {
        const KeysetRow& row = set_.row(std::size_t(next));
        if (row.keyed && row.state != KeysetRow::Deleted) batch_.push_back({row.key, std::size_t(next)});
    }
    return visited > 0;
}

std::ptrdiff_t Finder::inBatch() {
    if (batch_.empty()) return -1;
    // Keys that rise (or fall) along the walk and lie close together, as in a
    // record set in the order of its counter, are one stretch of the table,
    // read in the walk's order up to the first row of the batch that matches.
    bool rising = true;
    bool falling = true;
    for (std::size_t i = 1; i < batch_.size(); ++i) {
        rising = rising && batch_[i].key > batch_[i - 1].key;
        falling = falling && batch_[i].key < batch_[i - 1].key;
    }
    if (rising || falling) {
        const std::uint64_t span = std::uint64_t(batch_.back().key) - std::uint64_t(batch_.front().key);
        if ((rising ? span : std::uint64_t(0) - span) < 2 * batch_.size()) return inRange(rising);
    }
    for (std::size_t start = 0; start < batch_.size(); start += kListed) {
        const std::size_t count = std::min<std::size_t>(kListed, batch_.size() - start);
        if (const std::ptrdiff_t found = inList(batch_.data() + start, count); found >= 0) return found;
    }
    return -1;
}

std::ptrdiff_t Finder::inRange(bool rising) {
    Statement& range = rising ? statement(rising_, texts_.rising) : statement(falling_, texts_.falling);
    const std::int64_t low = rising ? batch_.front().key : batch_.back().key;
    const std::int64_t high = rising ? batch_.back().key : batch_.front().key;
    range.bindInt64(firstOwn_, low);
    range.bindInt64(firstOwn_ + 1, high);
    const auto earlier = [rising](const Entry& e, std::int64_t key) { return rising ? e.key < key : e.key > key; };
    while (range.step()) {
        const std::int64_t key = range.int64(0);
        const auto it = std::lower_bound(batch_.begin(), batch_.end(), key, earlier);
        if (it == batch_.end() || it->key != key || !set_.isRowOf(it->slot, range.get())) continue;
        hold(it->slot, range);
        return std::ptrdiff_t(it->slot);
    }
    return -1;
}

std::ptrdiff_t Finder::inList(const Entry* entries, std::size_t count) {
    Statement& list = statement(listed_, texts_.listed);
    // A list shorter than the statement's repeats its last key.
    for (int k = 0; k < kListed; ++k) list.bindInt64(firstOwn_ + k, entries[std::min<std::size_t>(std::size_t(k), count - 1)].key);
    byKey_.assign(entries, entries + count);
    std::sort(byKey_.begin(), byKey_.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    std::ptrdiff_t found = -1;
    while (list.step()) {
        const std::int64_t key = list.int64(0);
        auto it = std::lower_bound(byKey_.begin(), byKey_.end(), key, [](const Entry& e, std::int64_t k) { return e.key < k; });
        for (; it != byKey_.end() && it->key == key; ++it) {
            if (found >= 0 && !before(it->slot, std::size_t(found))) continue;
            if (!set_.isRowOf(it->slot, list.get())) continue;
            found = std::ptrdiff_t(it->slot);
            hold(it->slot, list);
        }
    }
    return found;
}

}  // namespace

std::ptrdiff_t FindInKeyset(Query& query, Keyset& set, const LiftedSql& condition, std::ptrdiff_t from, Walk walk) {
    return Finder(query, set, condition, walk).findFrom(from);
}

}  // namespace dao
