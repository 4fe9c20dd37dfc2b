#pragma once

#include <QHash>
#include <QString>

#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace dao {

class PlanCache;

// What a connection knows of the counter of one table.
struct TableCounter {
    QString table;    // spelled as the schema spells it
    QString nextSql;  // asks for the next number, once one is needed
    std::int64_t reserved = 0;  // the highest number handed out
    // The transaction reserved was worked out in: the number of transactions
    // ended by then, plus one; 0 outside a transaction.
    std::uint64_t reservedIn = 0;
    // The number the last insert stored in that same transaction and the
    // generation right after it: while neither the generation nor the
    // transaction changes, no one else can have written the table and that
    // number is its highest. 0 when not known.
    std::int64_t stored = 0;
    std::uint64_t storedAt = 0;
    // The rows of the table written through the connection, as SQLite tells
    // them (triggers' writes and statements run on the handle included), and
    // their count right after that insert: while it and the statements run
    // through the layer stay unchanged, writes to other tables leave the
    // number the highest.
    const std::uint64_t* rowsWritten = nullptr;
    std::uint64_t storedRows = 0;
    std::uint64_t storedBumps = 0;
};

// A statement that a record set has not read to its end yet.
class PendingRead {
public:
    // Reads the rest, so that the statement no longer runs.
    virtual void finish() = 0;
    // finish where a failure cannot be reported: it is kept for the reader's next read.
    virtual void finishLater() = 0;

protected:
    ~PendingRead() = default;
};

// The one SQLite connection of the program to one database file. Every part
// of the program that opens the same file shares it (data controls, lookups,
// the wizard's transaction), so a transaction covers all their work and every
// write is seen by every open record set.
class Connection {
public:
    // The shared connection to the file at path, opened on first use. A missing
    // file raises 3024 unless createIfMissing (only the schema build tool asks);
    // a file that is not a database raises 3343, a damaged one 3049, one that
    // another program holds exclusively 3045.
    static std::shared_ptr<Connection> Open(const QString& path, bool createIfMissing = false);
    // How long a statement waits for another program's lock before it fails,
    // kLockWait unless set. Every connection takes it, open or opened later.
    static constexpr int kLockWait = 2000;
    static void SetLockWait(int milliseconds);

    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* handle() const { return db_; }
    const QString& path() const { return path_; }

    // Runs SQL that returns no rows (several statements allowed).
    void exec(const QString& sql);

    // Changes whenever stored data may have changed through this connection:
    // record sets compare it to know whether the values they hold are current.
    std::uint64_t generation() const { return std::uint64_t(changes()) + bumps_; }
    void touch() {
        ++bumps_;
        ++writes_;
    }
    // Counts the statements that may write, each time one is made or run: a
    // record set that finds it unchanged knows that nothing was written since
    // it last looked, without asking SQLite.
    std::uint64_t writes() const { return writes_; }
    void noteWrite() { ++writes_; }

    // Nested transactions: the outermost level is a real transaction, inner
    // levels are savepoints. Commit or rollback without a level raises 3034.
    // A rollback always ends its level: it runs where a unit of work is given
    // up (on a failure's way out, as a guard of the unit goes), so one that
    // the engine refuses raises nothing, and the levels around it are lost.
    void BeginTrans();
    void CommitTrans();
    void Rollback();
    int transactionDepth() const { return depth_; }
    // Whether the engine holds a transaction open: after a write the disk
    // refused it may have rolled back every level by itself.
    bool InTransaction() const;
    // The open levels have no transaction left to write in: the engine
    // dropped it after a failure (of any statement, of a preparation, of a
    // read of its own), or a level could not be rolled back. Until the
    // outermost level is rolled back, nothing may be written: it would be
    // stored at once, outside the transaction it belongs to. Every write (a
    // new level included) raises 3246; reads run.
    bool TransactionLost() const { return depth_ > 0 && (lost_ || !InTransaction()); }
    // Whether some open connection has lost its transaction.
    static bool AnyTransactionLost();

    // Statements still being read are read to their end before anything is
    // written through the connection: a record set then keeps the rows it
    // had when it was opened, and a rollback never cuts a reading short.
    void beginRead(PendingRead* read) { pending_.push_back(read); }
    void endRead(PendingRead* read);
    // Every write asks the engine first whether the transaction of the open
    // levels is still there, whatever may have ended it since.
    void beforeWrite() {
        if (depth_ > 0 && (lost_ || sqlite3_get_autocommit(db_))) [[unlikely]]
            RaiseLost();
        if (!pending_.empty()) finishReads();
    }

    // Prepared statements are kept per SQL text and lent out; a statement in use
    // is never lent twice (see Statement).
    sqlite3_stmt* acquire(const QString& sql);
    void release(const QString& sql, sqlite3_stmt* stmt);
    // What statements became on their way to SQLite (see PlanCache).
    PlanCache& plans() { return *plans_; }

    // Counter numbers handed out by AddNew before the row exists. A reserved
    // number is never handed out again, even when the add is cancelled.
    // table is spelled as the schema spells it; the counter lasts as long as the connection.
    TableCounter& counter(const QString& table);
    std::int64_t reserveCounter(TableCounter& counter);
    void burnCounter(const TableCounter& counter, std::int64_t number);
    // A reserved number has just been stored by an insert that began at generation before.
    void counterStored(TableCounter& counter, std::int64_t number, std::uint64_t before);

private:
    Connection(sqlite3* db, const QString& path);
    [[noreturn]] static void RaiseLost();
    // Runs SQL with no check of the levels: a rollback runs whatever became of them.
    void run(const QString& sql);
    void endLevel();
    void finishReads();
    void finishReadsLater();
    void dropIdle();
    std::int64_t changes() const;

    sqlite3* db_;
    QString path_;
    int depth_ = 0;
    bool lost_ = false;  // a level could not be rolled back: what it wrote may still be there
    std::uint64_t bumps_ = 0;
    std::uint64_t writes_ = 0;
    std::vector<PendingRead*> pending_;
    std::unique_ptr<PlanCache> plans_;
    QMultiHash<QString, sqlite3_stmt*> idle_;
    // The statements given back last, outside idle_: a loop running a few
    // statements in turn (an import writes a unit, its values, its people and
    // its meter) takes each back without hashing its long text.
    struct Recent {
        QString sql;
        sqlite3_stmt* stmt = nullptr;
    };
    static constexpr std::size_t kRecent = 8;
    std::array<Recent, kRecent> recent_;
    std::size_t nextRecent_ = 0;  // the slot to give up next when all are taken
    std::map<QString, TableCounter> counters_;
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    // Rows written per table that has a counter, by its name in UTF-8.
    std::unordered_map<std::string, std::uint64_t, NameHash, std::equal_to<>> rowsWritten_;
    std::uint64_t transactionsEnded_ = 0;  // committed or rolled back, by anyone on this connection
};

}  // namespace dao
