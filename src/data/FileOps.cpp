#include "data/FileOps.h"

#include "data/ErrInfo.h"
#include "platform/dao/DaoError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace data::files {

namespace {

// A full disk is named as the engine names it, so that it reads the same
// whether a save or a copy met it.
[[noreturn]] void RaiseDiskFull(const QString& path) {
    throw dao::DaoError(dao::err::DiskFull, dao::ErrorText(dao::err::DiskFull), kProgramSource, path);
}

[[noreturn]] void RaiseFor(QFileDevice::FileError error, const QString& path) {
    if (error == QFileDevice::ResourceError) RaiseDiskFull(path);
    if (error == QFileDevice::PermissionsError) Raise(errs::PermissionDenied, path);
    Raise(errs::PathFileAccessError, path);
}

[[noreturn]] void RaiseFor(const QFile& file, const QString& path) { RaiseFor(file.error(), path); }

// Drops a copy left half made and raises the error that stopped it.
[[noreturn]] void Abandon(QFile& target, QFileDevice::FileError error, const QString& path) {
    target.close();
    QFile::remove(target.fileName());
    RaiseFor(error, path);
}

// Copies the bytes to a new file, so that a failed write is the target's own
// error (a full disk) rather than a copy that failed somewhere. A copy of the
// user's own file is made with that file's permissions from its first byte.
void CopyBytes(const QString& from, const QString& to, const QString& named, CopyAccess access) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) RaiseFor(source, from);
    QFile target(to);
    const bool opened = access == CopyAccess::AsSource
                            ? target.open(QIODevice::WriteOnly | QIODevice::NewOnly, source.permissions())
                            : target.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    if (!opened) RaiseFor(target, named);
    QByteArray block;
    while (!(block = source.read(1 << 16)).isEmpty())
        if (target.write(block) != block.size() || !target.flush()) Abandon(target, target.error(), named);
    if (source.error() != QFileDevice::NoError) Abandon(target, source.error(), from);
    if (!target.flush()) Abandon(target, target.error(), named);
}

}  // namespace

void MakeFolder(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir()) return;
    if (!QFileInfo(info.absolutePath()).isDir()) Raise(errs::PathNotFound, path);
    if (!QDir().mkdir(path)) Raise(errs::PathFileAccessError, path);
}

void CopyWhole(const QString& from, const QString& to, CopyAccess access) {
    if (!QFileInfo(from).isFile()) Raise(errs::FileNotFound, from);
    const QString side = to + QStringLiteral(".part");
    QFile::remove(side);
    CopyBytes(from, side, to, access);
    QFile copy(side);
    if (access == CopyAccess::AsNewFile)
        copy.setPermissions(copy.permissions() | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (QFileInfo(side).size() != QFileInfo(from).size()) {
        QFile::remove(side);
        RaiseDiskFull(to);
    }
    if (QFileInfo::exists(to)) Remove(to);
    if (!copy.rename(to)) {
        QFile::remove(side);
        RaiseFor(copy, to);
    }
}

void Remove(const QString& path) {
    QFile file(path);
    if (!file.exists()) Raise(errs::FileNotFound, path);
    if (!file.remove()) RaiseFor(file, path);
}

void Rename(const QString& from, const QString& to) {
    QFile file(from);
    if (!file.exists()) Raise(errs::FileNotFound, from);
    if (QFileInfo::exists(to)) Raise(errs::FileAlreadyExists, to);
    if (!file.rename(to)) RaiseFor(file, to);
}

}  // namespace data::files
