#include "shell/SingleInstance.h"

#include "platform/settings/Program.h"

#include <QDir>
#include <QStandardPaths>

namespace shell {

InstanceLock::InstanceLock() = default;
InstanceLock::~InstanceLock() = default;

QString InstanceLock::LockFile() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    return QDir(folder).filePath(settings::kProgramTitle.toLower() + QStringLiteral(".lock"));
}

bool InstanceLock::Acquire() {
    lock_ = std::make_unique<QLockFile>(LockFile());
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0)) return true;
    // Only a mark another running copy holds refuses the start. A runtime
    // folder that takes no file (a full disk, read-only media) leaves this
    // copy without the mark: the user is not told of a copy that is not there.
    return lock_->error() != QLockFile::LockFailedError;
}

QString AlreadyRunningText() {
    return QStringLiteral("ATTENZIONE! Il programma <") + settings::kProgramTitle.toUpper() +
           QStringLiteral("> è già attivo");
}

}  // namespace shell
