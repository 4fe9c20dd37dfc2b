/*
 * Puts a layer between SQLite and the system's files that passes calls on or answers them with an
 * error. Opening a file swaps its method table for a copy whose write, sync and close come here;
 * each then checks the fault set at that moment, so a fault also reaches files opened before it
 * was set. FailingDisk only forwards to the one Layer of the process, so two FailingDisk objects
 * would share their fault and counter.
 */
#include "support/FailingDisk.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <list>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// One fault holds at a time. DatabaseFull and DatabaseIo differ only in the error returned, and
// both let through a write of unchanged bytes; DatabaseFileIo refuses that one too.
enum class Fault {
    None,
    AllWrites,
    DatabaseFull,
    DatabaseIo,
    DatabaseFileIo,
    // The nth operation of a kind, counted: it and every write after it, or it alone.
    FromNthWrite,
    NthWrite,
    NthJournalSync,
    NthJournalDelete,
};

// The real file layer with the writes and closes of its files wrapped.
class Layer {
public:
    // A single instance, because SQLite calls back through plain functions that have no object of
    // their own to work on.
    static Layer& Get() {
        static Layer layer;
        return layer;
    }
    void Install() {
        fault_ = Fault::None;
        readOnly_.clear();
        sqlite3_vfs_register(&vfs_, 1);
    }
    void Remove() {
        fault_ = Fault::None;
        readOnly_.clear();
        armed_ = nullptr;  // its connection closed before
        sqlite3_vfs_register(real_, 1);
    }
    // Also ends the wait for a statement, which could otherwise bring its own fault in later.
    void Set(Fault fault) {
        fault_ = fault;
        Disarm();
    }
    // The fault in force stays until the statement is seen. SQLite keeps one trace callback per
    // connection, so this replaces one set before.
    void FailFrom(sqlite3* db, const char* statement) {
        Disarm();
        armed_ = db;
        statement_ = statement;
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &Traced, this);
    }
    void OpenReadOnly(const char* name) { readOnly_ = name; }
    // Set comes first; the count then starts from 0, so n is measured from this call.
    void FailNth(Fault fault, int n) {
        Set(fault);
        failAt_ = n;
        counted_ = 0;
    }
    int Counted() const { return counted_; }

