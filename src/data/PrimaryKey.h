#pragma once
#include <QString>

#include <cstdint>
#include <vector>

namespace dao {
class Database;
class Recordset;
}  // namespace dao

// The primary key of the table (or tables) of the data window being worked on,
// with the values of its current record, and the criteria that find that
// record again or its neighbours. One table for the whole program: it reflects
// the window that rebuilt it last.
namespace data {

struct PrimaryKeyField {
    QString TableName;   // one part of the window's DataTableName, trimmed
    QString FieldName;   // as the table's primary index lists it
    QString FieldValue;  // the current record's value as text; "" for Null or not yet read
    std::int16_t FieldType = 0;  // the engine's type code; only text (10) is quoted
};

extern std::vector<PrimaryKeyField> PrimaryKey;

// Rebuilds PrimaryKey for table names separated by ";", in their order and,
// within a table, in the order of its key fields; a table without a primary key
// adds nothing. Errors go to the error handler as "PrimaryKey_Initialize":
// Termina leaves the table as far as it was built, Ignora goes on with the next
// table. db defaults to the main database.
void PrimaryKey_Initialize(const QString& tableNames, dao::Database* db = nullptr);

// Gives the entries of PrimaryKey the values `kept` holds for the same table
// and field: the key a window read last, handed back when the table is
// rebuilt for it, so that its record is still known when the record set can
// no longer read it (a record deleted meanwhile elsewhere). A rebuild that
// could not read a table `kept` holds is replaced by `kept` whole.
void PrimaryKey_Restore(const std::vector<PrimaryKeyField>& kept);

// Copies the current record's key values from the window's record set into
// FieldValue (Null gives ""). Never fails: an entry whose field the record set
// lacks, or a record set with no current record, keeps its old value.
void PrimaryKey_Refresh(dao::Recordset& recordset);

// A condition on every key field with the operator ("=", "<=", ">="):
// "[Id Fornitore] = 5 AND [Id Condominio] = 2", a text key quoted as
// "[Codice] = 'O''Brien'", an empty numeric value as "[Id Lettura] Is Null".
// A non-text value that is not a number raises type mismatch (13).
QString PrimaryKey_GetCriteria(const QString& comparison);

}  // namespace data
