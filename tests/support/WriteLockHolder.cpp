/*
 * Keeps a transaction open on a second SQLite connection and shortens the program's own lock wait
 * meanwhile. Release undoes both, and also runs in the destructor and before each new take.
 */
#include "support/WriteLockHolder.h"

#include "platform/dao/Connection.h"

#include <sqlite3.h>

namespace {

const int kWaitWhileHeld = 100;

}  // namespace

WriteLockHolder::~WriteLockHolder() { Release(); }

bool WriteLockHolder::Hold(const QString& file) { return Take(file, "BEGIN IMMEDIATE;"); }

bool WriteLockHolder::HoldExclusive(const QString& file) { return Take(file, "BEGIN EXCLUSIVE;"); }

bool WriteLockHolder::Take(const QString& file, const char* begin) {
    Release();
    // sqlite3 usually hands back a handle even when the open fails; it stays in db_ for Release to
    // close.
    if (sqlite3_open_v2(file.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return false;
    dao::Connection::SetLockWait(kWaitWhileHeld);
    return sqlite3_exec(db_, begin, nullptr, nullptr, nullptr) == SQLITE_OK &&
           sqlite3_exec(db_, "UPDATE Ana_Condominio SET Condominio = Condominio;", nullptr, nullptr, nullptr) ==
               SQLITE_OK;
}

void WriteLockHolder::Release() {
    if (!db_) return;
    sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
    dao::Connection::SetLockWait(dao::Connection::kLockWait);
}
