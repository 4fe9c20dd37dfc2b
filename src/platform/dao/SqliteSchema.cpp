/*
 * Answers a column's declared type from SQLite's own metadata: nothing for an unknown table or
 * column, an empty text for one declared without a type.
 */
#include "platform/dao/SqliteSchema.h"

#include <sqlite3.h>

namespace dao {

std::optional<QString> SqliteSchema::ColumnType(const QString& table, const QString& column) const {
    const char* type = nullptr;
    if (sqlite3_table_column_metadata(db_, "main", table.toUtf8().constData(), column.toUtf8().constData(), &type,
                                      nullptr, nullptr, nullptr, nullptr) != SQLITE_OK)
        return std::nullopt;
    return QString::fromUtf8(type ? type : "");
}

}  // namespace dao
