#pragma once

#include "platform/dao/FieldType.h"
#include "platform/dao/StoredValue.h"
#include "platform/dao/Variant.h"

#include <QMultiHash>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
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
// Values read from the file are kept compact (numbers as they are, texts as
// UTF-8 in one buffer) and become Variants only when a field is read, so that
// opening a large record set builds no string that nobody reads.
struct Keyset {
    explicit Keyset(std::size_t width);

    std::size_t width;  // values per row
    std::vector<KeysetRow> rows;
    std::size_t deleted = 0;
    std::uint64_t id = 0;  // tells bookmarks of this set from those of another

    inline Variant value(std::size_t slot, std::size_t column) const;
    std::vector<Variant> rowValues(std::size_t slot) const;
    void setValue(std::size_t slot, std::size_t column, const Variant& value);
    inline void setStored(std::size_t slot, std::size_t column, const StoredValue& value);

    std::vector<std::size_t> slotsOf(std::int64_t key);
    // Adds a row with Null values and returns its slot.
    std::size_t addRow(const KeysetRow& row);
    void append(const KeysetRow& row, const Variant* values);

private:
    // One value: a number in place, a text read from the file in texts_,
    // any other text, a date or Empty boxed.
    struct Cell {
        union {
            std::int64_t integer;
            double real;
            struct {
                std::uint32_t offset;
                std::uint32_t length;
            } text;
        };
        VarType type = VarType::Null;
        bool boxed = false;  // integer indexes boxed_
        Cell() : integer(0) {}
    };

    // Rows are kept in chunks rather than one growing array: a large record
    // set then grows without copying what it holds.
    static constexpr std::size_t kRowsPerChunk = 256;
    Cell& cell(std::size_t slot, std::size_t column) {
        return chunks_[slot / kRowsPerChunk][(slot % kRowsPerChunk) * width + column];
    }
    const Cell& cell(std::size_t slot, std::size_t column) const {
        return chunks_[slot / kRowsPerChunk][(slot % kRowsPerChunk) * width + column];
    }
    void index();

    std::vector<std::unique_ptr<Cell[]>> chunks_;
    std::string texts_;
    std::deque<Variant> boxed_;  // one per cell at most, reused when the cell is written again
    QMultiHash<std::int64_t, std::size_t> slotsByKey_;
    bool indexed_ = false;
};

inline Variant Keyset::value(std::size_t slot, std::size_t column) const {
    const Cell& c = cell(slot, column);
    if (c.boxed) return boxed_[std::size_t(c.integer)];
    StoredValue stored;
    stored.type = c.type;
    switch (c.type) {
    case VarType::Single:
    case VarType::Double: stored.real = c.real; break;
    case VarType::String:
        stored.text = texts_.data() + c.text.offset;
        stored.length = int(c.text.length);
        break;
    default: stored.integer = c.integer; break;
    }
    return stored.toVariant();
}

inline void Keyset::setStored(std::size_t slot, std::size_t column, const StoredValue& value) {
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

// Runs the query once and keeps every row with its key and values.
std::shared_ptr<Keyset> LoadKeyset(Query& query);

// Reads a row again by its key when the data may have changed since it was
// read. A row that no longer meets the query keeps its place with the values
// of its base table; a row that no longer exists becomes Gone.
void RefreshRow(Query& query, Keyset& set, std::size_t slot);

}  // namespace dao
