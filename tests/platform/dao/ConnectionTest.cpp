/*
 * Exercises the shared SQLite connection on real files in temporary directories: opening and
 * refusing files, sharing one connection per file, collation and foreign keys, waiting for locks,
 * and nested transactions. Where a second program is needed, the test opens its own plain SQLite
 * handle on the same path, which goes round the sharing and so sees and locks the file as a
 * stranger would.
 */
#include "platform/dao/Connection.h"
#include "support/DaoErrorNumber.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <chrono>
#include <functional>
#include <sqlite3.h>
#include <thread>

namespace {

// Reads the first column of the first row. A statement that yields no row fails the test, and
// SQLite turns a null into 0, so a sum over no rows also reads as 0.
int IntOf(dao::Connection& c, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(c.handle(), sql, -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(c.handle());
    EXPECT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    const int value = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    return value;
}

TEST(Connection, MissingFileIsReportedAndNeverCreated) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Hydrova.MDB");
    EXPECT_EQ(DaoErrorNumber([&] { dao::Connection::Open(path); }), dao::err::FileNotFound);
    EXPECT_FALSE(QFile::exists(path));
    // The second argument allows the file to be created; without it the same path was refused just
    // above.
    EXPECT_NE(dao::Connection::Open(path, true), nullptr);
    EXPECT_TRUE(QFile::exists(path));
}

TEST(Connection, OneConnectionPerFileWhileAnyoneHoldsIt) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.db");
    auto first = dao::Connection::Open(path, true);
    // The path is spelled differently but names the same file, so the match must not rest on
    // comparing the text. It can be opened without the creation flag because the first open made
    // the file.
    auto second = dao::Connection::Open(dir.path() + "/./a.db");
    EXPECT_EQ(first, second);
    auto other = dao::Connection::Open(dir.filePath("b.db"), true);
    EXPECT_NE(first, other);
}

TEST(Connection, ForeignKeysAndTextCollationAreOnEveryConnection) {
    QTemporaryDir dir;
    auto c = dao::Connection::Open(dir.filePath("a.db"), true);
    EXPECT_EQ(IntOf(*c, "PRAGMA foreign_keys"), 1);
    c->exec("CREATE TABLE T (Nome TEXT(10) COLLATE HYDTEXT)");
    // The two spellings differ in the case of an accented letter. SQLite's built-in NOCASE folds
    // ASCII only, so a match shows that HYDTEXT is at work.
    c->exec("INSERT INTO T VALUES ('Città')");
    EXPECT_EQ(IntOf(*c, "SELECT count(*) FROM T WHERE Nome = 'CITTÀ'"), 1);
}

