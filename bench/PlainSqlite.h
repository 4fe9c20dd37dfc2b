#pragma once
#include <QFile>
#include <QString>

#include <sqlite3.h>

// A plain sqlite3 handle on the file, for a benchmark's reference, opened as
// the program opens its own connections: without SQLite's mutex, which a
// handle used by one thread does not need and whose locking on every call
// the program's side does not pay.
inline sqlite3* OpenPlain(const QString& path, int flags) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    return db;
}
