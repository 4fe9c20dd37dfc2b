/*
 * Turns a database into a list of text lines, one per row with its table's name in front, and
 * tells two such lists apart. The lists are plain copies, so the first stays as it was read while
 * the database changes.
 */
#include "support/DatabaseRows.h"

#include "platform/dao/Constants.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDefs.h"

QStringList EveryRow(dao::Database& db) {
    QStringList rows;
    const dao::TableDefs tables = db.TableDefs();
    for (int t = 0; t < tables.Count(); ++t) {
        const dao::TableDef& table = tables[t];
        // In the order of every field, so that two readings list the rows alike.
        QStringList order;
        for (const dao::FieldDef& field : table.Fields) order << QLatin1Char('[') + field.Name + QLatin1Char(']');
        auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM [%1] ORDER BY %2;").arg(table.Name, order.join(u',')),
                                   dao::dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList values;
            for (int f = 0; f < rs->Fields().Count(); ++f) {
                // Null gets a word of its own, so that a field going from Null to an empty string
                // shows as a change.
                const dao::Variant value = rs->Fields(f).Value();
                values << (value.isNull() ? QStringLiteral("Null") : value.toString());
            }
            rows << table.Name + QStringLiteral(": ") + values.join(QStringLiteral(" | "));
        }
    }
    return rows;
}

// An edited row gives two lines, its old text after "- " and its new one after "+ ".
QString RowsChanged(const QStringList& before, const QStringList& after) {
    QStringList changes;
    for (const QString& row : before)
        if (!after.contains(row)) changes << QStringLiteral("- ") + row;
    for (const QString& row : after)
        if (!before.contains(row)) changes << QStringLiteral("+ ") + row;
    return changes.join(u'\n');
}
