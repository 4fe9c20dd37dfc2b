#include "platform/dao/Connection.h"

#include "platform/dao/DaoError.h"
#include "platform/dao/JetSql.h"
#include "platform/dao/PlanCache.h"
#include "platform/dao/SqlFunctions.h"
#include "platform/dao/SqliteError.h"
#include "platform/dao/Statement.h"

#include <QFileInfo>

#include <algorithm>

#include <sqlite3.h>

#include <map>
#include <utility>

namespace dao {
namespace {

const QString kSource = QStringLiteral("DAO.Workspace");

// One entry per file, keyed by its canonical path so that two spellings of the
// same file share the connection.
// Never destroyed, so that a connection let go during the program's exit still finds it.
std::map<QString, std::weak_ptr<Connection>>& OpenConnections() {
    static auto* connections = new std::map<QString, std::weak_ptr<Connection>>;
    return *connections;
}

int& LockWait() {
    static int milliseconds = Connection::kLockWait;
    return milliseconds;
}

QString OpenErrorText(long number) {
    switch (number) {
    case err::FileNotFound: return QStringLiteral("Impossibile trovare il file '%1'.");
    case err::UnrecognizedFormat: return QStringLiteral("Formato di database '%1' non riconosciuto.");
    case err::CorruptDatabase:
        return QStringLiteral("Impossibile aprire il database '%1'. Il file potrebbe essere danneggiato.");
    case err::FileInUse: return QStringLiteral("Impossibile utilizzare '%1'. File già in uso.");
    default: return QStringLiteral("Impossibile aprire il file '%1'.");
    }
}

[[noreturn]] void ThrowOpenError(long number, const QString& path) {
    throw DaoError(number, OpenErrorText(number).arg(path), kSource);
}

}  // namespace

std::shared_ptr<Connection> Connection::Open(const QString& path, bool createIfMissing) {
    const QFileInfo info(path);
    if (!info.exists() && !createIfMissing) ThrowOpenError(err::FileNotFound, path);
    if (info.exists() && !info.isFile()) ThrowOpenError(err::CannotOpenFile, path);
    const QString key = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    auto& connections = OpenConnections();
    if (auto it = connections.find(key); it != connections.end()) {
        if (auto shared = it->second.lock()) return shared;
    }
    // SQLite takes an empty file for a new database; unless it is one this
    // program has just created and still holds, it is none.
    if (info.exists() && info.size() == 0 && !createIfMissing) ThrowOpenError(err::UnrecognizedFormat, path);

    sqlite3* db = nullptr;
    // The program has one thread: no locking inside SQLite on every call.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (createIfMissing ? SQLITE_OPEN_CREATE : 0);
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close(db);
        ThrowOpenError(err::CannotOpenFile, path);
    }
    std::shared_ptr<Connection> connection(new Connection(db, info.absoluteFilePath()));
    // Reading the schema is what tells a database from any other file.
    char* message = nullptr;
    const int check = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, &message) & 0xff;
    sqlite3_free(message);
    if (check == SQLITE_NOTADB) ThrowOpenError(err::UnrecognizedFormat, path);
    if (check == SQLITE_CORRUPT) ThrowOpenError(err::CorruptDatabase, path);
    // Another program holding the file exclusively outlasts the busy wait.
    if (check == SQLITE_BUSY || check == SQLITE_LOCKED) ThrowOpenError(err::FileInUse, path);
    if (check != SQLITE_OK) ThrowOpenError(err::CannotOpenFile, path);
    connection->exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    RegisterSqlFunctions(db);
    connections[QFileInfo(path).canonicalFilePath()] = connection;
    return connection;
}

void Connection::SetLockWait(int milliseconds) {
    LockWait() = milliseconds;
    for (const auto& [path, connection] : OpenConnections())
        if (const auto open = connection.lock()) sqlite3_busy_timeout(open->db_, milliseconds);
}

Connection::Connection(sqlite3* db, const QString& path)
    : db_(db), path_(path), plans_(std::make_unique<PlanCache>(db, [this] { dropIdle(); })) {
    sqlite3_busy_timeout(db_, LockWait());
    sqlite3_extended_result_codes(db_, 1);
    // Transactions end through the layer, through statements run on the handle
    // and by SQLite itself after some failures: all of them are counted here.
    const auto ended = [](void* connection) { ++static_cast<Connection*>(connection)->transactionsEnded_; };
    sqlite3_commit_hook(
        db_,
        [](void* connection) {
            ++static_cast<Connection*>(connection)->transactionsEnded_;
            return 0;
        },
        this);
    sqlite3_rollback_hook(db_, ended, this);
    sqlite3_update_hook(
        db_,
        [](void* connection, int, const char*, const char* table, sqlite3_int64) {
            auto& written = static_cast<Connection*>(connection)->rowsWritten_;
            if (const auto it = written.find(std::string_view(table)); it != written.end()) ++it->second;
        },
        this);
}

