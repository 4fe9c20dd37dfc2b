#include "platform/dao/Connection.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Statement.h"
#include "platform/dao/Workspace.h"
#include "support/DaoErrorNumber.h"
#include "support/FailingDisk.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <functional>

// A save that the disk cannot take names the disk: a full disk and a failed
// write are told apart from a generic failure, in the words the user is shown.
namespace {

struct DiskFault {
    const char* name;
    std::function<void(FailingDisk&, dao::Connection&)> arm;
    long number;
    QString description;
};

void PrintTo(const DiskFault& fault, std::ostream* out) { *out << fault.name; }

// A database of notes written through a disk that fails on demand.
class DiskTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QString path = dir_.filePath("Hydrova.MDB");
        dao::Connection::Open(path, true)->exec("CREATE TABLE [Nota] ([Id] INTEGER PRIMARY KEY, [Testo] MEMO)");
        db_ = workspace_.OpenDatabase(path);
    }
    FailingDisk disk_;
    QTemporaryDir dir_;
    dao::Workspace workspace_;
    std::shared_ptr<dao::Database> db_;

    qint64 notes() const {
        return db_->OpenRecordset(QStringLiteral("SELECT Count(*) FROM [Nota];"))->Fields(0).Value().toInt64();
    }
    // The engine's number of the failure of a note's insert; 0 when it is stored.
    long Insert(const char* text) {
        return DaoErrorNumber(
            [&] { db_->Execute(QStringLiteral("INSERT INTO [Nota] ([Testo]) VALUES ('%1');").arg(QString::fromUtf8(text))); });
    }
    // Two levels open, the outer one having written 300 notes, more than the
    // engine's cache holds: it writes some of them to the file before the unit ends.
    void OpenTwoLevels() {
        dao::Connection& connection = db_->connection();
        connection.exec(QStringLiteral("PRAGMA cache_size = 10"));
        workspace_.BeginTrans();
        connection.exec(QStringLiteral("WITH RECURSIVE k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k WHERE n < 300) "
                                       "INSERT INTO [Nota] ([Testo]) SELECT hex(randomblob(500)) FROM k"));
        workspace_.BeginTrans();
    }
    // The inner level changes every note: the cache is full of changes pending.
    void ChangeEveryNote() { db_->connection().exec(QStringLiteral("UPDATE [Nota] SET [Testo] = lower([Testo])")); }
    // The open levels have lost their transaction: a note is refused, and once
    // end has ended the levels nothing of the unit is stored and notes go in again.
    void ExpectLostUntil(const std::function<void()>& end) {
        EXPECT_EQ(Insert("uno"), dao::err::TransactionLost);
        end();
        EXPECT_EQ(workspace_.TransactionDepth(), 0);
        EXPECT_EQ(db_->connection().transactionDepth(), 0);
        EXPECT_EQ(notes(), 0);
        EXPECT_EQ(Insert("due"), 0);
        EXPECT_EQ(notes(), 1);
    }
};

class DiskErrors : public DiskTest, public ::testing::WithParamInterface<DiskFault> {};