private:
    // Starts as a copy of the real layer, so whatever is not replaced here, the size of its file
    // structure included, stays as SQLite expects it.
    Layer() : real_(sqlite3_vfs_find(nullptr)), vfs_(*real_) {
        vfs_.zName = "failing-disk";
        vfs_.xOpen = &Open;
        vfs_.xDelete = &Delete;
    }

    // Each kind of file keeps its own methods, with the write and close wrapped.
    struct Methods {
        const sqlite3_io_methods* original;
        sqlite3_io_methods wrapped;
    };

    // Finds the real methods by the address of the wrapped table that the file points to; null
    // when the table is not one made here.
    const sqlite3_io_methods* Original(const sqlite3_file* file) const {
        for (const Methods& kind : kinds_)
            if (&kind.wrapped == file->pMethods) return kind.original;
        return nullptr;
    }

    // A file the system lets no one write is opened for reading, as the
    // system's own layer falls back to when its open for writing is refused.
    bool ReadOnly(const char* name, int flags) const {
        // Only main database files are matched, by the end of their path: "/Hydrova.MDB" fits
        // "/tmp/a/Hydrova.MDB". An empty name means none, as it would otherwise fit every path.
        if (readOnly_.empty() || !name || !(flags & SQLITE_OPEN_MAIN_DB)) return false;
        const std::string path(name);
        return path.size() >= readOnly_.size() &&
               path.compare(path.size() - readOnly_.size(), readOnly_.size(), readOnly_) == 0;
    }

    static int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        Layer& layer = Get();
        if (layer.ReadOnly(name, flags))
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        const int rc = layer.real_->xOpen(layer.real_, name, file, flags, outFlags);
        // A file that failed to open, or that has no methods, has nothing to wrap.
        if (rc != SQLITE_OK || !file->pMethods) return rc;
        auto kind = std::find_if(layer.kinds_.begin(), layer.kinds_.end(),
                                 [&](const Methods& m) { return m.original == file->pMethods; });
        // The first file of a kind makes the wrapped copy; later ones with the same method table
        // share it.
        if (kind == layer.kinds_.end()) {
            layer.kinds_.push_back({file->pMethods, *file->pMethods});
            kind = std::prev(layer.kinds_.end());
            kind->wrapped.xWrite = &Write;
            kind->wrapped.xClose = &Close;
            kind->wrapped.xSync = &Sync;
        }
        file->pMethods = &kind->wrapped;
        if (flags & SQLITE_OPEN_MAIN_DB) layer.databases_.insert(file);
        if (flags & SQLITE_OPEN_MAIN_JOURNAL) layer.journals_.insert(file);
        return rc;
    }

    static int Close(sqlite3_file* file) {
        Layer& layer = Get();
        // Forgotten before it closes, since SQLite may use the same address for another file
        // later.
        layer.databases_.erase(file);
        layer.journals_.erase(file);
        const sqlite3_io_methods* original = layer.Original(file);
        return original ? original->xClose(file) : SQLITE_OK;
    }

    // A write that leaves the file's bytes as they are: the rollback's.
    static bool ChangesNothing(const sqlite3_io_methods& original, sqlite3_file* file, const void* data, int amount,
                               sqlite3_int64 offset) {
        // A read past the end of the file does not return SQLITE_OK, so a write that makes the
        // file longer counts as a change.
        std::vector<char> held(static_cast<std::size_t>(amount));
        return original.xRead(file, held.data(), amount, offset) == SQLITE_OK &&
               std::memcmp(held.data(), data, static_cast<std::size_t>(amount)) == 0;
    }

    static int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
        Layer& layer = Get();
        const sqlite3_io_methods* original = layer.Original(file);
        if (!original || layer.fault_ == Fault::AllWrites) return SQLITE_IOERR_WRITE;
        // With n = 3, writes 1 and 2 go through and 3, 4 and the rest fail; under NthWrite only
        // the third does.
        if (layer.fault_ == Fault::FromNthWrite)
            return ++layer.counted_ >= layer.failAt_ ? SQLITE_IOERR_WRITE : original->xWrite(file, data, amount, offset);
        if (layer.fault_ == Fault::NthWrite && layer.Meets())
            return SQLITE_IOERR_WRITE;
        const bool database = layer.databases_.count(file) != 0;
        if (database && layer.fault_ == Fault::DatabaseFileIo) return SQLITE_IOERR_WRITE;
        const bool full = layer.fault_ == Fault::DatabaseFull || layer.fault_ == Fault::DatabaseIo;
        if (database && full && !ChangesNothing(*original, file, data, amount, offset))
            return layer.fault_ == Fault::DatabaseFull ? SQLITE_FULL : SQLITE_IOERR_WRITE;
        return original->xWrite(file, data, amount, offset);
    }

    // The operation counted is the nth, the one that fails.
    bool Meets() { return ++counted_ == failAt_; }

    static int Sync(sqlite3_file* file, int flags) {
        Layer& layer = Get();
        const sqlite3_io_methods* original = layer.Original(file);
        if (!original) return SQLITE_IOERR_FSYNC;
        // The order of the conditions matters: Meets counts as it is asked, so it comes last and
        // sees journal syncs only.
        if (layer.fault_ == Fault::NthJournalSync && layer.journals_.count(file) != 0 && layer.Meets())
            return SQLITE_IOERR_FSYNC;
        return original->xSync(file, flags);
    }

    // A rollback journal is the database's name with "-journal" after it.
    static int Delete(sqlite3_vfs*, const char* name, int syncDir) {
        Layer& layer = Get();
        // A delete is given only a name, not an open file, so the journal is known by its ending.
        static const std::string journal = "-journal";
        const std::string path(name ? name : "");
        if (layer.fault_ == Fault::NthJournalDelete && path.size() > journal.size() &&
            path.compare(path.size() - journal.size(), journal.size(), journal) == 0 && layer.Meets())
            return SQLITE_IOERR_DELETE;
        return layer.real_->xDelete(layer.real_, name, syncDir);
    }

    void Disarm() {
        if (armed_) sqlite3_trace_v2(std::exchange(armed_, nullptr), 0, nullptr, nullptr);
    }

    // The start of each statement on the armed connection.
    static int Traced(unsigned, void* context, void*, void* sql) {
        // Compares the beginning of the SQL exactly, upper and lower case included. The fault is
        // set directly and not through Set, which would take the trace away from within its own
        // callback.
        auto& layer = *static_cast<Layer*>(context);
        if (std::strncmp(static_cast<const char*>(sql), layer.statement_.c_str(), layer.statement_.size()) == 0)
            layer.fault_ = Fault::AllWrites;
        return 0;
    }

    // Declared before vfs_, which is copied from it: members are built in the order of their
    // declaration.
    sqlite3_vfs* real_;
    sqlite3* armed_ = nullptr;
    std::string statement_;
    std::string readOnly_;
    sqlite3_vfs vfs_;
    // A list, because open files point into its elements and these must not move when another kind
    // is added.
    std::list<Methods> kinds_;
    std::set<const sqlite3_file*> databases_;
    std::set<const sqlite3_file*> journals_;
    Fault fault_ = Fault::None;
    int failAt_ = 0;
    int counted_ = 0;
};

}  // namespace

FailingDisk::FailingDisk() { Layer::Get().Install(); }
FailingDisk::~FailingDisk() { Layer::Get().Remove(); }
void FailingDisk::FailWrites() { Layer::Get().Set(Fault::AllWrites); }
void FailingDisk::FailWritesFrom(sqlite3* db, const char* statement) { Layer::Get().FailFrom(db, statement); }
void FailingDisk::Fill() { Layer::Get().Set(Fault::DatabaseFull); }
void FailingDisk::FailDatabaseWrites() { Layer::Get().Set(Fault::DatabaseIo); }
void FailingDisk::FailDatabaseFile() { Layer::Get().Set(Fault::DatabaseFileIo); }
void FailingDisk::OpenReadOnly(const char* name) { Layer::Get().OpenReadOnly(name); }
void FailingDisk::FailFromWrite(int n) { Layer::Get().FailNth(Fault::FromNthWrite, n); }
void FailingDisk::FailOneWrite(int n) { Layer::Get().FailNth(Fault::NthWrite, n); }
void FailingDisk::FailJournalSync(int n) { Layer::Get().FailNth(Fault::NthJournalSync, n); }
void FailingDisk::FailJournalDelete(int n) { Layer::Get().FailNth(Fault::NthJournalDelete, n); }
int FailingDisk::Counted() const { return Layer::Get().Counted(); }
// Clears the fault and the read-only name but not the count, so Counted can still be read
// afterwards. A file already opened for reading only stays so until it is opened again.
void FailingDisk::Heal() {
    Layer::Get().Set(Fault::None);
    Layer::Get().OpenReadOnly("");
}
