#include "platform/dao/TableDefs.h"

#include "platform/dao/Connection.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/FieldType.h"
#include "platform/dao/Statement.h"

#include <sqlite3.h>

#include <map>

namespace dao {
namespace {

TableDef ReadTable(Connection& connection, const QString& name) {
    TableDef table;
    table.Name = name;
    // pk is a column's place in the primary key, counted from 1, and 0 outside it, while rows come
    // in table order. For columns a, b with PRIMARY KEY (b, a), a has 2 and b has 1; the map puts
    // b first.
    std::map<int, QString> keyOrder;
    Statement columns(connection, QStringLiteral("SELECT name, type, \"notnull\", pk FROM pragma_table_info(?1)"));
    columns.bindText(1, name);
    while (columns.step()) {
        FieldDef field;
        field.Name = columns.text(0);
        int autoIncrement = 0;
        sqlite3_table_column_metadata(connection.handle(), "main", name.toUtf8().constData(),
                                      field.Name.toUtf8().constData(), nullptr, nullptr, nullptr, nullptr,
                                      &autoIncrement);
        FieldInfo info;
        DescribeDeclaredType(columns.text(1), autoIncrement != 0, info);
        field.Type = info.type;
        field.Size = info.size;
        field.Attributes = info.attributes;
        field.Required = columns.int64(2) != 0;
        if (columns.int64(3) > 0) keyOrder[int(columns.int64(3))] = field.Name;
        table.Fields.push_back(field);
    }
    for (const auto& [order, field] : keyOrder) table.PrimaryKey << field;
    return table;
}

}  // namespace

int TableDef::FieldIndex(const QString& name) const {
    for (std::size_t i = 0; i < Fields.size(); ++i)
        if (Fields[i].Name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

TableDefs::TableDefs(Connection& connection) {
    // The prefix is compared through substr because in a LIKE pattern the underscore would match
    // any character.
    Statement names(connection, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                               "AND substr(name, 1, 7) <> 'sqlite_' ORDER BY name"));
    QStringList found;
    while (names.step()) found << names.text(0);
    names.reset();
    std::vector<TableDef> tables;
    for (const QString& name : found) tables.push_back(ReadTable(connection, name));
    tables_ = std::make_shared<const std::vector<TableDef>>(std::move(tables));
}

// The reference points into the shared list, so it lives as long as some copy of this TableDefs
// does.
const TableDef& TableDefs::operator[](int index) const {
    if (index < 0 || index >= Count()) Raise(err::ItemNotFound, QStringLiteral("DAO.TableDefs"));
    return (*tables_)[std::size_t(index)];
}

const TableDef& TableDefs::operator[](const QString& name) const {
    for (const TableDef& table : *tables_)
        if (table.Name.compare(name, Qt::CaseInsensitive) == 0) return table;
    throw DaoError(err::ItemNotFound, ErrorText(err::ItemNotFound) + QStringLiteral(" (%1)").arg(name),
                   QStringLiteral("DAO.TableDefs"));
}

bool TableDefs::Contains(const QString& name) const {
    for (const TableDef& table : *tables_)
        if (table.Name.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

}  // namespace dao
