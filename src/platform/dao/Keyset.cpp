#include "platform/dao/Keyset.h"

#include "platform/dao/Connection.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/JetSql.h"
#include "platform/dao/Query.h"
#include "platform/dao/Statement.h"
#include "platform/dao/StoredValue.h"

#include <QCoreApplication>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <optional>

namespace dao {
namespace {

std::uint64_t NextKeysetId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// The type of a computed column is the type of its first value that is not Null.
void LearnComputedType(Query& query, std::size_t index, sqlite3_stmt* stmt, int column) {
    const Column& c = query.columns()[index];
    if (c.info.declared || c.info.type != 0 || sqlite3_column_type(stmt, column) == SQLITE_NULL) return;
    const int type = TypeOfComputed(stmt, column);
    query.learnType(index, type, type == 10 ? 255 : 8);
}

int StoredType(const Column& c) { return c.info.declared ? c.info.type : 0; }

// A statement still being read keeps the file locked for reading, and other
// programs could not write it while a window shows a record set: what is left
// is read when the program next waits for the user. The sets opened meanwhile
// wait together for one event, in the order opened: an import opens one for
// each row it writes, and an event posted for each wakes the event loop each time.
void FinishWhenIdle(const std::shared_ptr<Keyset>& set) {
    static std::vector<std::weak_ptr<Keyset>> waiting;
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) return;
    waiting.push_back(set);
    if (waiting.size() > 1) return;
    QMetaObject::invokeMethod(
        application,
        [] {
            const std::vector<std::weak_ptr<Keyset>> sets = std::move(waiting);
            waiting.clear();
            for (const std::weak_ptr<Keyset>& weak : sets)
                if (auto held = weak.lock()) held->finishLater();
        },
        Qt::QueuedConnection);
}

bool ReadBaseColumns(Query& query, const KeysetRow& row, Keyset& set, std::size_t slot) {
    QStringList names;
    std::vector<std::size_t> targets;
    const auto& columns = query.columns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].table.compare(query.baseTable(), Qt::CaseInsensitive) != 0 || columns[i].origin.isEmpty())
            continue;
        names << QuotedName(columns[i].origin);
        targets.push_back(i);
    }
    Statement statement(query.connection(), QStringLiteral("SELECT 1%1%2 FROM %3 WHERE rowid = ?1")
                                                .arg(names.isEmpty() ? QString() : QStringLiteral(", "),
                                                     names.join(QStringLiteral(", ")), QuotedName(query.baseTable())));
    statement.bindInt64(1, row.key);
    if (!statement.step()) return false;
    for (std::size_t k = 0; k < targets.size(); ++k)
        set.setValue(slot, targets[k], ReadStored(statement.get(), int(k) + 1, StoredType(columns[targets[k]])));
    set.markHeld(slot);
    return true;
}

// A row read for the first time is read with the rows after it that were not
// read either, up to a statement's worth, in one statement: a walk over the
// records then asks the file once for many of them. The rows come at the
// connection's generation, as if each were read when reached. Over a join,
// rows that share a key each take the row of their own joined rows. A row
// that no longer meets the query, whose joined rows are not known or have
// changed, or whose key (with its joined rows) gives several rows, is left to
// be read on its own.
void ReadAhead(Query& query, Keyset& set, std::size_t slot, std::uint64_t generation) {
    std::vector<std::pair<std::int64_t, std::size_t>> wanted;  // key, slot; sorted by key
    const bool joined = set.joinedKeys > 0;
    for (std::size_t next = slot; next < set.size() && wanted.size() < std::size_t(Query::kRowsByKey); ++next) {
        const KeysetRow& row = set.row(next);
        if (!row.keyed || row.state != KeysetRow::Live || set.holds(next) || (joined && !row.joined)) break;
        const auto entry = std::make_pair(row.key, next);
        const auto at = std::lower_bound(wanted.begin(), wanted.end(), entry);
        if (!joined && at != wanted.end() && at->first == row.key) break;
        wanted.insert(at, entry);
    }
    if (wanted.size() < 2) return;
    Statement statement(query.connection(), query.rowsSql());
    BindAll(statement, query.parameters());
    for (int k = 0; k < Query::kRowsByKey; ++k)
        statement.bindInt64(query.nextParameter() + k, wanted[std::min(std::size_t(k), wanted.size() - 1)].first);
    std::vector<bool> read(wanted.size());
    const auto& columns = query.columns();
    const int offset = query.rowOffset();
    while (statement.step()) {
        const std::int64_t key = sqlite3_column_int64(statement.get(), 0);
        auto at = std::lower_bound(wanted.begin(), wanted.end(), std::make_pair(key, std::size_t(0)));
        while (at != wanted.end() && at->first == key && !set.sameJoined(at->second, statement.get())) ++at;
        if (at == wanted.end() || at->first != key) continue;
        const std::size_t index = std::size_t(at - wanted.begin());
        KeysetRow& row = set.row(at->second);
        if (read[index]) {
            row.held = false;
            continue;
        }
        read[index] = true;
        for (std::size_t i = 0; i < columns.size(); ++i) LearnComputedType(query, i, statement.get(), int(i) + offset);
        set.hold(at->second, statement.get(), offset, generation);
    }
}

