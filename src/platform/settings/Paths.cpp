/*
 * Works out the folders the program reads from and writes to, and compares or names paths for its
 * callers. The folders are computed afresh on each call from the environment, the home folder and
 * the executable's place; nothing is cached or created here.
 */
#include "platform/settings/Paths.h"

#include "platform/settings/Program.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace settings {

namespace {
bool EndsWithSeparator(const QString& folder) {
    return folder.endsWith(u'/') || folder.endsWith(u'\\');
}
}  // namespace

// An empty folder gives the name alone, without a leading separator that would make it a path from
// the root.
QString JoinPath(const QString& folder, const QString& name) {
    const QString f = folder.trimmed();
    const QString n = name.trimmed();
    if (f.isEmpty() || EndsWithSeparator(f)) return f + n;
    return f + u'/' + n;
}

// Computed from the generic data folder rather than from the application's
// names, so it holds whatever names the running QCoreApplication carries.
QString ProgramFolder() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return JoinPath(JoinPath(data, kMakerName), kProgramTitle);
}

QString ShareFolder() {
    const QString fromEnv = qEnvironmentVariable("HYDROVA_SHARE_DIR");
    if (!fromEnv.isEmpty()) return fromEnv;
    const QString bin = QCoreApplication::applicationDirPath();
    const QString installed = QDir(bin).absoluteFilePath(QStringLiteral("../share/hydrova"));
    // A database beside the executable wins over the installed folder. Without one, an executable
    // in /usr/bin gives /usr/share/hydrova if that folder exists, else /usr/bin.
    if (!QFileInfo::exists(JoinPath(bin, kProgramTitle + QStringLiteral(".MDB"))) &&
        QFileInfo(installed).isDir())
        return QDir::cleanPath(installed);
    return bin;
}

QString DefaultDataFolder() {
    return JoinPath(QDir::homePath(), kMakerName);
}

bool SameFolder(const QString& first, const QString& second) {
    const QFileInfo a(first.trimmed());
    const QFileInfo b(second.trimmed());
    if (QDir::cleanPath(a.absoluteFilePath()) == QDir::cleanPath(b.absoluteFilePath())) return true;
    const QString canonical = a.canonicalFilePath();
    // The canonical path is empty for a folder that does not exist; without this check two
    // different missing folders would count as the same.
    return !canonical.isEmpty() && canonical == b.canonicalFilePath();
}

QString AsideName(const QString& file, const QString& reason) {
    const QFileInfo current(file);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside;
    // The empty name forces a first pass; the stamp is taken once, so only the counter changes
    // between tries.
    for (int n = 1; aside.isEmpty() || QFileInfo::exists(aside); ++n)
        aside = current.dir().filePath(current.completeBaseName() + u'-' + reason + u'-' + stamp +
                                       (n > 1 ? QStringLiteral("-%1").arg(n) : QString()) + u'.' + current.suffix());
    return aside;
}

}  // namespace settings
