#include "platform/dao/Connection.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Workspace.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <list>

// A save that the disk cannot take names the disk: a full disk and a failed
// write are told apart from a generic failure, in the words the user is shown.
namespace {

// The system's file layer with writes that fail on demand, as a failing disk
// or a lost network share makes them fail. It becomes SQLite's default while
// a test needs it and stays registered for the connections opened through it.
class FailingDisk {
public:
    static FailingDisk& Get() {
        static FailingDisk disk;
        return disk;
    }
    void Install() {
        failing_ = false;
        sqlite3_vfs_register(&vfs_, 1);
    }
    void Remove() {
        failing_ = false;
        sqlite3_vfs_register(real_, 1);
    }
    void FailWrites() { failing_ = true; }

private:
    FailingDisk() : real_(sqlite3_vfs_find(nullptr)), vfs_(*real_) {
        vfs_.zName = "failing-disk";
        vfs_.xOpen = &Open;
    }

    // Each kind of file (database, journal) keeps its own methods, with the write wrapped.
    struct Methods {
        const sqlite3_io_methods* original;
        sqlite3_io_methods wrapped;
    };

    static int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        FailingDisk& disk = Get();
        const int rc = disk.real_->xOpen(disk.real_, name, file, flags, outFlags);
        if (rc != SQLITE_OK || !file->pMethods) return rc;
        auto kind = std::find_if(disk.kinds_.begin(), disk.kinds_.end(),
                                 [&](const Methods& m) { return m.original == file->pMethods; });
        if (kind == disk.kinds_.end()) {
            disk.kinds_.push_back({file->pMethods, *file->pMethods});
            kind = std::prev(disk.kinds_.end());
            kind->wrapped.xWrite = &Write;
        }
        file->pMethods = &kind->wrapped;
        return rc;
    }

    static int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
        FailingDisk& disk = Get();
        if (disk.failing_) return SQLITE_IOERR_WRITE;
        for (const Methods& kind : disk.kinds_)
            if (&kind.wrapped == file->pMethods) return kind.original->xWrite(file, data, amount, offset);
        return SQLITE_IOERR_WRITE;
    }

    sqlite3_vfs* real_;
    sqlite3_vfs vfs_;
    std::list<Methods> kinds_;
    bool failing_ = false;
};

struct DiskFault {
    const char* name;
    std::function<void(dao::Connection&)> arm;
    long number;
    QString description;
};

void PrintTo(const DiskFault& fault, std::ostream* out) { *out << fault.name; }

class DiskErrors : public ::testing::TestWithParam<DiskFault> {
protected:
    void SetUp() override {
        FailingDisk::Get().Install();
        const QString path = dir_.filePath("Hydrova.MDB");
        dao::Connection::Open(path, true)->exec("CREATE TABLE [Nota] ([Id] INTEGER PRIMARY KEY, [Testo] MEMO)");
        db_ = workspace_.OpenDatabase(path);
    }
    void TearDown() override { FailingDisk::Get().Remove(); }

    QTemporaryDir dir_;
    dao::Workspace workspace_;
    std::shared_ptr<dao::Database> db_;
};

TEST_P(DiskErrors, ASaveTheDiskRefusesNamesTheDisk) {
    GetParam().arm(db_->connection());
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
                  [](dao::Connection& c) { c.exec(QStringLiteral("PRAGMA max_page_count = 1")); },
                  dao::err::DiskFull, QStringLiteral("Spazio su disco insufficiente.")},
        DiskFault{"WriteFails", [](dao::Connection&) { FailingDisk::Get().FailWrites(); }, dao::err::DiskIo,
                  QStringLiteral("Errore di disco o di rete.")}),
    [](const ::testing::TestParamInfo<DiskFault>& info) { return std::string(info.param.name); });

}  // namespace
