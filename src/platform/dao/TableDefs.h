#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace dao {

class Connection;

// A field as the table's definition declares it.
struct FieldDef {
    QString Name;
    int Type = 0;        // DataType
    int Size = 0;
    int Attributes = 0;  // FieldAttribute: dbAutoIncrField for the counter
    bool Required = false;
};

struct TableDef {
    QString Name;
    std::vector<FieldDef> Fields;
    QStringList PrimaryKey;  // fields of the primary key, in index order

    // -1 when the table has no such field.
    int FieldIndex(const QString& name) const;
};

// The tables of a database as they were when it was read; an unknown name
// raises 3265. Copies share the tables read.
class TableDefs {
public:
    explicit TableDefs(Connection& connection);

    int Count() const { return int(tables_->size()); }
    const TableDef& operator[](int index) const;
    const TableDef& operator[](const QString& name) const;
    bool Contains(const QString& name) const;

private:
    std::shared_ptr<const std::vector<TableDef>> tables_;
};

}  // namespace dao
