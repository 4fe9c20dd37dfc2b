#include "platform/dao/Keyset.h"

#include "platform/dao/Connection.h"
#include "platform/dao/Query.h"
#include "platform/dao/SqlShape.h"
#include "platform/dao/Statement.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>

namespace dao {
namespace {

std::uint64_t NextKeysetId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

bool ReadBaseColumns(Query& query, const KeysetRow& row, Variant* values) {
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
    for (std::size_t k = 0; k < targets.size(); ++k) {
        const Column& c = columns[targets[k]];
        values[targets[k]] = ReadStored(statement.get(), int(k) + 1, c.info.declared ? c.info.type : 0);
    }
    return true;
}

}  // namespace

std::vector<std::size_t> Keyset::slotsOf(std::int64_t key) {
    if (!indexed_) index();
    std::vector<std::size_t> matches;
    for (auto it = slotsByKey_.find(key); it != slotsByKey_.end() && it.key() == key; ++it) matches.push_back(it.value());
    return matches;
}

Keyset::Keyset(std::size_t width) : width(width), rowsPerChunk_(std::max<std::size_t>(1, 2048 / std::max<std::size_t>(1, width))) {}

Variant* Keyset::addRow(const KeysetRow& row) {
    const std::size_t slot = rows.size();
    if (indexed_ && row.keyed) slotsByKey_.insert(row.key, slot);
    rows.push_back(row);
    if (slot / rowsPerChunk_ == chunks_.size()) chunks_.push_back(std::make_unique<Variant[]>(rowsPerChunk_ * width));
    return values(slot);
}

void Keyset::append(const KeysetRow& row, const Variant* source) {
    std::copy(source, source + width, addRow(row));
}

void Keyset::index() {
    slotsByKey_.reserve(qsizetype(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].keyed) slotsByKey_.insert(rows[i].key, i);
    indexed_ = true;
}

void ReadRow(Query& query, sqlite3_stmt* stmt, int offset, Variant* values) {
    auto& columns = query.columns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        Column& c = columns[i];
        if (c.info.declared) {
            values[i] = ReadStored(stmt, int(i) + offset, c.info.type);
            continue;
        }
        if (c.info.type == 0 && sqlite3_column_type(stmt, int(i) + offset) != SQLITE_NULL) {
            c.info.type = TypeOfComputed(stmt, int(i) + offset);
            c.info.size = c.info.type == 10 ? 255 : 8;
        }
        values[i] = ReadStored(stmt, int(i) + offset, 0);
    }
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
        if (query.keyed() && !statement.isNull(0)) {
            row.keyed = true;
            row.key = statement.int64(0);
        }
        row.generation = generation;
        ReadRow(query, statement.get(), offset, set->addRow(row));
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
        ReadRow(query, statement.get(), 1, set.values(slot));
    } else if (!ReadBaseColumns(query, row, set.values(slot))) {
        row.state = KeysetRow::Gone;
    }
    row.generation = generation;
}

}  // namespace dao
