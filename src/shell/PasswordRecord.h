#pragma once
#include <QString>

// The stored form of the access and master passwords: a salted one-way hash
// (Argon2id) of the password folded to upper case, with its salt and its cost
// inside one text that starts "$argon2id$". A stored value without that start
// is a password kept in plain text by an older installation.
namespace shell {

// How costly a new record is to make: the program's, or the least the
// hash allows (for records that tests store; the record carries its cost).
enum class PasswordCost { Interactive, Minimum };

// The record of a password; "" when it could not be made (out of memory).
QString PasswordRecord(const QString& password, PasswordCost cost = PasswordCost::Interactive);

// True when the stored value is a hashed record, not a plain password.
bool IsPasswordRecord(const QString& stored);

// True when the typed text is the stored password: against a record, its hash
// compared in constant time; against a plain value, equal without regard to
// case. An empty stored value matches nothing.
bool PasswordMatches(const QString& typed, const QString& stored);

}  // namespace shell
