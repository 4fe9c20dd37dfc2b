#pragma once
#include <QString>

// Upkeep of a database file. Each operation opens the file through the data
// layer (sharing the program's connection when one is still open) and raises
// the data layer's error when it fails. A file that another program holds
// exclusively raises 3045 (in use), never the error of a damaged file.
namespace data::maintenance {

// Raises 3049 when the file fails the engine's full integrity check.
void CheckIntegrity(const QString& path);

// The same with the engine's quicker check (no cross-check of the indexes),
// cheap enough for every open: a truncated or overwritten file fails it (3049);
// an empty file or one that is not a database does not open (3343).
void QuickCheck(const QString& path);

// Raises 3343 naming the first table of the reference (the shipped empty file
// of the same database) that the file lacks: a database of another program, or
// one without tables, is not the program's own.
void CheckTables(const QString& path, const QString& reference);

// What a database file must pass before the program opens it or backs it up:
// the quick check, then the tables of the reference.
void CheckUsable(const QString& path, const QString& reference);

// True for the errors of the checks above that mean the file itself is
// unusable (empty, damaged, not a database or of another schema), as opposed
// to a file in use or one that cannot be read.
bool IsUnusableFile(long number);

// Copies the file whole while holding a read lock on it, after the engine has
// rolled back any write a crash left half done, so the copy is a consistent database.
void CopyDatabase(const QString& from, const QString& to);

// Rebuilds the file in place, dropping free space. The engine does it in one
// transaction through its journal: a failure, or a crash in the middle, leaves
// the file as it was (the journal is rolled back at the next open).
void CompactInPlace(const QString& path);

}  // namespace data::maintenance
