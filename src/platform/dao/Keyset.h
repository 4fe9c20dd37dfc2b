#pragma once

#include "platform/dao/Variant.h"

#include <QMultiHash>

#include <cstdint>
#include <memory>
#include <vector>

struct sqlite3_stmt;

namespace dao {

class Query;

// One row of a record set: its key in the base table and the values last read.
struct KeysetRow {
    enum State : char { Live, Deleted, Gone };  // Deleted through a record set, Gone when found missing
    std::int64_t key = 0;
    bool keyed = false;
    State state = Live;
    std::uint64_t generation = 0;  // the connection's generation when values were read
    std::vector<Variant> values;
};

// The rows of a record set in query order, shared by the record set and its clones.
struct Keyset {
    std::vector<KeysetRow> rows;
    std::size_t deleted = 0;
    std::uint64_t id = 0;  // tells bookmarks of this set from those of another

    std::vector<std::size_t> slotsOf(std::int64_t key);
    void append(KeysetRow row);

private:
    void index();
    QMultiHash<std::int64_t, std::size_t> slotsByKey_;
    bool indexed_ = false;
};

// Runs the query once and keeps every row with its key and values.
std::shared_ptr<Keyset> LoadKeyset(Query& query);

// Reads the row again by its key when the data may have changed since it was
// read. A row that no longer meets the query keeps its place with the values
// of its base table; a row that no longer exists becomes Gone.
void RefreshRow(Query& query, KeysetRow& row);

// Values of one row of a statement, the columns starting at offset.
std::vector<Variant> ReadRow(Query& query, sqlite3_stmt* stmt, int offset);

}  // namespace dao