Connection::~Connection() {
    plans_->close();
    dropIdle();
    if (depth_ > 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    // A handle that still has statements outlives this object until they go.
    sqlite3_commit_hook(db_, nullptr, nullptr);
    sqlite3_rollback_hook(db_, nullptr, nullptr);
    sqlite3_update_hook(db_, nullptr, nullptr);
    sqlite3_close_v2(db_);
    auto& connections = OpenConnections();
    for (auto it = connections.begin(); it != connections.end();) {
        it = it->second.expired() ? connections.erase(it) : std::next(it);
    }
}

void Connection::endRead(PendingRead* read) { std::erase(pending_, read); }

void Connection::finishReads() {
    // Each one ends its reading, and with it its entry.
    while (!pending_.empty()) pending_.back()->finish();
}

// A reading that fails here keeps its failure for its own next read; one that
// failed short of ending its statement is not asked twice.
void Connection::finishReadsLater() {
    const std::vector<PendingRead*> reads = pending_;
    for (PendingRead* read : reads)
        if (std::find(pending_.begin(), pending_.end(), read) != pending_.end()) read->finishLater();
}

void Connection::exec(const QString& sql) {
    beforeWrite();
    run(sql);
}

void Connection::run(const QString& sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &message);
    sqlite3_free(message);
    touch();
    if (rc != SQLITE_OK) ThrowSqlite(db_, rc, QStringLiteral("DAO.Database"), sql);
}

void Connection::RaiseLost() { Raise(err::TransactionLost, QStringLiteral("DAO.Database")); }

bool Connection::AnyTransactionLost() {
    for (const auto& [path, connection] : OpenConnections())
        if (const auto open = connection.lock(); open && open->TransactionLost()) return true;
    return false;
}

// Once the outermost level is over, a lost transaction is over too.
void Connection::endLevel() {
    if (--depth_ == 0) lost_ = false;
}

std::int64_t Connection::changes() const { return sqlite3_total_changes64(db_); }

bool Connection::InTransaction() const { return !sqlite3_get_autocommit(db_); }

void Connection::BeginTrans() {
    exec(depth_ == 0 ? QStringLiteral("BEGIN") : QStringLiteral("SAVEPOINT dao_%1").arg(depth_));
    ++depth_;
}

