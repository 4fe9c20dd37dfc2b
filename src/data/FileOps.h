#pragma once
#include <QString>

// The file and folder work of the data layer. Each operation raises a program
// error (data::ProgramError) with the old run time's number when it fails.
namespace data::files {

// Creates one folder level; its parent must exist (76 when it does not).
void MakeFolder(const QString& path);

// Who may read and write a copy.
enum class CopyAccess {
    AsSource,   // a copy of the user's own file (a backup): its permissions, never wider
    AsNewFile,  // a file made from a shipped one: what the umask allows, and
                // writable by the user even when the source is read-only
};

// Copies a file so that the target either does not exist or is complete: the
// bytes go to a side file that is renamed into place.
void CopyWhole(const QString& from, const QString& to, CopyAccess access);

void Remove(const QString& path);
void Rename(const QString& from, const QString& to);

}  // namespace data::files
