/*
 * Formats the build's version numbers as text; the revision is added to "a", so only 0 to 25 give
 * a lower-case letter.
 */
#include "platform/settings/Program.h"

namespace settings {

QString VersionText(int major, int minor, int revision) {
    return QStringLiteral("%1.%2.%3")
        .arg(major)
        .arg(minor, 2, 10, QLatin1Char('0'))
        .arg(QChar(u'a' + revision));
}

QString ProgramVersion() {
    return VersionText(HYDROVA_VERSION_MAJOR, HYDROVA_VERSION_MINOR, HYDROVA_VERSION_PATCH);
}

}  // namespace settings