// Reads slot from the rows its key gives: over a join, the one with its own
// joined rows, or else the first when the base row may now join others.
// False when none is its row: the row no longer meets the query.
bool ReadOwnRow(Query& query, Keyset& set, std::size_t slot, Statement& statement) {
    const int offset = query.rowOffset();
    bool read = false;
    std::optional<bool> mayJoinOthers;
    while (statement.step()) {
        const bool same = set.sameJoined(slot, statement.get());
        if (!same) {
            if (read) continue;
            if (!mayJoinOthers) mayJoinOthers = set.mayJoinOthers(slot);
            if (!*mayJoinOthers) continue;
        }
        const auto& columns = query.columns();
        for (std::size_t i = 0; i < columns.size(); ++i) {
            LearnComputedType(query, i, statement.get(), int(i) + offset);
            set.setValue(slot, i, ReadStored(statement.get(), int(i) + offset, StoredType(query.columns()[i])));
        }
        if (set.joinedKeys > 0) set.keepJoined(slot, statement.get());
        set.markHeld(slot);
        read = true;
        if (same) break;
    }
    return read;
}

}  // namespace

Keyset::Keyset(std::size_t width, std::size_t joinedKeys) : width(width), joinedKeys(joinedKeys) {}

Keyset::~Keyset() {
    if (source_) source_->query->connection().endRead(this);
}

Keyset::Cell& Keyset::cell(std::size_t slot, std::size_t column) {
    const std::size_t inChunk = slot % kRowsPerChunk;
    std::unique_ptr<Cell[]>& block = chunks_[slot / kRowsPerChunk]->blocks[inChunk / kRowsPerBlock];
    if (!block) block = std::make_unique<Cell[]>(kRowsPerBlock * std::max<std::size_t>(width, 1));
    return block[(inChunk % kRowsPerBlock) * width + column];
}

std::vector<Variant> Keyset::rowValues(std::size_t slot) const {
    std::vector<Variant> values;
    values.reserve(width);
    for (std::size_t column = 0; column < width; ++column) values.push_back(value(slot, column));
    return values;
}

void Keyset::setStored(std::size_t slot, std::size_t column, const StoredValue& value) {
    Cell& c = cell(slot, column);
    if (c.boxed) {
        // Written again after a refresh: the cell keeps its box, so a row read
        // many times over takes no more room.
        boxed_[std::size_t(c.integer)] = value.toVariant();
        return;
    }
    c.type = value.type;
    switch (value.type) {
    case VarType::Single:
    case VarType::Double: c.real = value.real; break;
    case VarType::String:
        c.text.offset = std::uint32_t(texts_.size());
        c.text.length = std::uint32_t(value.length);
        texts_.append(value.text, std::size_t(value.length));
        break;
    default: c.integer = value.integer; break;
    }
}