TEST_P(DiskErrors, ASaveTheDiskRefusesNamesTheDisk) {
    GetParam().arm(disk_, db_->connection());
    auto notes = db_->OpenRecordset(QStringLiteral("Nota"));
    notes->AddNew();
    notes->setValue(QStringLiteral("Testo"), QString(200000, QLatin1Char('x')));
    try {
        notes->Update();
        ADD_FAILURE() << "the save went through";
    } catch (const dao::DaoError& e) {
        EXPECT_EQ(e.Number(), GetParam().number) << e.Detail().toStdString();
        EXPECT_EQ(e.Description().toStdString(), GetParam().description.toStdString());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, DiskErrors,
    ::testing::Values(
        // A file that may not grow is a disk with no room left.
        DiskFault{"DiskFull",
                  [](FailingDisk&, dao::Connection& c) { c.exec(QStringLiteral("PRAGMA max_page_count = 1")); },
                  dao::err::DiskFull, QStringLiteral("Spazio su disco insufficiente.")},
        DiskFault{"WriteFails", [](FailingDisk& disk, dao::Connection&) { disk.FailWrites(); }, dao::err::DiskIo,
                  QStringLiteral("Errore di disco o di rete.")}),
    [](const ::testing::TestParamInfo<DiskFault>& info) { return std::string(info.param.name); });

// A commit the disk refuses rolls its transaction back whole and ends it,
// nested level and all: nothing of it stays, no level is left open, and the
// next unit of work goes through once the disk takes writes again.
struct CommitFault {
    const char* name;
    void (FailingDisk::*arm)();
    long number;
};

void PrintTo(const CommitFault& fault, std::ostream* out) { *out << fault.name; }

class CommitErrors : public DiskTest, public ::testing::WithParamInterface<CommitFault> {};

TEST_P(CommitErrors, ACommitTheDiskRefusesIsRolledBackAndEnded) {
    workspace_.BeginTrans();
    db_->Execute(QStringLiteral("INSERT INTO [Nota] ([Testo]) VALUES ('uno');"));
    workspace_.BeginTrans();
    db_->Execute(QStringLiteral("INSERT INTO [Nota] ([Testo]) VALUES ('due');"));
    workspace_.CommitTrans();
    (disk_.*GetParam().arm)();
    try {
        workspace_.CommitTrans();
        ADD_FAILURE() << "the commit went through";
    } catch (const dao::DaoError& e) {
        EXPECT_EQ(e.Number(), GetParam().number) << e.Detail().toStdString();
    }
    EXPECT_EQ(workspace_.TransactionDepth(), 0);
    EXPECT_EQ(db_->connection().transactionDepth(), 0);
    EXPECT_EQ(notes(), 0);

    disk_.Heal();
    workspace_.BeginTrans();
    db_->Execute(QStringLiteral("INSERT INTO [Nota] ([Testo]) VALUES ('tre');"));
    workspace_.CommitTrans();
    EXPECT_EQ(notes(), 1);
}

INSTANTIATE_TEST_SUITE_P(Faults, CommitErrors,
                         ::testing::Values(CommitFault{"DiskFull", &FailingDisk::Fill, dao::err::DiskFull},
                                           CommitFault{"WriteFails", &FailingDisk::FailDatabaseWrites, dao::err::DiskIo}),
                         [](const ::testing::TestParamInfo<CommitFault>& info) { return std::string(info.param.name); });


// A disk that stumbles once: the nth write, the nth sync of a journal or the
// nth delete of one fails alone. The write it falls in is refused with the
// disk's number and leaves nothing of itself, a journal left behind included
// (played back at the next read); the next write goes through with no
// healing.
struct OnceFault {
    const char* name;
    void (FailingDisk::*arm)(int);
};

void PrintTo(const OnceFault& fault, std::ostream* out) { *out << fault.name; }

class OnceErrors : public DiskTest, public ::testing::WithParamInterface<OnceFault> {};

TEST_P(OnceErrors, TheWriteItFallsInIsUndoneAndTheNextGoesThrough) {
    ASSERT_EQ(Insert("uno"), 0);
    (disk_.*GetParam().arm)(1);
    EXPECT_EQ(Insert("due"), dao::err::DiskIo);
    EXPECT_EQ(disk_.Counted(), 1);
    EXPECT_EQ(workspace_.TransactionDepth(), 0);
    EXPECT_EQ(db_->connection().transactionDepth(), 0);
    EXPECT_EQ(notes(), 1);

    EXPECT_EQ(Insert("tre"), 0);
    EXPECT_EQ(notes(), 2);
    EXPECT_GT(disk_.Counted(), 1) << "the disk no longer counts what it fails";
    EXPECT_FALSE(QFile::exists(dir_.filePath("Hydrova.MDB-journal")));
}

INSTANTIATE_TEST_SUITE_P(Faults, OnceErrors,
                         ::testing::Values(OnceFault{"Write", &FailingDisk::FailOneWrite},
                                           OnceFault{"JournalSync", &FailingDisk::FailJournalSync},
                                           OnceFault{"JournalDelete", &FailingDisk::FailJournalDelete}),
                         [](const ::testing::TestParamInfo<OnceFault>& info) { return std::string(info.param.name); });

// A write the disk refuses inside a transaction makes the engine drop the
// whole transaction. What the unit goes on to write must not be stored on its
// own, outside it: every write is refused, nested levels and new levels
// alike, until the outermost level is rolled back; reads go on.
TEST_F(DiskTest, NothingIsWrittenOutsideATransactionTheEngineDropped) {
    const auto add = [&](const char* text) {
        return DaoErrorNumber([&] {
            auto notes = db_->OpenRecordset(QStringLiteral("Nota"));
            notes->AddNew();
            notes->setValue(QStringLiteral("Testo"), QString::fromUtf8(text));
            notes->Update();
        });
    };
    workspace_.BeginTrans();
    workspace_.BeginTrans();
    disk_.FailWrites();
    EXPECT_EQ(Insert("uno"), dao::err::DiskIo);
    disk_.Heal();

    EXPECT_EQ(add("due"), dao::err::TransactionLost);
    EXPECT_EQ(Insert("tre"), dao::err::TransactionLost);
    EXPECT_EQ(DaoErrorNumber([&] { workspace_.BeginTrans(); }), dao::err::TransactionLost);
    try {
        db_->Execute(QStringLiteral("DELETE FROM [Nota];"));
        ADD_FAILURE() << "the delete went through";
    } catch (const dao::DaoError& e) {
        EXPECT_EQ(e.Description().toStdString(),
                  "La transazione è stata annullata dopo un errore del disco: nessuna modifica è stata salvata.");
    }
    EXPECT_EQ(notes(), 0);
    workspace_.Rollback();
    EXPECT_EQ(add("quattro"), dao::err::TransactionLost);
    EXPECT_EQ(DaoErrorNumber([&] { workspace_.CommitTrans(); }), dao::err::TransactionLost);
    EXPECT_EQ(workspace_.TransactionDepth(), 0);
    EXPECT_EQ(db_->connection().transactionDepth(), 0);
    EXPECT_EQ(notes(), 0);

    EXPECT_EQ(add("cinque"), 0);
    EXPECT_EQ(notes(), 1);
}

// The engine reads the tables' definitions again after a level that changed
// them is rolled back. With its cache full of the unit's pending changes it
// first writes some of them out; when the disk refuses, it drops the whole
// transaction inside a statement's preparation, or inside the check of the
// schema that a record set's opening makes first: no statement of the unit
// failed, and still the unit's transaction is gone. Every later write is
// refused all the same, until the outermost level is rolled back.
struct SchemaReadFault {
    const char* name;
    std::function<void(dao::Database&)> read;
};

void PrintTo(const SchemaReadFault& fault, std::ostream* out) { *out << fault.name; }

class SchemaReadErrors : public DiskTest, public ::testing::WithParamInterface<SchemaReadFault> {
protected:
    void SetUp() override {
        DiskTest::SetUp();
        dao::Connection& connection = db_->connection();
        // More definitions than the file's first page holds, the one page the engine always keeps.
        QString tables;
        for (int k = 0; k < 60; ++k)
            tables += QStringLiteral("CREATE TABLE [Registro %1] ([Id] INTEGER PRIMARY KEY, [Descrizione della voce] TEXT, "
                                     "[Importo della voce] CURRENCY, [Data della voce] DATETIME);").arg(k);
        connection.exec(QStringLiteral("BEGIN;%1COMMIT").arg(tables));
        OpenTwoLevels();
        connection.exec(QStringLiteral("CREATE TABLE [Bozza] ([Id] INTEGER PRIMARY KEY)"));
        db_->OpenRecordset(QStringLiteral("SELECT * FROM [Bozza];"));
        ChangeEveryNote();
        workspace_.Rollback();
    }
};

TEST_P(SchemaReadErrors, ATransactionDroppedOutsideAnyWriteRefusesEveryLaterWrite) {
    disk_.FailWrites();
    EXPECT_EQ(DaoErrorNumber([&] { GetParam().read(*db_); }), dao::err::DiskIo);
    disk_.Heal();

    EXPECT_EQ(DaoErrorNumber([&] { workspace_.BeginTrans(); }), dao::err::TransactionLost);
    EXPECT_TRUE(db_->connection().TransactionLost());
    ExpectLostUntil([&] { workspace_.Rollback(); });
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SchemaReadErrors,
    ::testing::Values(SchemaReadFault{"Prepare",
                                      [](dao::Database& db) {
                                          dao::Statement count(db.connection(), QStringLiteral("SELECT count(*) FROM [Registro 3]"));
                                          count.step();
                                      }},
                      SchemaReadFault{"RecordSetOpening",
                                      [](dao::Database& db) { db.OpenRecordset(QStringLiteral("SELECT * FROM [Registro 3];")); }}),
    [](const ::testing::TestParamInfo<SchemaReadFault>& info) { return std::string(info.param.name); });

// A rollback the disk refuses (the engine writes back what the level changed)
// still ends its level, as a refused commit does: it runs where a unit of work
// is given up, on a failure's way out or as a guard of the unit goes, where
// there is no one left to tell. The engine drops the transaction with it: the
// levels around it are lost, and once they end the connection writes again.
TEST_F(DiskTest, ARollbackTheDiskRefusesEndsItsLevel) {
    OpenTwoLevels();
    ChangeEveryNote();
    disk_.FailWrites();
    EXPECT_NO_THROW(workspace_.Rollback());
    EXPECT_EQ(workspace_.TransactionDepth(), 1);
    EXPECT_EQ(db_->connection().transactionDepth(), 1);
    disk_.Heal();

    ExpectLostUntil([&] { EXPECT_EQ(DaoErrorNumber([&] { workspace_.CommitTrans(); }), dao::err::TransactionLost); });
}

}  // namespace

