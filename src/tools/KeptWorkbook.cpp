/*
 * Names the export folder and picks a timestamped .xlsx name in it, without creating either.
 */
#include "tools/KeptWorkbook.h"

#include "platform/settings/Paths.h"
#include "platform/settings/Program.h"

#include <QDateTime>
#include <QFileInfo>

namespace tools {

QString DefaultExportFolder() { return settings::JoinPath(settings::ProgramFolder(), QStringLiteral("Esportazioni")); }

QString NewExportFile(const QString& folder) {
    const QString stem = settings::kProgramTitle + QDateTime::currentDateTime().toString(QStringLiteral("-yyyyMMdd-hhmmss"));
    QString path = settings::JoinPath(folder, stem + QStringLiteral(".xlsx"));
    // Two exports within the same second share a stem: the second gets "-2" before the extension,
    // the third "-3".
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = settings::JoinPath(folder, stem + QStringLiteral("-%1.xlsx").arg(n));
    return path;
}

}  // namespace tools