void Keyset::setValue(std::size_t slot, std::size_t column, const Variant& value) {
    Cell& c = cell(slot, column);
    if (c.boxed) {
        boxed_[std::size_t(c.integer)] = value;
        return;
    }
    c.type = value.type();
    switch (value.type()) {
    case VarType::Null: return;
    case VarType::Boolean: c.integer = value.toBool() ? 1 : 0; return;
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long: c.integer = value.toInt64(); return;
    case VarType::Currency: c.integer = value.toCurrency().ticks(); return;
    case VarType::Single:
    case VarType::Double: c.real = value.toDouble(); return;
    default: break;
    }
    c.boxed = true;
    c.integer = std::int64_t(boxed_.size());
    boxed_.push_back(value);
}

void Keyset::markHeld(std::size_t slot) {
    row(slot).held = true;
    if (slot == sourceSlot_) sourceSlot_ = std::size_t(-1);
}

std::size_t Keyset::addRow(const KeysetRow& row) {
    const std::size_t slot = size();
    if (indexed_ && row.keyed) {
        const auto entry = std::make_pair(row.key, slot);
        slotsByKey_.insert(std::upper_bound(slotsByKey_.begin(), slotsByKey_.end(), entry), entry);
    }
    return pushRow(row);
}

void Keyset::addChunk() {
    chunks_.push_back(std::make_unique<Chunk>());
    if (joinedKeys > 0) chunks_.back()->joined = std::make_unique<JoinedKey[]>(kRowsPerChunk * joinedKeys);
}

void Keyset::keepJoined(std::size_t slot, sqlite3_stmt* stmt) {
    JoinedKey* keys = joinedOf(slot);
    for (std::size_t k = 0; k < joinedKeys; ++k) {
        keys[k].null = sqlite3_column_type(stmt, int(k) + 1) == SQLITE_NULL;
        keys[k].rowid = sqlite3_column_int64(stmt, int(k) + 1);
    }
    row(slot).joined = true;
}

bool Keyset::sameJoined(std::size_t slot, sqlite3_stmt* stmt) const {
    if (joinedKeys == 0) return true;
    if (!row(slot).joined) return false;
    const JoinedKey* keys = joinedOf(slot);
    for (std::size_t k = 0; k < joinedKeys; ++k) {
        const bool null = sqlite3_column_type(stmt, int(k) + 1) == SQLITE_NULL;
        if (null != keys[k].null || (!null && sqlite3_column_int64(stmt, int(k) + 1) != keys[k].rowid)) return false;
    }
    return true;
}

bool Keyset::mayJoinOthers(std::size_t slot) {
    return !row(slot).joined || slotsOf(row(slot).key).size() < 2;
}

std::size_t Keyset::append(const KeysetRow& row, const Variant* values) {
    readAll();
    KeysetRow added = row;
    added.joined = false;  // its joined rows are those it is first read with
    const std::size_t slot = addRow(added);
    if (!values) return slot;
    for (std::size_t column = 0; column < width; ++column) setValue(slot, column, values[column]);
    markHeld(slot);
    return slot;
}

void Keyset::index() {
    readAll();
    slotsByKey_.reserve(size());
    for (std::size_t i = first_; i < size(); ++i)
        if (row(i).keyed) slotsByKey_.emplace_back(row(i).key, i);
    std::sort(slotsByKey_.begin(), slotsByKey_.end());
    indexed_ = true;
}

bool Keyset::noLiveRows() {
    if (deleted == 0) return !reach(0);
    for (std::size_t i = first_; reach(i); ++i)
        if (row(i).state != KeysetRow::Deleted) return false;
    return true;
}

void Keyset::readAll() {
    // The row the statement stands on may be the one being edited: its values
    // stay at hand for what the write leaves unchanged.
    if (sourceSlot_ != std::size_t(-1) && source_->reading == Reading::Stream) holdSourceRow();
    while (readRow()) {
    }
}

void Keyset::finishLater() {
    try {
        readAll();
    } catch (const DaoError&) {
        // Nobody asked: the failure is raised to the next one who reads.
        failure_ = std::current_exception();
    }
}

void Keyset::holdSourceRow() {
    const std::size_t slot = sourceSlot_;
    hold(slot, source_->stmt, source_->offset, row(slot).generation);
}

