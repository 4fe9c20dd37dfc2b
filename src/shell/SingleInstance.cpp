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
    return lock_->tryLock(0);
}

QString AlreadyRunningText() {
    return QStringLiteral("ATTENZIONE! Il programma <") + settings::kProgramTitle.toUpper() +
           QStringLiteral("> è già attivo");
}

}  // namespace shell
