/*
 * Asks the main database whether a row still exists: the key goes in as bound parameters, and a
 * result already at its end means that the row is gone.
 */
#include "data/RowMissing.h"

#include "data/DefaultDatabase.h"
#include "data/KeyParameter.h"

#include "platform/dao/Constants.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QStringList>

namespace data {

bool RowMissing(const QString& table, const QString& keyField, const QString& id) {
    return MainDatabase()
        .OpenRecordset(QStringLiteral("SELECT [%2] FROM [%1] WHERE [%2] = ?;").arg(table, keyField), {KeyParameter(id)},
                       dao::dbOpenForwardOnly)
        ->Eof();
}

bool RecordMissing(const std::vector<PrimaryKeyField>& key) {
    if (key.empty()) return false;
    const QString table = key.front().TableName;
    QStringList fields;
    std::vector<dao::Variant> values;
    for (const PrimaryKeyField& field : key) {
        // Fields of one table stand together in the list, so the first different table name ends
        // the key being tested.
        if (field.TableName != table) break;
        if (field.FieldValue.isEmpty()) return false;
        fields << QStringLiteral("[%1] = ?").arg(field.FieldName);
        // Values are bound by position: "[A] = ? AND [B] = ?" needs A's value first, so both lists
        // must grow together.
        values.push_back(field.FieldType == dao::dbText ? dao::Variant(field.FieldValue) : KeyParameter(field.FieldValue));
    }
    return MainDatabase()
        .OpenRecordset(QStringLiteral("SELECT * FROM [%1] WHERE %2;").arg(table, fields.join(QStringLiteral(" AND "))),
                       values, dao::dbOpenForwardOnly)
        ->Eof();
}

}  // namespace data
