#pragma once

#include <QString>

struct sqlite3;

namespace dao {

// Raises the engine's error for a failed SQLite call: constraint failures
// become duplicate-key, related-record and required-field errors, a damaged
// or foreign file becomes 3049 or 3343, a full disk 3026, a failed read or
// write 3043, an unknown table 3078, and so on.
// The description is the engine's Italian text; SQLite's own message goes
// into the detail, for the log. sql is the failing statement, when there is one.
[[noreturn]] void ThrowSqlite(sqlite3* db, int rc, const QString& source, const QString& sql = QString());

}  // namespace dao
