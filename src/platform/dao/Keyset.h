#pragma once

#include "platform/dao/Connection.h"
#include "platform/dao/FieldType.h"
#include "platform/dao/StoredValue.h"
#include "platform/dao/Variant.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

struct sqlite3_stmt;

namespace dao {

class Query;
class Statement;

// One row of a record set: its key in the base table and when its values were read.
struct KeysetRow {
    enum State : char { Live, Deleted, Gone };  // Deleted through a record set, Gone when found missing
    std::int64_t key = 0;
    std::uint64_t generation = 0;  // the connection's generation when the row was read
    bool keyed = false;
    bool held = false;  // its values are kept in the set
    bool joined = false;  // the rowids of its joined rows are kept in the set
    State state = Live;
};

// How a record set takes the rows of its query.
enum class Reading {
    All,      // every row with its values at opening
    Stream,   // rows as they are reached, keeping their keys; values are read
              // from the running statement, or again by key when a row is revisited
    Forward,  // rows as they are reached, keeping only the last one
};

// The rows of a record set in query order, shared by the record set and its clones.
// Values kept are compact (numbers as they are, texts as UTF-8 in one buffer)
// and become Variants only when a field is read, so that reading a large
// record set builds no string that nobody reads.
class Keyset final : public PendingRead {
public:
    // joinedKeys: the rowids of the other tables of a join that each row keeps (see Query::joinedKeys).
    explicit Keyset(std::size_t width, std::size_t joinedKeys = 0);
    ~Keyset();
    Keyset(const Keyset&) = delete;
    Keyset& operator=(const Keyset&) = delete;

    std::size_t width;  // values per row
    const std::size_t joinedKeys;
    std::size_t deleted = 0;
    std::uint64_t id = 0;  // tells bookmarks of this set from those of another
    // Counts the steps of the running statement: the values of a row not held
    // are at hand only until the next one.
    std::uint64_t readings = 0;

    // Rows read so far; a set still reading has more to come.
    std::size_t size() const { return size_; }
    KeysetRow& row(std::size_t slot) { return chunks_[slot / kRowsPerChunk]->rows[slot % kRowsPerChunk]; }
    const KeysetRow& row(std::size_t slot) const { return chunks_[slot / kRowsPerChunk]->rows[slot % kRowsPerChunk]; }
    // Reads on until slot exists; false when the rows end before it.
    bool reach(std::size_t slot) {
        while (slot >= size())
            if (!readRow()) return false;
        return true;
    }
    void readAll();
    // No row is left that was not deleted.
    bool noLiveRows();
    // The values of slot can be given without going to the file again.
    bool holds(std::size_t slot) const { return slot == sourceSlot_ || row(slot).held; }
    // slot is the row the running query stands on.
    bool running(std::size_t slot) const { return slot == sourceSlot_; }

    inline Variant value(std::size_t slot, std::size_t column) const;
    std::vector<Variant> rowValues(std::size_t slot) const;
    void setValue(std::size_t slot, std::size_t column, const Variant& value);
    void setStored(std::size_t slot, std::size_t column, const StoredValue& value);
    // The values of slot have just been written in by setValue or setStored.
    void markHeld(std::size_t slot);
    // Keeps the values of slot from a statement that reads the query's columns
    // from offset on, at the connection's generation. The rowids of its joined
    // rows, when the set keeps them, are the statement's columns 1 on.
    void hold(std::size_t slot, sqlite3_stmt* stmt, int offset, std::uint64_t generation);
    // Keeps the rowids of the joined rows of slot from the statement's columns 1 on.
    void keepJoined(std::size_t slot, sqlite3_stmt* stmt);
    // The statement's row, read by the key of slot with the rowids of its
    // joined rows from column 1 on, is the row of slot: a set without joined
    // rowids has one row per key.
    bool sameJoined(std::size_t slot, sqlite3_stmt* stmt) const;
    // A row read by the key of slot may stand for it although its joined rows
    // are others: slot does not share its key with another row of the set (the
    // base row now joins other rows), or its joined rows are not known yet.
    bool mayJoinOthers(std::size_t slot);
    // The statement's row, read by the key of slot, stands for slot.
    bool isRowOf(std::size_t slot, sqlite3_stmt* stmt) { return sameJoined(slot, stmt) || mayJoinOthers(slot); }

