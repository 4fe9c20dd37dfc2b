/*
 * Copies record fields into sheet cells and searches a record's shown text. Both uses skip the
 * same left-out fields and address the others by their position in the record set.
 */
#include "tools/RecordCells.h"

#include "platform/dao/Recordset.h"
#include "platform/forms/BoundControl.h"
#include "tools/FieldSets.h"

namespace tools {

sheet::Value CellValue(const dao::Variant& value) {
    switch (value.type()) {
    case dao::VarType::Empty:
    case dao::VarType::Null:
        return {};
    case dao::VarType::Boolean:
        return value.toBool();
    case dao::VarType::Date:
        return value.toDate();
    case dao::VarType::String:
        return value.toString();
    // The remaining types are all read as a double.
    default:
        return value.toDouble();
    }
}

void WriteHeader(dao::Recordset& records, sheet::Sheet& target) {
    for (int i = 0; i < records.Fields().Count(); ++i) {
        const QString name = records.Fields(i).Name();
        // The column is the field's own index, so a left-out field leaves its column empty.
        // WriteRecord uses the same index, which keeps values under their headings.
        if (!IsLeftOut(name)) target.Set(0, i, name, sheet::Bold);
    }
}

void WriteRecord(dao::Recordset& records, sheet::Sheet& target) {
    // Positions count from 0, so the first record goes to row 1, below the header.
    const int row = records.AbsolutePosition() + 1;
    for (int j = 0; j < records.Fields().Count(); ++j) {
        const dao::Field field = records.Fields(j);
        if (!IsLeftOut(field.Name())) target.Set(row, j, CellValue(field.Value()));
    }
}

std::vector<int> SearchedFields(dao::Recordset& records) {
    std::vector<int> fields;
    for (int j = 0; j < records.Fields().Count(); ++j)
        if (!IsLeftOut(records.Fields(j).Name())) fields.push_back(j);
    return fields;
}

bool RecordHolds(dao::Recordset& records, const std::vector<int>& fields, const QString& text) {
    for (int j : fields) {
        const dao::Variant value = records.Fields(j).Value();
        // Null is tested first because an empty search text would otherwise match it.
        if (!value.isNull() && forms::TextOf(value).contains(text, Qt::CaseInsensitive)) return true;
    }
    return false;
}

}  // namespace tools
