#include "shell/SingleInstance.h"

#include "platform/settings/Program.h"
#include "platform/settings/Store.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace shell {

InstanceLock::InstanceLock() = default;
InstanceLock::~InstanceLock() = default;

QStringList InstanceLock::LockFiles() {
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty()) runtime = QDir::tempPath();
    const QString settings = QFileInfo(settings::SettingsFile(settings::App::Maker)).absolutePath();
    QDir().mkpath(settings);
    const QString name = settings::kProgramTitle.toLower() + QStringLiteral(".lock");
    return {QDir(runtime).filePath(name), QDir(settings).filePath(name)};
}

bool InstanceLock::Acquire() {
    locks_.clear();
    for (const QString& file : LockFiles()) {
        auto lock = std::make_unique<QLockFile>(file);
        lock->setStaleLockTime(0);
        if (lock->tryLock(0)) {
            locks_.push_back(std::move(lock));
            continue;
        }
        // Only a mark another running copy holds refuses the start; a place
        // that takes no file is passed over, and with no place at all the
        // copy runs without the mark rather than tell of a copy not there.
        if (lock->error() == QLockFile::LockFailedError) {
            locks_.clear();
            return false;
        }
    }
    return true;
}

QString AlreadyRunningText() {
    return QStringLiteral("ATTENZIONE! Il programma <") + settings::kProgramTitle.toUpper() +
           QStringLiteral("> è già attivo");
}

}  // namespace shell
