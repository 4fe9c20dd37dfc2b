#pragma once

#include "platform/RunTimeError.h"

#include <QString>

namespace dao {

// The engine's error numbers that callers test for. Texts are those of the
// Italian engine; a caller never compares texts, only numbers.
namespace err {
inline constexpr long Overflow = 6;               // value out of range of the target type
inline constexpr long TypeMismatch = 13;          // conversion of a value that does not read as the type
inline constexpr long InvalidUseOfNull = 94;      // Null where a value is needed
inline constexpr long InvalidArgument = 3001;
inline constexpr long UpdateWithoutEdit = 3020;   // Update/CancelUpdate/field write without AddNew or Edit
inline constexpr long NoCurrentRecord = 3021;
inline constexpr long DuplicateKey = 3022;
inline constexpr long FileNotFound = 3024;        // opening a database file that does not exist
inline constexpr long DiskFull = 3026;            // the disk (or the file's size limit) has no room left
inline constexpr long ReadOnly = 3027;            // the record set or the database cannot be written
inline constexpr long NoTransaction = 3034;       // commit or rollback without BeginTrans
inline constexpr long DiskIo = 3043;              // the disk or the network failed a read or a write
inline constexpr long TransactionLost = 3246;     // a write inside a transaction the engine dropped after a failure
inline constexpr long FileInUse = 3045;           // another program holds the file exclusively
inline constexpr long CorruptDatabase = 3049;     // the file is a database but damaged
inline constexpr long CannotOpenFile = 3051;      // the file exists but cannot be opened
inline constexpr long TooFewParameters = 3061;    // an unknown name in a query
inline constexpr long CannotExecuteSelect = 3065;  // Execute of a SELECT
inline constexpr long SyntaxError = 3075;
inline constexpr long TableNotFound = 3078;
inline constexpr long FieldTooSmall = 3163;       // text longer than the field
inline constexpr long FieldNotUpdatable = 3164;   // writing a read-only or counter field
inline constexpr long RecordDeleted = 3167;       // the current record was deleted meanwhile
inline constexpr long InvalidBookmark = 3159;
inline constexpr long ReferencedRecordsExist = 3200;  // delete refused by a related table
inline constexpr long RelatedRecordRequired = 3201;   // write refused: no matching related record
inline constexpr long InvalidOperation = 3219;    // e.g. OpenRecordset of a statement that is not a SELECT
inline constexpr long NotSupported = 3251;        // e.g. moving back in a forward-only record set
inline constexpr long RecordLocked = 3260;
inline constexpr long ItemNotFound = 3265;        // unknown field or table name
inline constexpr long FieldRequired = 3314;       // Null in a field that requires a value
inline constexpr long ValidationRule = 3317;
inline constexpr long UnrecognizedFormat = 3343;  // the file is not a database
inline constexpr long NumericFieldOverflow = 3349;
inline constexpr long ObjectClosed = 3420;
inline constexpr long ConversionError = 3421;     // a text that is not a number into a number field
inline constexpr long ActionCancelled = 3426;     // an operation cancelled by a bound object
}  // namespace err

// A run-time error of the data layer: the engine's number, its text and the
// object that raised it ("DAO.Recordset", "DAO.Field", ...); the detail keeps
// SQLite's own words for the log.
class DaoError : public platform::RunTimeError {
public:
    DaoError(long number, const QString& description, const QString& source = QStringLiteral("DAO"),
             const QString& detail = {})
        : RunTimeError(number, description, source, detail) {}
};

// Raises the error with the engine's standard text for that number.
[[noreturn]] void Raise(long number, const QString& source = QStringLiteral("DAO"));

// The engine's standard text for a number ("Nessun record corrente." for 3021).
QString ErrorText(long number);

}  // namespace dao
