#include "data/FileOps.h"

#include "data/ErrInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace data::files {

namespace {

[[noreturn]] void RaiseFor(const QFile& file, const QString& path) {
    if (file.error() == QFileDevice::ResourceError) Raise(errs::DiskFull, path);
    if (file.error() == QFileDevice::PermissionsError) Raise(errs::PermissionDenied, path);
    Raise(errs::PathFileAccessError, path);
}

}  // namespace

void MakeFolder(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir()) return;
    if (!QFileInfo(info.absolutePath()).isDir()) Raise(errs::PathNotFound, path);
    if (!QDir().mkdir(path)) Raise(errs::PathFileAccessError, path);
}

void CopyWhole(const QString& from, const QString& to) {
    if (!QFileInfo(from).isFile()) Raise(errs::FileNotFound, from);
    const QString side = to + QStringLiteral(".part");
    QFile::remove(side);
    QFile source(from);
    if (!source.copy(side)) {
        QFile::remove(side);
        RaiseFor(source, to);
    }
    QFile copy(side);
    copy.setPermissions(copy.permissions() | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (QFileInfo(side).size() != QFileInfo(from).size()) {
        QFile::remove(side);
        Raise(errs::DiskFull, to);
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
