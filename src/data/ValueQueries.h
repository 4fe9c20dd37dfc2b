#pragma once
#include "platform/dao/RecordsetPtr.h"
#include "platform/dao/Variant.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace dao {
class Database;
}  // namespace dao

// One-value queries on a table. The condition and order texts are inserted
// unchanged: callers write counters as digits and build every text or date
// part with GetCriteriaLike or GetCriteriaEqual, which quote it. db defaults to
// the main database. A failing query is reported to the error handler with
// the operation's name; on Termina the value found so far is returned.
namespace data {

// The number of non-null values of the field in the first group of equal
// values that the condition keeps: "SELECT COUNT([f]) ... GROUP BY [f] HAVING
// condition". With "[f] = value" that is the number of rows holding value;
// without a condition, on a key field, 1 when the table has rows. No row: 0.
std::int32_t GetValueCount(const QString& table, const QString& field, const QString& condition,
                           dao::Database* db = nullptr);

// The sum of the field over the rows the condition keeps, in the engine's
// numeric type; with no row (or only Nulls) 0, or "" when nullAsEmpty. With
// round the sum is rounded to cents, halves to even (0.125 -> 0.12).
dao::Variant GetValueSum(const QString& table, const QString& field, const QString& condition,
                         dao::Database* db = nullptr, bool nullAsEmpty = false, bool round = false);

// The maximum of the field as text (numbers and dates in the Italian form,
// "12,5", "05/03/2001"); "" when there is none.
QString GetValueMax(const QString& table, const QString& field, const QString& condition,
                    dao::Database* db = nullptr);

// The field of the first row in the given order (the engine's order when the
// order text is empty) as text; "" for no row or Null.
QString GetValueField(const QString& table, const QString& field, const QString& condition,
                      const QString& order, dao::Database* db = nullptr);

// GetValueCount and GetValueField telling a query that could not be made
// (its failure reported and answered, whatever the answer) from one that
// found nothing: none for the first. A caller that decides from the value
// (no row: nothing exists) decides nothing from a failed query.
std::optional<std::int32_t> ReadValueCount(const QString& table, const QString& field, const QString& condition,
                                           dao::Database* db = nullptr);
std::optional<QString> ReadValueField(const QString& table, const QString& field, const QString& condition,
                                      const QString& order, dao::Database* db = nullptr);

// Closes the record set and empties the caller's variable; an empty variable
// or a set already closed passes silently.
void CloseRecordset(dao::RecordsetPtr& recordset);

}  // namespace data
