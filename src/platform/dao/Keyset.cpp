#include "platform/dao/Keyset.h"

#include "platform/dao/Connection.h"
#include "platform/dao/Query.h"
#include "platform/dao/SqlShape.h"
#include "platform/dao/Statement.h"
#include "platform/dao/StoredValue.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>

namespace dao {
namespace {

std::uint64_t NextKeysetId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// The type of a computed column is the type of its first value that is not Null.
void LearnComputedType(Column& c, sqlite3_stmt* stmt, int column) {
    if (c.info.declared || c.info.type != 0 || sqlite3_column_type(stmt, column) == SQLITE_NULL) return;
    c.info.type = TypeOfComputed(stmt, column);
    c.info.size = c.info.type == 10 ? 255 : 8;
}

int StoredType(const Column& c) { return c.info.declared ? c.info.type : 0; }

// The row's values from a statement, the columns starting at offset.
void ReadRow(Query& query, sqlite3_stmt* stmt, int offset, Keyset& set, std::size_t slot) {
    auto& columns = query.columns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        LearnComputedType(columns[i], stmt, int(i) + offset);
        set.setStored(slot, i, PeekStored(stmt, int(i) + offset, StoredType(columns[i])));
    }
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
    return true;
}

}  // namespace

Keyset::Keyset(std::size_t width) : width(width) {}

std::vector<Variant> Keyset::rowValues(std::size_t slot) const {
    std::vector<Variant> values;
    values.reserve(width);
    for (std::size_t column = 0; column < width; ++column) values.push_back(value(slot, column));
    return values;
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

std::vector<std::size_t> Keyset::slotsOf(std::int64_t key) {
    if (!indexed_) index();
    std::vector<std::size_t> matches;
    for (auto it = slotsByKey_.find(key); it != slotsByKey_.end() && it.key() == key; ++it) matches.push_back(it.value());
    return matches;
}

std::size_t Keyset::addRow(const KeysetRow& row) {
    const std::size_t slot = rows.size();
    if (indexed_ && row.keyed) slotsByKey_.insert(row.key, slot);
    rows.push_back(row);
    if (slot % kRowsPerChunk == 0) chunks_.push_back(std::make_unique<Cell[]>(kRowsPerChunk * std::max<std::size_t>(width, 1)));
    return slot;
}

void Keyset::append(const KeysetRow& row, const Variant* values) {
    const std::size_t slot = addRow(row);
    for (std::size_t column = 0; column < width; ++column) setValue(slot, column, values[column]);
}

void Keyset::index() {
    slotsByKey_.reserve(qsizetype(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].keyed) slotsByKey_.insert(rows[i].key, i);
    indexed_ = true;
}

std::shared_ptr<Keyset> LoadKeyset(Query& query) {
    auto set = std::make_shared<Keyset>(query.columns().size());
    set->id = NextKeysetId();
    Statement statement(query.connection(), query.listSql());
    BindAll(statement, query.parameters());
    const std::uint64_t generation = query.connection().generation();
    const int offset = query.keyed() ? 1 : 0;
    while (statement.step()) {
        KeysetRow row;
        if (query.keyed()) {
            sqlite3_value* key = sqlite3_column_value(statement.get(), 0);
            row.keyed = sqlite3_value_type(key) != SQLITE_NULL;
            if (row.keyed) row.key = sqlite3_value_int64(key);
        }
        row.generation = generation;
        ReadRow(query, statement.get(), offset, *set, set->addRow(row));
    }
    return set;
}

void RefreshRow(Query& query, Keyset& set, std::size_t slot) {
    KeysetRow& row = set.rows[slot];
    const std::uint64_t generation = query.connection().generation();
    if (!row.keyed || row.state != KeysetRow::Live || row.generation == generation) return;
    Statement statement(query.connection(), query.rowSql());
    BindAll(statement, query.parameters());
    statement.bindInt64(query.nextParameter(), row.key);
    if (statement.step()) {
        auto& columns = query.columns();
        for (std::size_t i = 0; i < columns.size(); ++i) {
            LearnComputedType(columns[i], statement.get(), int(i) + 1);
            set.setValue(slot, i, ReadStored(statement.get(), int(i) + 1, StoredType(columns[i])));
        }
    } else if (!ReadBaseColumns(query, row, set, slot)) {
        row.state = KeysetRow::Gone;
    }
    row.generation = generation;
}

}  // namespace dao
