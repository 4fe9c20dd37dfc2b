#pragma once
#include <QString>

namespace shell {

// The program's title, used in captions and message boxes.
inline const QString kProgramTitle = QStringLiteral("Hydrova");

// "1.00.b": major, minor in two digits, revision as one lower-case letter ("a" for 0).
QString VersionText(int major, int minor, int revision);

// The version text of this build.
QString ProgramVersion();

}  // namespace shell
