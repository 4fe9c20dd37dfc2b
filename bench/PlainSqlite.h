#pragma once
#include "platform/dao/JetText.h"
#include "platform/dao/SqlFunctions.h"

#include <QFile>
#include <QString>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

// A plain sqlite3 handle on the file, for a benchmark's reference, opened as
// the program opens its own connections: without SQLite's mutex, which a
// handle used by one thread does not need and whose locking on every call
// the program's side does not pay.
inline sqlite3* OpenPlain(const QString& path, int flags) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    return db;
}

// The program's text collation on a reference's handle, comparing as the
// program's connections compare: the program's schema declares every text
// column with it, so a statement that orders or compares one prepares only
// where it is known.
inline void AddTextCollation(sqlite3* db) {
    sqlite3_create_collation(db, dao::kTextCollation, SQLITE_UTF8, nullptr,
                             [](void*, int lengthA, const void* a, int lengthB, const void* b) {
                                 return dao::jet::CompareText(
                                     std::string_view(static_cast<const char*>(a), std::size_t(lengthA)),
                                     std::string_view(static_cast<const char*>(b), std::size_t(lengthB)));
                             });
}

// A reference's connection, opened before its timed loop and closed after it,
// as the program keeps its connection open from one piece of work to the next.
class PlainDatabase {
public:
    PlainDatabase(const QString& path, int flags) : db_(OpenPlain(path, flags)) {}
    // Closed once the statements made on it are finalised too.
    ~PlainDatabase() { sqlite3_close_v2(db_); }
    PlainDatabase(const PlainDatabase&) = delete;
    PlainDatabase& operator=(const PlainDatabase&) = delete;

    operator sqlite3*() const { return db_; }

private:
    sqlite3* db_;
};

// A reference's statement, prepared once before its timed loop, as the layer
// keeps the statements it prepared; each run binds and steps it again.
class PlainStatement {
public:
    PlainStatement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(db));
            std::exit(1);
        }
    }
    ~PlainStatement() { sqlite3_finalize(stmt_); }
    PlainStatement(const PlainStatement&) = delete;
    PlainStatement& operator=(const PlainStatement&) = delete;

    // One run from the first row, reset when it goes, so that no run holds
    // the file's read lock past its end, whether it read every row or not.
    class Run {
    public:
        explicit Run(sqlite3_stmt* stmt) : stmt_(stmt) {}
        ~Run() { sqlite3_reset(stmt_); }
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;

        operator sqlite3_stmt*() const { return stmt_; }

    private:
        sqlite3_stmt* stmt_;
    };
    Run run() { return Run(stmt_); }

    // The statement itself, for a caller that resets it on its own.
    sqlite3_stmt* handle() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};
