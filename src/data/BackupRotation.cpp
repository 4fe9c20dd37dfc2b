/*
 * Picks the numbered name for the next backup from the files present, shifting older copies when
 * needed; writing the copy is left to the caller.
 */
#include "data/BackupRotation.h"

#include "data/FileOps.h"
#include "platform/settings/Paths.h"

#include <QFileInfo>

namespace data {

QString BackupCopyName(const QString& folder, const QString& name, int k) {
    return settings::JoinPath(folder, name + u'.' + QStringLiteral("%1").arg(k, 3, 10, QLatin1Char('0')));
}

QString RotateBackups(const QString& folder, const QString& name, int bound) {
    for (int k = 1; k <= bound; ++k)
        if (!QFileInfo::exists(BackupCopyName(folder, name, k))) return BackupCopyName(folder, name, k);
    // Ascending order keeps each rename's target free: with bound 3, 001 is removed, 002 becomes
    // 001, 003 becomes 002.
    for (int k = 1; k <= bound; ++k) {
        const QString copy = BackupCopyName(folder, name, k);
        if (!QFileInfo::exists(copy)) continue;
        if (k == 1)
            files::Remove(copy);
        else
            files::Rename(copy, BackupCopyName(folder, name, k - 1));
    }
    return BackupCopyName(folder, name, bound);
}

}  // namespace data
