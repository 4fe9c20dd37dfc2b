/*
 * Replaces a file in one step through QSaveFile, whose commit() renames the finished side file
 * over the target. Each failing step passes errno and Qt's error text to Fail, which turns them
 * into a RunTimeError. WriteWholeThrough lets a callback fill a temporary file first, then hands
 * its bytes to WriteWhole.
 */
#include "platform/files/WholeFile.h"

#include "platform/RunTimeError.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cerrno>

namespace platform::files {

namespace {

const QString& kSource = platform::kProgramSource;

// The error numbers and texts of the program's own file work.
[[noreturn]] void Fail(int cause, const QString& path, const QString& detail) {
    // An errno still at 0, when Qt failed without a system call failing, ends in the default case
    // as error 75.
    switch (cause) {
    case ENOSPC:
    case EFBIG:
    case EDQUOT: throw RunTimeError(61, QStringLiteral("Disco pieno: ") + path, kSource, detail);
    case EACCES:
    case EPERM:
    case EROFS: throw RunTimeError(70, QStringLiteral("Autorizzazione negata: ") + path, kSource, detail);
    default: throw RunTimeError(75, QStringLiteral("Errore di accesso al percorso/file: ") + path, kSource, detail);
    }
}

}  // namespace

void WriteWhole(const QString& path, const QByteArray& contents, NewFile access) {
    // Asked before the write creates anything: a file already there keeps its permissions,
    // whatever access says.
    const bool existed = QFileInfo::exists(path);
    QSaveFile file(path);
    // Unbuffered, every write meets the disk's answer here: a buffered write
    // that fails while commit() flushes it would still be renamed into place.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) Fail(errno, path, file.errorString());
    // Narrowed before the first byte is written, so the secret is never in a file others may read.
    if (!existed && access == NewFile::OwnerOnly && !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
        Fail(errno, path, file.errorString());
    errno = 0;
    if (file.write(contents) != contents.size() || !file.flush()) {
        // Cause and text are kept first, because cancelling and closing the file can overwrite
        // both. After cancelWriting(), commit() discards the side file instead of renaming it.
        const int cause = errno;
        const QString detail = file.errorString();
        file.cancelWriting();
        file.commit();
        Fail(cause, path, detail);
    }
    errno = 0;
    if (!file.commit()) Fail(errno, path, file.errorString());
}

void WriteWholeThrough(const QString& path, const std::function<void(const QString& side)>& write) {
    // The folder and what is in it are removed when this goes out of scope, also when write
    // throws.
    QTemporaryDir folder;
    if (!folder.isValid()) Fail(errno, path, folder.errorString());
    // The side file keeps the target's name and extension: for "out/report.xlsx" it is
    // "report.xlsx" in the temporary folder.
    const QString side = folder.filePath(QFileInfo(path).fileName());
    write(side);
    QFile made(side);
    errno = 0;
    if (!made.open(QIODevice::ReadOnly)) Fail(errno, path, made.errorString());
    WriteWhole(path, made.readAll());
}

}  // namespace platform::files
