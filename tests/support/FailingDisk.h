#pragma once

// The system's file layer with writes that fail on demand, as a full disk or
// a failing one (a lost network share) makes them fail. While it lives it is
// SQLite's default file layer: every database opened meanwhile writes through
// it, so it is made before the program or the test opens its data.
//
//   FailingDisk disk;                 // before the data are opened
//   ProgramFixture program; ...
//   disk.Fill();                      // the next commit finds the disk full
//   ... leave the row: the commit fails with 3026, and is rolled back
//   disk.Heal();
struct sqlite3;

class FailingDisk {
public:
    FailingDisk();
    ~FailingDisk();
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;

    // Every write fails from now on, journals included (3043).
    void FailWrites();
    // Every write fails from the start of the first statement run on db whose
    // SQL begins with `statement` (as SQLite is given it: `INSERT INTO
    // "Ana_Scala"`): the disk fails in the middle of a unit of work. A
    // statement that changes a page the transaction changed already writes
    // nothing itself; the write that fails is then a later one.
    void FailWritesFrom(sqlite3* db, const char* statement);
    // The database files take no changed byte any more, as a full disk takes
    // none (3026) or a failing one (3043): statements still go through on
    // their journal, so a commit is what fails; the rollback that follows,
    // which only writes back what the file holds, goes through.
    void Fill();
    void FailDatabaseWrites();
    // Every write to a database file itself fails (3043), as a failing disk
    // refuses them, the rollback's included; the journals take theirs.
    void FailDatabaseFile();
    // The database files whose path ends with `name` ("/Hydrova.MDB") open
    // from now on as the system opens a file it may not write (read-only
    // media, no write permission): for reading only, whatever is asked.
    void OpenReadOnly(const char* name);
    // The writes to any file are counted from now on, and the nth of them
    // (from 1) fails, with every write after it, as a disk that gives out
    // under a write does: SQLite's own I/O error tests fail each N in turn,
    // for good and once (FailOneWrite).
    void FailFromWrite(int n);
    // The nth write from now fails alone: the disk takes the writes after it,
    // as a disk that stumbles once (a share's brief drop) does.
    void FailOneWrite(int n);
    // The nth sync of a rollback journal from now fails alone: the commit
    // that waits for its journal to be safe on the disk is refused.
    void FailJournalSync(int n);
    // The nth delete of a rollback journal from now fails alone. The commit
    // that ends by deleting it is refused with its changes already in the
    // database file; the journal left behind is hot, and the next read plays
    // it back: the commit is undone.
    void FailJournalDelete(int n);
    // The operations of the kind the last of the calls above with an n
    // counts (writes, journal syncs or journal deletes), counted since that
    // call, the failed one included.
    int Counted() const;
    // The disk takes every write again, and files open for writing again.
    void Heal();
};

// The failing disk as the first base of a test's fixture: made before the
// fixture's program opens its data, gone after the program closed them.
struct OnAFailingDisk {
    FailingDisk disk;
};