// A commit that fails (a full disk, a failing one) has rolled its level back
// when it raises: the engine drops a transaction whose commit it could not
// write, and a level it kept is rolled back here, so that the level is always
// over and nothing of it stays.
// A level whose transaction is lost has nothing left to commit: it ends as
// the rollback it was, and raises 3246.
void Connection::CommitTrans() {
    if (depth_ == 0) Raise(err::NoTransaction, kSource);
    if (TransactionLost()) {
        Rollback();
        Raise(err::TransactionLost, kSource);
    }
    try {
        exec(depth_ == 1 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE dao_%1").arg(depth_ - 1));
    } catch (...) {
        Rollback();
        throw;
    }
    --depth_;
}

// A level whose transaction the engine already dropped (a failed commit, a
// write the disk refused) only ends; the levels around it are lost with it.
// A rollback the engine refuses ends its level too: the engine has dropped
// the transaction with it, or kept what the level wrote, which then must never
// be committed. A record set still being read is read to its end first, and
// what its reading meets (a value that does not convert, a damaged page) is
// its own to raise at its next read: the unit is given up all the same.
void Connection::Rollback() {
    if (depth_ == 0) Raise(err::NoTransaction, kSource);
    if (InTransaction()) {
        if (!pending_.empty()) finishReadsLater();
        try {
            run(depth_ == 1 ? QStringLiteral("ROLLBACK")
                            : QStringLiteral("ROLLBACK TO dao_%1; RELEASE dao_%1").arg(depth_ - 1));
        } catch (const DaoError&) {
            lost_ = true;
        }
    }
    endLevel();
}

sqlite3_stmt* Connection::acquire(const QString& sql) {
    for (Recent& recent : recent_)
        if (recent.stmt && (recent.sql.isSharedWith(sql) || recent.sql == sql)) {
            recent.sql.clear();
            return std::exchange(recent.stmt, nullptr);
        }
    if (auto it = idle_.find(sql); it != idle_.end()) {
        sqlite3_stmt* stmt = it.value();
        idle_.erase(it);
        return stmt;
    }
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v3(db_, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT,
                                      &stmt, &tail);
    if (rc != SQLITE_OK) ThrowSqlite(db_, rc, QStringLiteral("DAO.Database"), sql);
    if (!stmt) Raise(err::InvalidOperation, QStringLiteral("DAO.Database"));
    return stmt;
}

void Connection::release(const QString& sql, sqlite3_stmt* stmt) {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    // Statements with their values written in (imports run thousands) would
    // fill the cache for ever: past a bound it starts again from empty.
    constexpr qsizetype kMaxIdle = 256;
    if (idle_.size() >= kMaxIdle) dropIdle();
    // Into the slot a statement was taken back from, else in turn over the slots.
    auto slot = std::find_if(recent_.begin(), recent_.end(), [](const Recent& r) { return !r.stmt; });
    if (slot == recent_.end()) {
        slot = recent_.begin() + std::ptrdiff_t(nextRecent_);
        nextRecent_ = (nextRecent_ + 1) % kRecent;
        idle_.insert(slot->sql, slot->stmt);
    }
    *slot = {sql, stmt};
}

void Connection::dropIdle() {
    // A statement prepared under an older schema describes its old columns until it next runs.
    for (sqlite3_stmt* idle : std::as_const(idle_)) sqlite3_finalize(idle);
    idle_.clear();
    for (Recent& recent : recent_) {
        sqlite3_finalize(std::exchange(recent.stmt, nullptr));
        recent.sql.clear();
    }
}

TableCounter& Connection::counter(const QString& table) {
    auto it = counters_.find(table);
    if (it == counters_.end()) {
        it = counters_.emplace(table, TableCounter()).first;
        it->second.table = table;
        it->second.rowsWritten = &rowsWritten_.try_emplace(table.toStdString(), 0).first->second;
    }
    return it->second;
}

std::int64_t Connection::reserveCounter(TableCounter& counter) {
    // Adding many records in one transaction: while this connection holds the
    // write lock and nothing changed since it stored the last number it handed
    // out, that number is the highest and the next one follows it.
    // Nothing changed: no write since; or no row of the table written since and
    // no statement run through the layer (which might have altered the table).
    const bool unchanged = counter.storedAt == generation() ||
                           (counter.storedBumps == bumps_ && counter.storedRows == *counter.rowsWritten);
    if (counter.stored != 0 && counter.stored == counter.reserved && unchanged &&
        counter.reservedIn == transactionsEnded_ + 1)
        return ++counter.reserved;
    // The next number AUTOINCREMENT would give, never below one handed out before.
    if (counter.nextSql.isEmpty())
        counter.nextSql = QStringLiteral("SELECT max(coalesce((SELECT seq FROM sqlite_sequence WHERE name = ?1), 0), "
                                         "coalesce((SELECT max(rowid) FROM %1), 0))")
                              .arg(QuotedName(counter.table));
    Statement next(*this, counter.nextSql);
    next.bindText(1, counter.table);
    next.step();
    counter.reserved = std::max(next.int64(0), counter.reserved) + 1;
    counter.reservedIn = sqlite3_get_autocommit(db_) ? 0 : transactionsEnded_ + 1;
    return counter.reserved;
}

void Connection::counterStored(TableCounter& counter, std::int64_t number, std::uint64_t before) {
    // Exactly one row changed: no trigger or other write moved the counter
    // meanwhile. A number reserved before the transaction began, or stored
    // outside one, may since be another program's.
    const std::uint64_t now = generation();
    counter.stored = now == before + 1 && counter.reservedIn == transactionsEnded_ + 1 ? number : 0;
    counter.storedAt = now;
    counter.storedRows = *counter.rowsWritten;
    counter.storedBumps = bumps_;
}

void Connection::burnCounter(const TableCounter& counter, std::int64_t number) {
    Statement raise(*this, QStringLiteral("UPDATE sqlite_sequence SET seq = ?2 WHERE name = ?1 AND seq < ?2"));
    raise.bindText(1, counter.table);
    raise.bindInt64(2, number);
    raise.run();
    Statement add(*this, QStringLiteral("INSERT INTO sqlite_sequence (name, seq) SELECT ?1, ?2 "
                                        "WHERE NOT EXISTS (SELECT 1 FROM sqlite_sequence WHERE name = ?1)"));
    add.bindText(1, counter.table);
    add.bindInt64(2, number);
    add.run();
}

}  // namespace dao
