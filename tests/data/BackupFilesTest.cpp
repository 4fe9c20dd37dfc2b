/*
 * Checks backup rotation, the file operations and database maintenance against real files in a
 * temporary folder that each test makes for itself. The helpers write and read raw bytes, build a
 * small database, count its rows through SQLite directly and turn a thrown error into its number.
 * Most tests follow one path: prepare files, call the function, then compare the error number, the
 * file's bytes or size, or the row count. No state passes from one test to another, but the steps
 * within a test often build on the files left by earlier ones.
 */
#include "data/BackupRotation.h"
#include "data/DatabaseMaintenance.h"
#include "data/ErrInfo.h"
#include "data/FileOps.h"

#include "platform/dao/Connection.h"
#include "platform/dao/DaoError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// A failed ASSERT leaves this helper only: the test is marked as failed but goes on. The file
// closes on return, so its bytes are there for the next reader.
void Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The marker text keeps a file that cannot be opened apart from an empty one, so a comparison with
// expected bytes fails visibly.
QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Returns 0 when nothing was thrown, so tests compare with 0 for success. ErrorOf is called inside
// the handler because current_exception is empty outside it.
qint32 ErrorNumberOf(const std::function<void()>& work) {
    try {
        work();
    } catch (...) {
        return data::ErrorOf(std::current_exception()).Number;
    }
    return 0;
}

