#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace dao {
class Connection;
}

namespace schematest {

// One field of a stored table: type, size and counter as the data layer's
// table definitions report them, and the collation it is declared with.
struct FieldInfo {
    QString name;
    int daoType = 0;
    int size = 0;
    bool autoIncrement = false;
    QString declaredType;
    QString collation;
};

struct TableInfo {
    bool exists = false;
    std::vector<FieldInfo> fields;
    QStringList primaryKey;             // in key order
    std::vector<QStringList> uniques;   // further unique indexes, each in index order
    std::vector<QStringList> indexes;   // every index (the primary key included), each in index order
};

TableInfo DescribeTable(dao::Connection& connection, const QString& table);

}  // namespace schematest
