#pragma once

#include "platform/dao/JetSql.h"

struct sqlite3;

namespace dao {

// The translator's questions answered from the schema of an open file.
class SqliteSchema final : public JetSchema {
public:
    explicit SqliteSchema(sqlite3* db) : db_(db) {}

    std::optional<QString> ColumnType(const QString& table, const QString& column) const override;

private:
    sqlite3* db_;
};

}  // namespace dao
