/*
 * Describes one stored table by merging two sources. The data layer's definitions give the fields,
 * their sizes and the primary key; SQLite itself gives the declared types, the collations and the
 * remaining indexes. The result holds copies only, so it stays valid after the connection is gone.
 */
#include "TableInfo.h"

#include "SchemaDb.h"

#include "platform/dao/Connection.h"
#include "platform/dao/Constants.h"
#include "platform/dao/TableDefs.h"

#include <sqlite3.h>

namespace schematest {
namespace {

QString Quoted(const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

QStringList IndexColumns(sqlite3* db, const QString& index) {
    QStringList columns;
    for (const QString& row : Rows(db, QStringLiteral("PRAGMA index_info(%1)").arg(Quoted(index))))
        columns << row.section(QLatin1Char('|'), 2);
    return columns;
}

}  // namespace

TableInfo DescribeTable(dao::Connection& connection, const QString& table) {
    TableInfo info;
    const dao::TableDefs tables(connection);
    if (!tables.Contains(table)) return info;
    const dao::TableDef& definition = tables[table];
    info.exists = true;
    info.primaryKey = definition.PrimaryKey;

    sqlite3* db = connection.handle();
    const QByteArray tableName = table.toUtf8();
    for (const dao::FieldDef& def : definition.Fields) {
        FieldInfo field;
        field.name = def.Name;
        field.daoType = def.Type;
        field.size = def.Size;
        field.autoIncrement = (def.Attributes & dao::dbAutoIncrField) != 0;
        const QByteArray column = def.Name.toUtf8();
        const char* declared = nullptr;
        const char* collation = nullptr;
        sqlite3_table_column_metadata(db, "main", tableName.constData(), column.constData(), &declared, &collation,
                                      nullptr, nullptr, nullptr);
        // SQLite may reuse these texts at its next call, so they are copied at once.
        field.declaredType = QString::fromUtf8(declared);
        field.collation = QString::fromUtf8(collation);
        info.fields.push_back(field);
    }
    for (const QString& row : Rows(db, QStringLiteral("PRAGMA index_list(%1)").arg(Quoted(table)))) {
        const QStringList cells = row.split(QLatin1Char('|'));
        const QStringList columns = IndexColumns(db, cells[1]);
        info.indexes.push_back(columns);
        // A row reads number|name|unique|origin|partial. Origin "u" is a UNIQUE constraint; an
        // index made by CREATE UNIQUE INDEX has origin "c" and goes into indexes alone.
        if (cells[2] == QLatin1String("1") && cells[3] == QLatin1String("u")) info.uniques.push_back(columns);
    }
    // An INTEGER PRIMARY KEY has no index of its own in the list above, so the key is added here.
    // A key that does have one appears twice.
    if (!info.primaryKey.isEmpty()) info.indexes.push_back(info.primaryKey);
    return info;
}

}  // namespace schematest
