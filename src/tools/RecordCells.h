#pragma once
#include "platform/sheet/Workbook.h"

#include <QString>

#include <vector>

namespace dao {
class Recordset;
class Variant;
}  // namespace dao

// What the export and the pick list's search read of one record.
namespace tools {

// A field's value as a cell takes it: numbers and money as numbers, dates as
// dates, yes/no as booleans, texts as texts, nothing for Null.
sheet::Value CellValue(const dao::Variant& value);

// Row 0: the name of every field not left out, in bold, in the field's column.
void WriteHeader(dao::Recordset& records, sheet::Sheet& target);
// The current record on the row after its position, each field not left out in its column.
void WriteRecord(dao::Recordset& records, sheet::Sheet& target);

// The positions of the fields the search reads, in field order: every field
// but those it skips. Taken once per search, as the fields stay the same
// from one record to the next.
std::vector<int> SearchedFields(dao::Recordset& records);

// True when one of those fields of the current record shows the text (as the
// program shows it, in Italian), without regard to case; a Null value never
// matches, an empty text matches any other.
bool RecordHolds(dao::Recordset& records, const std::vector<int>& fields, const QString& text);

}  // namespace tools