namespace {

// A commit the disk refused on the database file itself: the engine cannot
// put the file back, and reads nothing until the disk heals. A record set read
// again meanwhile fails, and is left on no record, its rows counted as before:
// it never stands on a row it no longer holds. Once healed it reads again.
TEST_F(DiskTest, ARecordSetThatCannotBeReadAgainStandsOnNoRecord) {
    for (const char* text : {"uno", "due"}) ASSERT_EQ(Insert(text), 0);
    auto notes = db_->OpenRecordset(QStringLiteral("SELECT * FROM [Nota] ORDER BY [Id];"));
    notes->MoveLast();
    workspace_.BeginTrans();
    ASSERT_EQ(Insert("tre"), 0);
    disk_.FailDatabaseFile();
    EXPECT_EQ(DaoErrorNumber([&] { workspace_.CommitTrans(); }), dao::err::DiskIo);

    EXPECT_EQ(DaoErrorNumber([&] { notes->Requery(); }), dao::err::DiskIo);
    EXPECT_EQ(DaoErrorNumber([&] { notes->Edit(); }), dao::err::NoCurrentRecord);
    EXPECT_EQ(DaoErrorNumber([&] { notes->Value(QStringLiteral("Testo")); }), dao::err::NoCurrentRecord);
    EXPECT_EQ(notes->RecordCount(), 2);

    disk_.Heal();
    notes->Requery();
    EXPECT_EQ(notes->Value(QStringLiteral("Testo")).toString(), "uno");
    EXPECT_EQ(notes->RecordCount(), 2);
}

}  // namespace
