#pragma once
#include <QByteArray>
#include <QString>

#include <functional>

// Every file the program writes for the user (the settings files, report
// styles, the exports) is written whole or not at all: the bytes go to a side
// file in the same folder, each write checked as it reaches the disk, and only
// a complete side file takes the file's name. A failure leaves the file as it
// was, byte for byte, and raises a platform::RunTimeError that names the file:
// 61 "Disco pieno" (no space left, or the file-size limit), 70 "Autorizzazione
// negata", or 75 "Errore di accesso al percorso/file". A file rewritten keeps
// its permissions.
namespace platform::files {

// Who may read a file the write makes from nothing.
enum class NewFile {
    AsUmask,    // what the user's umask allows, as any program's new file
    OwnerOnly,  // its owner only: a file that holds a secret
};

void WriteWhole(const QString& path, const QByteArray& contents, NewFile access = NewFile::AsUmask);

// For a library that writes to a file name of its own (the spreadsheet
// writer): write(side) fills a temporary file of its own, which is then
// written to path as WriteWhole writes. A write that throws leaves path as it
// was and its error passes on.
void WriteWholeThrough(const QString& path, const std::function<void(const QString& side)>& write);

}  // namespace platform::files