// A database with `rows` rows of filler in one table.
void MakeDatabase(const QString& path, int rows) {
    auto c = dao::Connection::Open(path, true);
    c->exec("CREATE TABLE T (Id INTEGER PRIMARY KEY, Testo TEXT)");
    // The table is new, so the rows get Ids 1 to `rows`. The tests rely on it: after 3000 rows,
    // deleting Id > 1000 leaves exactly 1000.
    c->exec(QString("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                    "INSERT INTO T (Testo) SELECT printf('%%.200c', 'x') FROM n").arg(rows));
}

// Opens the file read-only, so a missing one is not created, and returns -1 when the count cannot
// be read, which no expected count equals.
qint64 RowCount(const QString& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    qint64 n = -1;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM T", -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        n = sqlite3_column_int64(stmt, 0);
    // The statement goes first: sqlite3_close refuses to close a connection that still has one.
    // Both calls accept null, so a failed open or prepare needs no branch.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return n;
}

}  // namespace

TEST(BackupRotation, FirstFreeNumberOrDropTheOldestAndMoveDown) {
    struct Case {
        QList<int> present;
        int bound;
        int returned;
        QMap<int, QByteArray> after;  // copy number -> whose content it holds
    };
    // With 1, 2, 3 and bound 3 no number is free: copy 1 is dropped, 2 and 3 become 1 and 2, and 3
    // is returned. With 1 and 3 the gap 2 is returned and nothing moves. Copies 4 and 5 lie beyond
    // the bound and stay untouched.
    const Case cases[] = {
        {{1, 2, 3}, 3, 3, {{1, "2"}, {2, "3"}}},
        {{2}, 3, 1, {{2, "2"}}},
        {{}, 3, 1, {}},
        {{1, 3}, 3, 2, {{1, "1"}, {3, "3"}}},
        {{1, 2, 3, 4, 5}, 3, 3, {{1, "2"}, {2, "3"}, {4, "4"}, {5, "5"}}},
        {{1}, 1, 1, {}},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        // Each copy holds its own original number as content, so after the rotation the content
        // tells which file was moved where.
        for (int k : c.present) Write(data::BackupCopyName(dir.path(), "Hydrova", k), QByteArray::number(k));
        EXPECT_EQ(data::RotateBackups(dir.path(), "Hydrova", c.bound),
                  dir.path() + QString("/Hydrova.%1").arg(c.returned, 3, 10, QChar('0')));
        QMap<int, QByteArray> after;
        // Looks past the highest number used in the cases, so a copy moved to a wrong place would
        // show up in the map.
        for (int k = 1; k <= 10; ++k) {
            const QString name = data::BackupCopyName(dir.path(), "Hydrova", k);
            if (QFile::exists(name)) after[k] = Read(name);
        }
        EXPECT_EQ(after, c.after) << "bound " << c.bound << ", " << c.present.size() << " present";
    }
}

TEST(FileOps, FailuresCarryTheRunTimeNumbers) {
    QTemporaryDir dir;
    EXPECT_EQ(ErrorNumberOf([&] { data::files::MakeFolder(dir.path() + "/a/b"); }), data::errs::PathNotFound);
    // This must come after the nested attempt, which needs "/a" to be missing, and before the
    // rename below, which needs it as an occupied target.
    EXPECT_EQ(ErrorNumberOf([&] { data::files::MakeFolder(dir.path() + "/a"); }), 0);
    EXPECT_TRUE(QDir(dir.path() + "/a").exists());
    EXPECT_EQ(ErrorNumberOf([&] {
                  data::files::CopyWhole(dir.path() + "/none", dir.path() + "/x", data::files::CopyAccess::AsNewFile);
              }),
              data::errs::FileNotFound);
    Write(dir.path() + "/b", "b");
    EXPECT_EQ(ErrorNumberOf([&] { data::files::Rename(dir.path() + "/b", dir.path() + "/a"); }),
              data::errs::FileAlreadyExists);
    EXPECT_EQ(ErrorNumberOf([&] { data::files::Remove(dir.path() + "/none"); }), data::errs::FileNotFound);
}

TEST(FileOps, CopyOfAReadOnlyShippedFileIsWholeAndWritable) {
    QTemporaryDir dir;
    const QString shipped = dir.path() + "/Hydrova.MDB";
    Write(shipped, QByteArray(100000, 'z'));
    // The source loses its write permission, so a copy that took over the permissions would fail
    // the check on WriteOwner.
    QFile::setPermissions(shipped, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    data::files::CopyWhole(shipped, dir.path() + "/copia.MDB", data::files::CopyAccess::AsNewFile);
    EXPECT_EQ(Read(dir.path() + "/copia.MDB"), QByteArray(100000, 'z'));
    EXPECT_TRUE(QFile::permissions(dir.path() + "/copia.MDB") & QFileDevice::WriteOwner);
    // No partial file may remain beside the finished copy.
    EXPECT_FALSE(QFile::exists(dir.path() + "/copia.MDB.part"));
}

TEST(Maintenance, ForeignOrDamagedFilesFailTheChecks) {
    QTemporaryDir dir;
    const QString garbage = dir.path() + "/garbage.MDB";
    Write(garbage, QByteArray(8192, '\x5a'));
    EXPECT_EQ(ErrorNumberOf([&] { data::maintenance::CheckIntegrity(garbage); }), dao::err::UnrecognizedFormat);

    const QString truncated = dir.path() + "/truncated.MDB";
    MakeDatabase(truncated, 3000);
    QFile f(truncated);
    // Half the pages are cut off while the start of the file stays intact, so a look at the header
    // alone would not notice. Any error number will do here.
    ASSERT_TRUE(f.resize(f.size() / 2));
    EXPECT_NE(ErrorNumberOf([&] { data::maintenance::CheckIntegrity(truncated); }), 0);

    const QString sound = dir.path() + "/sound.MDB";
    MakeDatabase(sound, 10);
    EXPECT_EQ(ErrorNumberOf([&] { data::maintenance::CheckIntegrity(sound); }), 0);
}

TEST(Maintenance, CompactionShrinksTheFileAndKeepsEveryRow) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/Hydrova.MDB";
    MakeDatabase(path, 3000);
    dao::Connection::Open(path)->exec("DELETE FROM T WHERE Id > 1000");
    // Measured after the deletion: SQLite normally keeps freed pages in the file, so the drop in
    // size must come from the compaction.
    const qint64 before = QFileInfo(path).size();
    data::maintenance::CompactInPlace(path);
    EXPECT_LT(QFileInfo(path).size(), before);
    EXPECT_EQ(RowCount(path), 1000);
}

TEST(Maintenance, CompactionThatCannotRunLeavesTheFileAsItWas) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/Hydrova.MDB";
    MakeDatabase(path, 500);
    dao::Connection::Open(path)->exec("DELETE FROM T WHERE Id > 100");
    const QByteArray before = Read(path);

    // Another program reading the file holds its lock through the compaction.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &other, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // A plain BEGIN takes no lock in SQLite; the SELECT takes the shared lock, which the open
    // transaction then holds until COMMIT.
    sqlite3_exec(other, "BEGIN; SELECT count(*) FROM T;", nullptr, nullptr, nullptr);
    EXPECT_NE(ErrorNumberOf([&] { data::maintenance::CompactInPlace(path); }), 0);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // Compares every byte, so even a rewrite that kept the same rows would fail.
    EXPECT_EQ(Read(path), before);
    EXPECT_EQ(RowCount(path), 100);
}

TEST(Maintenance, CopyIsAConsistentDatabase) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/Hydrova.MDB";
    MakeDatabase(path, 200);
    data::maintenance::CopyDatabase(path, dir.path() + "/Hydrova.001");
    EXPECT_EQ(Read(dir.path() + "/Hydrova.001"), Read(path));
    EXPECT_EQ(RowCount(dir.path() + "/Hydrova.001"), 200);
}
