#include "platform/dao/Recordset.h"

#include "platform/dao/Connection.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/JetSql.h"
#include "platform/dao/Keyset.h"
#include "platform/dao/KeysetFind.h"
#include "platform/dao/PlanCache.h"
#include "platform/dao/Query.h"
#include "platform/dao/Statement.h"

#include <QDataStream>
#include <QIODevice>

#include <algorithm>

namespace dao {
namespace {

const QString kSource = QStringLiteral("DAO.Recordset");

// A dynaset reads its rows as they are reached. Until every row is read the
// type of a computed column is not known, so such a query reads them all at once.
Reading ReadingOf(const Query& query, int type) {
    if (type == dbOpenForwardOnly) return Reading::Forward;
    if (type != dbOpenDynaset || !query.keyed()) return Reading::All;
    const auto& columns = query.columns();
    const bool computed = std::any_of(columns.begin(), columns.end(), [](const Column& c) { return !c.info.declared; });
    return computed ? Reading::All : Reading::Stream;
}

}  // namespace

Recordset::Recordset(std::shared_ptr<Query> query, int type, int options)
    : Recordset(std::move(query), type, options, nullptr) {}

Recordset::Recordset(std::shared_ptr<Query> query, int type, int options, std::shared_ptr<Keyset> shared)
    : query_(std::move(query)), set_(shared ? shared : LoadKeyset(query_, ReadingOf(*query_, type))), type_(type),
      options_(options), fields_(this) {
    if (shared) return;  // a clone has no current record yet
    moveTo(set_->reach(0) ? Where::Row : Where::BeforeFirst, 0);
}

Recordset::~Recordset() = default;

bool Recordset::Updatable() const {
    return query_->keyed() && type_ != dbOpenSnapshot && type_ != dbOpenForwardOnly && !(options_ & dbReadOnly);
}

QString Recordset::UpdateTable() const { return Updatable() ? query_->baseTable() : QString(); }

bool Recordset::isLive(std::size_t slot) const { return set_->row(slot).state != KeysetRow::Deleted; }

bool Recordset::CurrentDeletedHere() const { return where_ == Where::Row && slot_ < set_->size() && !isLive(slot_); }

void Recordset::requireScrolling() const {
    if (type_ == dbOpenForwardOnly) Raise(err::NotSupported, kSource);
}

void Recordset::moveTo(Where where, std::size_t slot) {
    where_ = where;
    slot_ = slot;
    liveChecked_ = false;
}

// On a record, with none deleted, the set has records: the common case asks nothing more.
bool Recordset::Bof() const {
    return where_ == Where::BeforeFirst || ((where_ != Where::Row || set_->deleted > 0) && set_->noLiveRows());
}
bool Recordset::Eof() const {
    return where_ == Where::AfterLast || ((where_ != Where::Row || set_->deleted > 0) && set_->noLiveRows());
}

int Recordset::RecordCount() const {
    // A forward-only set counts the rows read so far, as it keeps no others.
    if (type_ != dbOpenForwardOnly) set_->readAll();
    return int(set_->size() - set_->deleted);
}

void Recordset::MoveFirst() {
    requireScrolling();
    leaveEdit();
    for (std::size_t i = 0; set_->reach(i); ++i)
        if (isLive(i)) return moveTo(Where::Row, i);
    Raise(err::NoCurrentRecord, kSource);
}

void Recordset::MoveLast() {
    requireScrolling();
    leaveEdit();
    set_->readAll();
    for (std::size_t i = set_->size(); i-- > 0;)
        if (isLive(i)) return moveTo(Where::Row, i);
    Raise(err::NoCurrentRecord, kSource);
}

void Recordset::MoveNext() {
    // A walk over the records: with none deleted, the next slot is the next record.
    if (where_ == Where::Row && editMode_ == dbEditNone && set_->deleted == 0) {
        if (!set_->reach(slot_ + 1)) return moveTo(Where::AfterLast);
        moveTo(Where::Row, slot_ + 1);
        // A record the running query has just given is current: any write
        // would have read the query to its end first.
        if (set_->running(slot_)) markLive();
        return;
    }
    if (Eof()) Raise(err::NoCurrentRecord, kSource);
    leaveEdit();
    step(where_ == Where::Row ? std::ptrdiff_t(slot_) : -1, 1, 1);
}

void Recordset::MovePrevious() {
    requireScrolling();
    if (Bof()) Raise(err::NoCurrentRecord, kSource);
    leaveEdit();
    if (where_ != Where::Row) set_->readAll();
    step(where_ == Where::Row ? std::ptrdiff_t(slot_) : std::ptrdiff_t(set_->size()), -1, 1);
}

void Recordset::Move(int rows) {
    if (rows < 0) requireScrolling();
    leaveEdit();
    requireCurrent();
    if (rows == 0) {
        set_->row(slot_).generation = 0;  // read again on next use
        liveChecked_ = false;
        return;
    }
    step(std::ptrdiff_t(slot_), rows > 0 ? 1 : -1, std::abs(rows));
}

void Recordset::Move(int rows, const dao::Bookmark& start) {
    setBookmark(start);
    Move(rows);
}

void Recordset::step(std::ptrdiff_t from, int direction, int count) {
    std::ptrdiff_t slot = from;
    while (count > 0) {
        slot += direction;
        if (slot < 0) return moveTo(Where::BeforeFirst);
        if (!set_->reach(std::size_t(slot))) return moveTo(Where::AfterLast);
        if (isLive(std::size_t(slot))) --count;
    }
    moveTo(Where::Row, std::size_t(slot));
}

void Recordset::requireCurrent() const {
    if (closed_) Raise(err::ObjectClosed, kSource);
    if (where_ != Where::Row) Raise(err::NoCurrentRecord, kSource);
}

void Recordset::refresh(std::size_t slot) {
    if (type_ == dbOpenSnapshot || type_ == dbOpenForwardOnly) return;
    RefreshRow(*query_, *set_, slot);
}

// Reading the fields of one record one after another checks it once: again
// only after a write or after the set read on.
inline bool Recordset::liveNow() const {
    return liveChecked_ && set_->readings == liveReadings_ && query_->connection().writes() == liveWrites_;
}

void Recordset::requireLiveRow() {
    if (!liveNow()) checkLiveRow();
}

void Recordset::markLive() {
    liveChecked_ = true;
    liveWrites_ = query_->connection().writes();
    liveReadings_ = set_->readings;
}

void Recordset::checkLiveRow() {
    const std::uint64_t generation = query_->connection().generation();
    requireCurrent();
    const KeysetRow& row = set_->row(slot_);
    if (row.generation != generation || !set_->holds(slot_)) refresh(slot_);
    if (row.state != KeysetRow::Live) Raise(err::RecordDeleted, kSource);
    markLive();
}

inline Variant Recordset::currentValue(int column) {
    if (editMode_ != dbEditNone) return buffer_[std::size_t(column)];
    if (!liveNow()) checkLiveRow();
    return set_->value(slot_, std::size_t(column));
}

Variant Recordset::Value(QAnyStringView name) {
    const int column = query_->columnIndex(name);
    if (column < 0) [[unlikely]] return valueByField(name);
    return currentValue(column);
}

// A name that is no column: the fields raise their own error for it.
Variant Recordset::valueByField(QAnyStringView name) { return fields_[name].Value(); }

Variant Recordset::fieldValue(int column) { return currentValue(column); }

std::vector<std::size_t> Recordset::keyedMatches(const LiftedSql& condition) {
    std::vector<std::size_t> matches;
    Statement statement(query_->connection(), query_->keysWhereSql(condition.sql));
    BindAll(statement, query_->parameters());
    BindAll(statement, condition.literals, condition.firstLiteral);
    // The statement reads the rows' values too: the few rows a find is
    // after are kept, so that moving to one reads nothing again.
    constexpr std::size_t kHeldMatches = 16;
    const std::uint64_t generation = query_->connection().generation();
    while (statement.step())
        for (const auto& entry : set_->slotsOf(statement.int64(0))) {
            const std::size_t slot = entry.second;
            if (!isLive(slot) || !set_->isRowOf(slot, statement.get())) continue;
            matches.push_back(slot);
            if (matches.size() <= kHeldMatches && (!set_->holds(slot) || set_->row(slot).generation != generation))
                set_->hold(slot, statement.get(), query_->rowOffset(), generation);
        }
    std::sort(matches.begin(), matches.end());
    return matches;
}

std::vector<std::size_t> Recordset::matchingSlots(const QString& criteria) {
    // Without keys the condition is tried on each row's own values.
    std::vector<std::size_t> matches;
    set_->readAll();
    const auto& columns = query_->columns();
    QStringList names;
    for (std::size_t i = 0; i < columns.size(); ++i)
        names << QStringLiteral("?%1 AS %2").arg(i + 1).arg(QuotedName(columns[i].info.name));
    const LiftedSql shifted = query_->connection().plans().criteria().Criteria(criteria, int(columns.size()) + 1);
    Statement statement(query_->connection(), QStringLiteral("SELECT 1 FROM (SELECT %1) WHERE (%2)")
                                                  .arg(names.join(QStringLiteral(", ")), shifted.sql));
    for (std::size_t slot = 0; slot < set_->size(); ++slot) {
        if (!isLive(slot)) continue;
        statement.reset();
        BindAll(statement, set_->rowValues(slot));
        BindAll(statement, shifted.literals, shifted.firstLiteral);
        if (statement.step()) matches.push_back(slot);
    }
    return matches;
}

std::ptrdiff_t Recordset::findFrom(const QString& criteria, std::ptrdiff_t from, Walk walk) {
    std::vector<std::size_t> matches;
    if (query_->keyed()) {
        const LiftedSql condition = query_->connection().plans().criteria().Criteria(criteria, query_->nextParameter());
        // When SQLite reads every row anyway, the rows are tested in the set's
        // order, up to the first that matches; when an index leads it to the
        // few that match, they are all asked for at once.
        if (query_->readsEveryRow(condition.sql)) return FindInKeyset(*query_, *set_, condition, from, walk);
        matches = keyedMatches(condition);
    } else {
        matches = matchingSlots(criteria);
    }
    if (from < 0) return -1;
    if (walk == Walk::Forward) {
        const auto it = std::lower_bound(matches.begin(), matches.end(), std::size_t(from));
        return it == matches.end() ? -1 : std::ptrdiff_t(*it);
    }
    const auto it = std::upper_bound(matches.begin(), matches.end(), std::size_t(from));
    return it == matches.begin() ? -1 : std::ptrdiff_t(*std::prev(it));
}

// The last slot read, once every row is read; -1 in an empty set.
std::ptrdiff_t Recordset::lastSlot() {
    set_->readAll();
    return std::ptrdiff_t(set_->size()) - 1;
}

void Recordset::find(const QString& criteria, Direction direction) {
    if (closed_) Raise(err::ObjectClosed, kSource);
    requireScrolling();
    // Where the find starts and which way it goes: -1 where nothing is left to find.
    const bool onRow = where_ == Where::Row;
    std::ptrdiff_t from = 0;
    Walk walk = Walk::Forward;
    switch (direction) {
    case Direction::First: break;
    case Direction::Last:
        from = lastSlot();
        walk = Walk::Backward;
        break;
    case Direction::Next:
        if (where_ == Where::AfterLast) from = -1;
        else if (onRow) from = std::ptrdiff_t(slot_) + 1;
        break;
    case Direction::Previous:
        walk = Walk::Backward;
        if (where_ == Where::BeforeFirst) from = -1;
        else from = onRow ? std::ptrdiff_t(slot_) - 1 : lastSlot();
        break;
    }
    const std::ptrdiff_t found = findFrom(criteria, from, walk);
    noMatch_ = found < 0;
    if (noMatch_) return;
    leaveEdit();
    moveTo(Where::Row, std::size_t(found));
}

void Recordset::FindFirst(const QString& criteria) { find(criteria, Direction::First); }
void Recordset::FindLast(const QString& criteria) { find(criteria, Direction::Last); }
void Recordset::FindNext(const QString& criteria) { find(criteria, Direction::Next); }
void Recordset::FindPrevious(const QString& criteria) { find(criteria, Direction::Previous); }

RecordsetPtr Recordset::OpenRecordset(int type) {
    if (closed_) Raise(err::ObjectClosed, kSource);
    requireScrolling();
    if (filter_.trimmed().isEmpty()) return std::make_unique<Recordset>(query_, type, options_);
    if (query_->keyed()) {
        const LiftedSql condition = query_->connection().plans().criteria().Criteria(filter_, query_->nextParameter());
        // Its values follow the query's own parameters, from the number of its first.
        std::vector<Variant> values(std::size_t(condition.firstLiteral - query_->nextParameter()), Variant::Null());
        values.insert(values.end(), condition.literals.begin(), condition.literals.end());
        return std::make_unique<Recordset>(query_->restricted(condition.sql, values), type, options_);
    }
    const std::vector<std::size_t> matches = matchingSlots(filter_);
    auto filtered = RecordsetPtr(std::unique_ptr<Recordset>(new Recordset(query_, type, options_)));
    auto set = std::make_shared<Keyset>(set_->width);
    set->id = filtered->set_->id;
    for (std::size_t slot : matches) set->append(set_->row(slot), set_->rowValues(slot).data());
    filtered->set_ = set;
    filtered->moveTo(Where::BeforeFirst);
    if (set->size() > 0) filtered->moveTo(Where::Row, 0);
    return filtered;
}

RecordsetPtr Recordset::Clone() {
    if (closed_) Raise(err::ObjectClosed, kSource);
    requireScrolling();
    auto clone = RecordsetPtr(std::unique_ptr<Recordset>(new Recordset(query_, type_, options_, set_)));
    return clone;
}

dao::Bookmark Recordset::Bookmark() const {
    requireCurrent();
    dao::Bookmark bookmark;
    QDataStream out(&bookmark, QIODevice::WriteOnly);
    out << quint64(set_->id) << quint64(slot_);
    return bookmark;
}

void Recordset::setBookmark(const dao::Bookmark& bookmark) {
    requireScrolling();
    QDataStream in(bookmark);
    quint64 id = 0;
    quint64 slot = 0;
    in >> id >> slot;
    if (in.status() != QDataStream::Ok || id != set_->id || slot >= set_->size())
        Raise(err::InvalidBookmark, kSource);
    leaveEdit();
    moveTo(Where::Row, std::size_t(slot));
    if (!isLive(slot_)) Raise(err::RecordDeleted, kSource);
}

dao::Bookmark Recordset::LastModified() const {
    if (lastModified_ < 0) Raise(err::NoCurrentRecord, kSource);
    dao::Bookmark bookmark;
    QDataStream out(&bookmark, QIODevice::WriteOnly);
    out << quint64(set_->id) << quint64(lastModified_);
    return bookmark;
}

int Recordset::liveBefore(std::size_t slot) const {
    if (set_->deleted == 0) return int(slot);
    int count = 0;
    for (std::size_t i = 0; i < slot; ++i)
        if (isLive(i)) ++count;
    return count;
}

int Recordset::AbsolutePosition() const {
    if (editMode_ == dbEditAdd || where_ != Where::Row) return -1;
    return liveBefore(slot_);
}

void Recordset::setAbsolutePosition(int position) {
    requireScrolling();
    if (position < 0 || position >= RecordCount()) Raise(err::InvalidArgument, kSource);
    leaveEdit();
    for (std::size_t i = 0; i < set_->size(); ++i) {
        if (!isLive(i)) continue;
        if (position-- == 0) return moveTo(Where::Row, i);
    }
}

void Recordset::Requery() {
    if (closed_) Raise(err::ObjectClosed, kSource);
    leaveEdit();
    // A reading that fails (a file that cannot be read now) leaves the rows
    // read before with no current record among them: the set never stands
    // on a row it no longer holds, and counts its rows as before.
    lastModified_ = -1;
    noMatch_ = false;
    moveTo(Where::Nowhere);
    std::shared_ptr<Keyset> again = LoadKeyset(query_, ReadingOf(*query_, type_));
    const bool rows = again->reach(0);
    set_ = std::move(again);
    moveTo(rows ? Where::Row : Where::BeforeFirst, 0);
}

void Recordset::Close() {
    if (editMode_ != dbEditNone) CancelUpdate();
    closed_ = true;
    set_ = std::make_shared<Keyset>(set_->width);
    moveTo(Where::Nowhere);
}

}  // namespace dao
