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
    // under a write does: SQLite's own I/O error tests fail each N in turn.
    void FailFromWrite(int n);
    // The writes counted since FailFromWrite, the failed ones included.
    int Writes() const;
    // The disk takes every write again, and files open for writing again.
    void Heal();
};

// The failing disk as the first base of a test's fixture: made before the
// fixture's program opens its data, gone after the program closed them.
struct OnAFailingDisk {
    FailingDisk disk;
};
