#pragma once

#include <QString>

#include <sqlite3.h>

#include <array>
#include <cstddef>
#include <cstdint>

namespace dao {

class Connection;

// A prepared statement borrowed from the connection's cache for one use:
// bind, step, read columns; it goes back reset when the object dies.
class Statement {
public:
    Statement(Connection& connection, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // True while a row is available; false when done. Errors raise DaoError.
    // Inline: a walk over a record set steps once for every row.
    bool step() {
        if (writes_) noteWrite();
        const int rc = sqlite3_step(stmt_);
        return rc == SQLITE_ROW || ended(rc);
    }
    // Steps to the end and returns the number of rows changed.
    int run();
    void reset();

    void bindNull(int index);
    void bindInt64(int index, std::int64_t value);
    void bindDouble(int index, double value);
    void bindText(int index, const QString& value);

    int columnCount() const;
    bool isNull(int column) const;
    std::int64_t int64(int column) const;
    double real(int column) const;
    QString text(int column) const;

    sqlite3_stmt* get() const { return stmt_; }
    Connection& connection() const { return connection_; }
    const QString& sql() const { return sql_; }

private:
    void noteWrite();
    bool ended(int rc);  // false when done; raises on an error

    Connection& connection_;
    QString sql_;
    sqlite3_stmt* stmt_;
    // Short texts bound are encoded here, and SQLite reads them in place until
    // the statement goes back reset: it need not copy each one.
    std::array<char, 256> texts_;
    std::size_t textsUsed_ = 0;
    bool writes_ = false;
};

}  // namespace dao