// An empty file too: the engine would take it for a new database and let any
// part of the program work on it as if it were one.
TEST(Connection, AFileThatIsNotADatabaseIsRefused) {
    QTemporaryDir dir;
    for (const QByteArray& bytes : {QByteArray(4096, 'x'), QByteArray()}) {
        const QString path = dir.filePath(QString("file%1.mdb").arg(bytes.size()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        EXPECT_EQ(DaoErrorNumber([&] { dao::Connection::Open(path); }), dao::err::UnrecognizedFormat) << bytes.size();
        // A refused file must keep its size, 4096 or 0 bytes: opening it may not write a header
        // into it.
        EXPECT_EQ(QFileInfo(path).size(), bytes.size());
    }
}

// Another program writing for a moment is waited for; a shorter wait, set
// while the connection is open, gives up before it lets go.
TEST(Connection, AnotherProgramsLockLetGoWithinTheWaitIsWaitedFor) {
    using namespace std::chrono_literals;
    QTemporaryDir dir;
    const QString path = dir.filePath("a.db");
    auto c = dao::Connection::Open(path, true);
    c->exec("CREATE TABLE T (N LONG)");
    // Takes the write lock on the calling thread, so it is already held when this returns; only
    // the release is left to the new thread. The caller must join that thread before the lock can
    // be counted as gone.
    const auto heldFor = [&](std::chrono::milliseconds held) {
        sqlite3* other = nullptr;
        EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO T VALUES (0);", nullptr, nullptr, nullptr), SQLITE_OK);
        return std::thread([other, held] {
            std::this_thread::sleep_for(held);
            sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
            sqlite3_close(other);
        });
    };

    std::thread writer = heldFor(300ms);
    EXPECT_NO_THROW(c->exec("INSERT INTO T VALUES (1)"));
    writer.join();
    // The wait is set for the class, not for one object, and must take effect on the connection
    // already open. With no wait, the insert meets a lock that still has about 300 ms to run.
    dao::Connection::SetLockWait(0);
    writer = heldFor(300ms);
    EXPECT_EQ(DaoErrorNumber([&] { c->exec("INSERT INTO T VALUES (2)"); }), dao::err::RecordLocked);
    writer.join();
    // Put back because the setting outlives this test and would make later ones fail at the first
    // lock.
    dao::Connection::SetLockWait(dao::Connection::kLockWait);
    EXPECT_EQ(IntOf(*c, "SELECT sum(N) FROM T"), 1);
}

TEST(Connection, NestedTransactionsRollBackTheirOwnLevel) {
    QTemporaryDir dir;
    auto c = dao::Connection::Open(dir.filePath("a.db"), true);
    c->exec("CREATE TABLE T (N LONG)");
    c->BeginTrans();
    c->exec("INSERT INTO T VALUES (1)");
    c->BeginTrans();
    c->exec("INSERT INTO T VALUES (2)");
    // Undoes the inner level only: the 2 goes, the 1 stays pending until the outer commit, and the
    // sum is 1.
    c->Rollback();
    c->CommitTrans();
    EXPECT_EQ(IntOf(*c, "SELECT sum(N) FROM T"), 1);
    // Both levels are closed by now, so there is nothing left to commit.
    EXPECT_EQ(DaoErrorNumber([&] { c->CommitTrans(); }), dao::err::NoTransaction);
}

// A unit given up while a record set over it is still being read: the
// record set meets a note that does not convert only on a later row. The
// rollback still rolls back and ends its level, the failure waits for the
// record set's own next read, and the next unit committed reaches the file.
TEST(Connection, ARollbackEndsItsLevelWhateverARecordSetStillBeingReadMeets) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.db");
    auto c = dao::Connection::Open(path, true);
    c->exec("CREATE TABLE [Nota] ([Id] INTEGER PRIMARY KEY, [Testo] TEXT)");
    // Puts 3000 convertible rows ahead of the bad one, enough that opening the record set does not
    // read as far as the row that fails.
    c->exec("WITH RECURSIVE k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k WHERE n < 3000) "
            "INSERT INTO [Nota] ([Testo]) SELECT n FROM k");
    c->exec("INSERT INTO [Nota] ([Testo]) VALUES ('tremila e uno')");
    auto db = dao::Database::Open(path);

    c->BeginTrans();
    c->exec("INSERT INTO [Nota] ([Testo]) VALUES ('4000')");
    auto notes = db->OpenRecordset(QStringLiteral("SELECT * FROM [Nota] WHERE CLng([Testo]) > 0;"));
    EXPECT_NO_THROW(c->Rollback());
    EXPECT_EQ(c->transactionDepth(), 0);
    EXPECT_FALSE(c->InTransaction());
    EXPECT_EQ(IntOf(*c, "SELECT count(*) FROM [Nota] WHERE [Testo] = '4000'"), 0);
    // Going to the last row forces the read past row 3000, where CLng meets 'tremila e uno' and
    // the error finally surfaces.
    EXPECT_EQ(DaoErrorNumber([&] { notes->MoveLast(); }), dao::err::SyntaxError);

    c->BeginTrans();
    c->exec("INSERT INTO [Nota] ([Testo]) VALUES ('5000')");
    c->CommitTrans();
    // A separate handle sees only what has been committed to the file. The count of 1 means that
    // '5000' arrived and '4000' did not; the shared connection would also count its own
    // uncommitted rows.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &other, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT count(*) FROM [Nota] WHERE [Testo] IN ('4000', '5000')", -1, &stmt, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 1);
    sqlite3_finalize(stmt);
    sqlite3_close(other);
}

}  // namespace
