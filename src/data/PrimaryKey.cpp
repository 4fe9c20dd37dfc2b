/*
 * Builds one program-wide list of key fields and writes SQL conditions from it.
 * PrimaryKey_Initialize empties the list and refills it from the table definitions with blank
 * values; PrimaryKey_Restore and PrimaryKey_Refresh then supply the values, and
 * PrimaryKey_GetCriteria reads them. A rebuild discards whatever values the list held, so they
 * must be put back before criteria are asked for.
 */
#include "data/PrimaryKey.h"

#include "data/Conversions.h"
#include "data/Criteria.h"
#include "data/DefaultDatabase.h"
#include "data/Steps.h"

#include "platform/dao/Constants.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDefs.h"

#include <QStringList>

#include <algorithm>

namespace data {

std::vector<PrimaryKeyField> PrimaryKey;

namespace {

void AddKeyOf(dao::Database& db, const QString& tableName) {
    const dao::TableDefs tables = db.TableDefs();
    const dao::TableDef& table = tables[tableName];
    for (const QString& field : table.PrimaryKey) {
        const int index = table.FieldIndex(field);
        // A key field not found among the table's fields gets type 0, which PrimaryKey_GetCriteria
        // handles as a non-text one.
        const auto type = std::int16_t(index < 0 ? 0 : table.Fields[std::size_t(index)].Type);
        PrimaryKey.push_back({tableName, field, QString(), type});
    }
}

}  // namespace

void PrimaryKey_Initialize(const QString& tableNames, dao::Database* db) {
    PrimaryKey.clear();
    const Trap trap{QStringLiteral("PrimaryKey_Initialize")};
    for (const QString& part : tableNames.split(QLatin1Char(';'))) {
        const QString tableName = part.trimmed();
        const auto added = RunSteps(trap, {[&] { AddKeyOf(DatabaseOrMain(db), tableName); }});
        if (added == StepsEnd::Left) return;
    }
}

void PrimaryKey_Restore(const std::vector<PrimaryKeyField>& kept) {
    // Table definitions never change while the program runs: a rebuild that
    // lacks a field of the key read last could not read that table (a disk or
    // a share refusing reads, answered Ignora), and the key read last is the
    // window's whole key.
    const auto rebuilt = [](const PrimaryKeyField& earlier) {
        return std::any_of(PrimaryKey.begin(), PrimaryKey.end(), [&](const PrimaryKeyField& entry) {
            return entry.TableName == earlier.TableName && entry.FieldName == earlier.FieldName;
        });
    };
    // If kept has fields A and B and the rebuild found only A, the whole of kept comes back. An
    // empty kept passes this test and leaves the rebuilt list untouched.
    if (!std::all_of(kept.begin(), kept.end(), rebuilt)) {
        PrimaryKey = kept;
        return;
    }
    for (PrimaryKeyField& entry : PrimaryKey)
        for (const PrimaryKeyField& earlier : kept)
            if (earlier.TableName == entry.TableName && earlier.FieldName == entry.FieldName)
                entry.FieldValue = earlier.FieldValue;
}

void PrimaryKey_Refresh(dao::Recordset& recordset) {
    for (PrimaryKeyField& entry : PrimaryKey) {
        // The try stands inside the loop so that one unreadable field does not stop the fields
        // after it from being refreshed.
        try {
            entry.FieldValue = CnvNullInStr(recordset.Value(entry.FieldName));
        } catch (const std::exception&) {
            // the field is not in this record set, or there is no current record
        }
    }
}

QString PrimaryKey_GetCriteria(const QString& comparison) {
    QStringList conditions;
    for (const PrimaryKeyField& entry : PrimaryKey) {
        const QString field = QLatin1Char('[') + entry.FieldName.trimmed() + QLatin1Char(']');
        const QString value = entry.FieldValue.trimmed();
        if (entry.FieldType == dao::dbText) {
            QString quoted = value;
            // A doubled apostrophe stays part of the text; a single one would end the literal
            // early.
            quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
            conditions << field + QLatin1Char(' ') + comparison + QStringLiteral(" '") + quoted + QLatin1Char('\'');
        } else if (!value.isEmpty()) {
            conditions << field + QLatin1Char(' ') + comparison + QLatin1Char(' ') +
                              SqlNumber(dao::Variant(value));
        } else {
            // In SQL a comparison with Null is never true, so an empty value needs this form
            // whatever operator was asked for.
            conditions << field + QStringLiteral(" Is Null");
        }
    }
    // With no entries the result is empty text, not a condition that matches everything.
    return conditions.join(QStringLiteral(" AND "));
}

}  // namespace data
