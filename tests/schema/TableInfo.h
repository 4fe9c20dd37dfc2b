#pragma once

#include <QString>
#include <QStringList>

#include <vector>

struct sqlite3;

namespace schematest {

// One field of a stored table as the data layer reports it.
struct FieldInfo {
    QString name;
    int daoType = 0;
    int size = 0;  // text: the declared size
    bool autoIncrement = false;
    QString collation;
};

struct TableInfo {
    bool exists = false;
    std::vector<FieldInfo> fields;
    QStringList primaryKey;             // in key order
    std::vector<QStringList> uniques;   // further unique indexes, each in index order
    std::vector<QStringList> indexes;   // every index (keys and uniques included), each in index order
};

TableInfo DescribeTable(sqlite3* db, const QString& table);

}  // namespace schematest
