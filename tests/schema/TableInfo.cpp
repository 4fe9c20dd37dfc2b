#include "TableInfo.h"

#include "ExpectedTables.h"
#include "SchemaDb.h"

#include <QRegularExpression>

#include <sqlite3.h>

#include <map>

namespace schematest {
namespace {

QString Quoted(const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

// The DAO type of a declared Jet type, and the size of a text.
std::pair<int, int> TypeOf(const QString& declared, bool autoIncrement) {
    static const QRegularExpression text(QStringLiteral("^TEXT\\((\\d+)\\)$"));
    if (const auto match = text.match(declared); match.hasMatch()) return {dbText, match.captured(1).toInt()};
    static const std::map<QString, int> types = {
        {QStringLiteral("MEMO"), dbMemo},         {QStringLiteral("BIT"), dbBoolean},
        {QStringLiteral("BYTE"), dbByte},         {QStringLiteral("INTEGER"), dbInteger},
        {QStringLiteral("LONG"), dbLong},         {QStringLiteral("CURRENCY"), dbCurrency},
        {QStringLiteral("SINGLE"), dbSingle},     {QStringLiteral("DOUBLE"), dbDouble},
        {QStringLiteral("DATETIME"), dbDate}};
    if (autoIncrement && declared == QLatin1String("INTEGER")) return {dbLong, 0};
    const auto it = types.find(declared);
    return {it == types.end() ? 0 : it->second, 0};
}

QStringList IndexColumns(sqlite3* db, const QString& index) {
    QStringList columns;
    for (const QString& row : Rows(db, QStringLiteral("PRAGMA index_info(%1)").arg(Quoted(index))))
        columns << row.section(QLatin1Char('|'), 2);
    return columns;
}

}  // namespace

TableInfo DescribeTable(sqlite3* db, const QString& table) {
    TableInfo info;
    const QByteArray tableName = table.toUtf8();
    std::map<int, QString> keyParts;
    for (const QString& row : Rows(db, QStringLiteral("PRAGMA table_info(%1)").arg(Quoted(table)))) {
        const QStringList cells = row.split(QLatin1Char('|'));
        const QByteArray column = cells[1].toUtf8();
        const char* declared = nullptr;
        const char* collation = nullptr;
        int notNull = 0, primaryKey = 0, autoIncrement = 0;
        sqlite3_table_column_metadata(db, "main", tableName.constData(), column.constData(), &declared, &collation,
                                      &notNull, &primaryKey, &autoIncrement);
        FieldInfo field;
        field.name = cells[1];
        std::tie(field.daoType, field.size) = TypeOf(QString::fromUtf8(declared).toUpper(), autoIncrement != 0);
        field.autoIncrement = autoIncrement != 0;
        field.collation = QString::fromUtf8(collation);
        info.fields.push_back(field);
        if (cells[5].toInt() > 0) keyParts[cells[5].toInt()] = cells[1];
    }
    info.exists = !info.fields.empty();
    for (const auto& [position, name] : keyParts) info.primaryKey << name;
    for (const QString& row : Rows(db, QStringLiteral("PRAGMA index_list(%1)").arg(Quoted(table)))) {
        const QStringList cells = row.split(QLatin1Char('|'));
        const QStringList columns = IndexColumns(db, cells[1]);
        info.indexes.push_back(columns);
        if (cells[2] == QLatin1String("1") && cells[3] == QLatin1String("u")) info.uniques.push_back(columns);
    }
    if (!info.primaryKey.isEmpty()) info.indexes.push_back(info.primaryKey);
    return info;
}

}  // namespace schematest