void Keyset::hold(std::size_t slot, sqlite3_stmt* stmt, int offset, std::uint64_t generation) {
    for (std::size_t i = 0; i < width; ++i) setStored(slot, i, PeekStored(stmt, int(i) + offset, types_[i]));
    if (joinedKeys > 0) keepJoined(slot, stmt);
    markHeld(slot);
    row(slot).generation = generation;
}

bool Keyset::readRow() {
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
    if (!source_) return false;
    Source& source = *source_;
    ++readings;
    bool more = false;
    try {
        more = source.statement->step();
    } catch (const DaoError&) {
        endSource();
        throw;
    }
    if (!more) {
        endSource();
        return false;
    }
    sqlite3_stmt* stmt = source.stmt;
    KeysetRow row;
    if (source.keyColumn >= 0) {
        // A rowid is hardly ever 0: only then is it asked whether it is Null.
        row.key = sqlite3_column_int64(stmt, source.keyColumn);
        row.keyed = row.key != 0 || sqlite3_column_type(stmt, source.keyColumn) != SQLITE_NULL;
    }
    row.generation = source.generation;
    const std::size_t slot = pushRow(row);
    if (joinedKeys > 0 && row.keyed) keepJoined(slot, stmt);
    if (source.reading == Reading::Forward) {
        first_ = slot;
        if (slot % kRowsPerChunk == 0 && slot > 0) chunks_[slot / kRowsPerChunk - 1].reset();
        sourceSlot_ = slot;
        return true;
    }
    if (indexed_ && row.keyed) slotsByKey_.emplace_back(row.key, slot);
    // A row without a key cannot be read again: its values are kept.
    if (source.reading == Reading::All || !row.keyed) {
        for (std::size_t i = 0; i < width; ++i) {
            LearnComputedType(*source.query, i, stmt, int(i) + source.offset);
            setStored(slot, i, PeekStored(stmt, int(i) + source.offset, types_[i]));
        }
        sourceSlot_ = std::size_t(-1);
        markHeld(slot);
    } else {
        sourceSlot_ = slot;
    }
    return true;
}

void Keyset::endSource() {
    if (!source_) return;
    ++readings;
    sourceSlot_ = std::size_t(-1);
    source_->query->connection().endRead(this);
    source_.reset();
}

std::shared_ptr<Keyset> LoadKeyset(const std::shared_ptr<Query>& query, Reading reading) {
    // A forward reading never reads a row again, so it asks for no keys.
    const bool keyed = reading != Reading::Forward;
    auto set = std::make_shared<Keyset>(query->columns().size(), keyed ? std::size_t(query->joinedKeys()) : 0);
    set->id = NextKeysetId();
    auto source = std::make_unique<Keyset::Source>();
    source->query = query;
    source->statement = std::make_unique<Statement>(query->connection(), keyed ? query->listSql() : query->plainSql());
    source->stmt = source->statement->get();
    BindAll(*source->statement, query->parameters());
    for (const Column& c : query->columns()) set->types_.push_back(StoredType(c));
    source->keyColumn = keyed ? query->keyColumn() : -1;
    source->offset = keyed ? query->valueOffset() : 0;
    source->generation = query->connection().generation();
    source->reading = reading;
    set->source_ = std::move(source);
    if (reading == Reading::All) {
        set->readAll();
        return set;
    }
    if (reading == Reading::Stream) {
        query->connection().beginRead(set.get());
        FinishWhenIdle(set);
    }
    return set;
}

void RefreshRow(Query& query, Keyset& set, std::size_t slot) {
    KeysetRow& row = set.row(slot);
    const std::uint64_t generation = query.connection().generation();
    if (!row.keyed || row.state != KeysetRow::Live || (row.generation == generation && set.holds(slot))) return;
    if (!set.holds(slot)) {
        ReadAhead(query, set, slot, generation);
        if (set.holds(slot)) return;
    }
    Statement statement(query.connection(), query.rowSql());
    BindAll(statement, query.parameters());
    statement.bindInt64(query.nextParameter(), row.key);
    if (!ReadOwnRow(query, set, slot, statement) && !ReadBaseColumns(query, row, set, slot)) row.state = KeysetRow::Gone;
    row.generation = generation;
}

}  // namespace dao