    // The rows with key, each as its key and its slot, as a view into the
    // set's index: a find asks it for every row it matches. Valid until a row is added.
    std::span<const std::pair<std::int64_t, std::size_t>> slotsOf(std::int64_t key) {
        if (!indexed_) index();
        const auto [first, last] = std::equal_range(slotsByKey_.cbegin(), slotsByKey_.cend(), key, KeyOrder{});
        return {first, last};
    }
    // Adds a row after every row of the query and returns its slot. Without
    // values, the row is read by its key when it is first used.
    std::size_t append(const KeysetRow& row, const Variant* values = nullptr);

    void finish() override { readAll(); }
    // readAll at a moment when a failure cannot be reported: it is kept for the next reader.
    void finishLater() override;

private:
    friend std::shared_ptr<Keyset> LoadKeyset(const std::shared_ptr<Query>& query, Reading reading);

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

    // The statement still being read and how to read its rows.
    struct Source {
        std::shared_ptr<Query> query;
        std::unique_ptr<Statement> statement;
        sqlite3_stmt* stmt = nullptr;
        int keyColumn = -1;  // the column of the key, -1 without one
        int offset = 0;      // columns before the first value
        std::uint64_t generation = 0;
        Reading reading = Reading::All;
    };

    // The rowid of a joined row; a row of an outer join may have none.
    struct JoinedKey {
        std::int64_t rowid = 0;
        bool null = true;
    };
    JoinedKey* joinedOf(std::size_t slot) const {
        return chunks_[slot / kRowsPerChunk]->joined.get() + (slot % kRowsPerChunk) * joinedKeys;
    }

    // Rows are kept in chunks rather than one growing array: a large record
    // set then grows without copying what it holds, and a forward reading
    // lets go of the chunks it has left. Values are kept in blocks of a few
    // rows, each made when the first of its rows is held: the rows finds
    // hold here and there in a large set take little room.
    static constexpr std::size_t kRowsPerChunk = 256;
    static constexpr std::size_t kRowsPerBlock = 8;
    struct Chunk {
        KeysetRow rows[kRowsPerChunk];
        std::unique_ptr<Cell[]> blocks[kRowsPerChunk / kRowsPerBlock];
        std::unique_ptr<JoinedKey[]> joined;  // joinedKeys per row
    };
    Cell& cell(std::size_t slot, std::size_t column);
    const Cell& cell(std::size_t slot, std::size_t column) const {
        const std::size_t inChunk = slot % kRowsPerChunk;
        return chunks_[slot / kRowsPerChunk]->blocks[inChunk / kRowsPerBlock][(inChunk % kRowsPerBlock) * width + column];
    }
    std::size_t pushRow(const KeysetRow& row) {
        const std::size_t slot = size_;
        if (slot % kRowsPerChunk == 0) addChunk();
        chunks_.back()->rows[slot % kRowsPerChunk] = row;
        ++size_;
        return slot;
    }
    void addChunk();
    std::size_t addRow(const KeysetRow& row);
    bool readRow();
    void endSource();
    void holdSourceRow();
    void index();

    std::vector<std::unique_ptr<Chunk>> chunks_;
    std::size_t size_ = 0;
    std::size_t first_ = 0;  // earlier rows of a forward reading are gone
    std::string texts_;
    std::deque<Variant> boxed_;  // one per cell at most, reused when the cell is written again
    std::vector<std::pair<std::int64_t, std::size_t>> slotsByKey_;  // sorted, once a find asks
    struct KeyOrder {
        bool operator()(const std::pair<std::int64_t, std::size_t>& a, std::int64_t key) const { return a.first < key; }
        bool operator()(std::int64_t key, const std::pair<std::int64_t, std::size_t>& a) const { return key < a.first; }
    };
    bool indexed_ = false;
    std::vector<int> types_;  // stored type of each column
    std::unique_ptr<Source> source_;
    std::size_t sourceSlot_ = std::size_t(-1);  // the row the statement stands on, when its values are not held
    std::exception_ptr failure_;  // a reading that failed where nobody could be told
};

inline Variant Keyset::value(std::size_t slot, std::size_t column) const {
    if (slot == sourceSlot_)
        return PeekStored(source_->stmt, int(column) + source_->offset, types_[column]).toVariant();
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

// Runs the query and reads its rows as reading says.
std::shared_ptr<Keyset> LoadKeyset(const std::shared_ptr<Query>& query, Reading reading);

// Reads a row again by its key when the data may have changed since it was
// read, or when its values are no longer at hand. A row that no longer meets
// the query keeps its place with the values of its base table; a row that no
// longer exists becomes Gone.
void RefreshRow(Query& query, Keyset& set, std::size_t slot);

}  // namespace dao
