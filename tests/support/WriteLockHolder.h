#pragma once
#include <QString>

struct sqlite3;

// Another program holding the database's write lock, as sqlite3 does after
// "BEGIN IMMEDIATE;" and an UPDATE: the file reads as before, and every write
// of the program waits, then fails, until the lock is let go. Held
// exclusively ("BEGIN EXCLUSIVE;"), the file cannot be read either.
// While it holds the lock the program waits a tenth of a second for it, not
// the two seconds it waits for its users: a test holds it for good, and each
// refused read or write would only make the test that much slower.
class WriteLockHolder {
public:
    WriteLockHolder() = default;
    ~WriteLockHolder();
    WriteLockHolder(const WriteLockHolder&) = delete;
    WriteLockHolder& operator=(const WriteLockHolder&) = delete;

    // Takes the lock on the database file; false when it could not.
    bool Hold(const QString& file);
    // Takes it so that the file cannot be read either; false when it could not.
    bool HoldExclusive(const QString& file);
    // Lets it go, its change rolled back.
    void Release();

private:
    bool Take(const QString& file, const char* begin);

    sqlite3* db_ = nullptr;
};
