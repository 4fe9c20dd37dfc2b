/*
 * Turns a failed SQLite result code into a DaoError and throws it. The primary code picks the
 * error number; a constraint failure is refined by the extended code, the message and the failing
 * statement, and a plain SQLITE_ERROR by the wording of the message. Extended code and message are
 * read from the connection, which keeps only its latest error, so the call must come before other
 * work on that handle.
 */
#include "platform/dao/SqliteError.h"

#include "platform/dao/DaoError.h"

#include <sqlite3.h>

namespace dao {
namespace {

long ConstraintNumber(int extended, const QString& message, const QString& sql) {
    // ON DELETE RESTRICT reports itself as a trigger, with the foreign key's text.
    if (message.contains(QLatin1String("FOREIGN KEY"))) extended = SQLITE_CONSTRAINT_FOREIGNKEY;
    switch (extended) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_ROWID:
        return err::DuplicateKey;
    case SQLITE_CONSTRAINT_NOTNULL:
        return err::FieldRequired;
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        // SQLite words both directions alike: a delete is refused by its children,
        // anything else lacks a parent.
        return sql.trimmed().startsWith(QLatin1String("DELETE"), Qt::CaseInsensitive)
                   ? err::ReferencedRecordsExist
                   : err::RelatedRecordRequired;
    default:
        return err::ValidationRule;
    }
}

// Told apart by the start of the message, since SQLite reports all of these with the one code
// SQLITE_ERROR. An unknown column counts as a missing parameter because Jet takes a name it cannot
// resolve for a parameter.
long PrepareNumber(const QString& message) {
    if (message.startsWith(QLatin1String("no such table"))) return err::TableNotFound;
    if (message.startsWith(QLatin1String("no such column"))) return err::TooFewParameters;
    return err::SyntaxError;
}

}  // namespace

void ThrowSqlite(sqlite3* db, int rc, const QString& source, const QString& sql) {
    const int extended = db ? sqlite3_extended_errcode(db) : rc;
    const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    long number;
    // An extended code carries its primary code in the low byte: SQLITE_CONSTRAINT_UNIQUE, 2067,
    // masked with 0xff is 19, SQLITE_CONSTRAINT.
    switch (rc & 0xff) {
    case SQLITE_CONSTRAINT: number = ConstraintNumber(extended, message, sql); break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: number = err::RecordLocked; break;
    case SQLITE_READONLY: number = err::ReadOnly; break;
    case SQLITE_CORRUPT: number = err::CorruptDatabase; break;
    case SQLITE_NOTADB: number = err::UnrecognizedFormat; break;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM: number = err::CannotOpenFile; break;
    case SQLITE_TOOBIG: number = err::FieldTooSmall; break;
    case SQLITE_MISMATCH: number = err::ConversionError; break;
    case SQLITE_FULL: number = err::DiskFull; break;
    case SQLITE_IOERR: number = err::DiskIo; break;
    case SQLITE_ERROR: number = PrepareNumber(message); break;
    default: number = err::InvalidOperation; break;
    }
    throw DaoError(number, ErrorText(number), source, message);
}

}  // namespace dao
