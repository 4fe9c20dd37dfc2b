#include "shell/SingleInstance.h"

#include "platform/settings/Program.h"
#include "platform/settings/Store.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>

namespace shell {

InstanceLock::InstanceLock() = default;
InstanceLock::~InstanceLock() = default;

namespace {

// A mark that names another machine: a copy running there is no copy on this
// one, and whether one that ended there is still running cannot be told from
// here.
bool MarkOfAnotherMachine(const QLockFile& lock) {
    QString host;
    return lock.getLockInfo(nullptr, &host, nullptr) && !host.isEmpty() && host != QSysInfo::machineHostName();
}

}  // namespace

std::vector<InstanceLock::Place> InstanceLock::Places() {
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty()) runtime = QDir::tempPath();
    const QString settings = QFileInfo(settings::SettingsFile(settings::App::Maker)).absolutePath();
    QDir().mkpath(settings);
    const QString name = settings::kProgramTitle.toLower() + QStringLiteral(".lock");
    return {{QDir(runtime).filePath(name), false}, {QDir(settings).filePath(name), true}};
}

bool InstanceLock::Acquire() {
    locks_.clear();
    for (const Place& place : Places()) {
        auto lock = std::make_unique<QLockFile>(place.file);
        lock->setStaleLockTime(0);
        if (lock->tryLock(0)) {
            locks_.push_back(std::move(lock));
            continue;
        }
        // Only a mark another running copy on this machine holds refuses the
        // start; a place that takes no file, or whose mark another machine
        // sharing it left, is passed over, and with no place at all the copy
        // runs without the mark rather than tell of a copy not there.
        if (lock->error() == QLockFile::LockFailedError && !(place.shared && MarkOfAnotherMachine(*lock))) {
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
