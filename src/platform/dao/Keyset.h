#pragma once

#include "platform/dao/Variant.h"

#include <QMultiHash>

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

struct sqlite3_stmt;

namespace dao {

class Query;

// One row of a record set: its key in the base table and when its values were read.
struct KeysetRow {
    enum State : char { Live, Deleted, Gone };  // Deleted through a record set, Gone when found missing
    std::int64_t key = 0;
    bool keyed = false;
    State state = Live;
    std::uint64_t generation = 0;  // the connection's generation when values were read
};

// The rows of a record set in query order, shared by the record set and its clones.
struct Keyset {
    explicit Keyset(std::size_t width);

    std::size_t width;  // values per row
    std::deque<KeysetRow> rows;
    std::size_t deleted = 0;
    std::uint64_t id = 0;  // tells bookmarks of this set from those of another

    Variant* values(std::size_t slot) { return chunks_[slot / rowsPerChunk_].get() + (slot % rowsPerChunk_) * width; }
    std::vector<std::size_t> slotsOf(std::int64_t key);
    // Adds a row and returns its values, to be filled.
    Variant* addRow(const KeysetRow& row);
    void append(const KeysetRow& row, const Variant* values);

private:
    void index();
    // Values are kept in chunks of moderate size rather than one growing
    // array: opening a large record set then reuses freed memory instead of
    // touching fresh pages at every growth.
    std::size_t rowsPerChunk_;
    std::vector<std::unique_ptr<Variant[]>> chunks_;
    QMultiHash<std::int64_t, std::size_t> slotsByKey_;
    bool indexed_ = false;
};

// Runs the query once and keeps every row with its key and values.
std::shared_ptr<Keyset> LoadKeyset(Query& query);

// Reads a row again by its key when the data may have changed since it was
// read. A row that no longer meets the query keeps its place with the values
// of its base table; a row that no longer exists becomes Gone.
void RefreshRow(Query& query, Keyset& set, std::size_t slot);

// Values of one row of a statement, the columns starting at offset.
void ReadRow(Query& query, sqlite3_stmt* stmt, int offset, Variant* values);

}  // namespace dao
