#pragma once
#include <QString>

// Who the program is: its title, its maker and the version of this build.
namespace settings {

// The program's title, used in captions and message boxes and as the product's settings name.
inline const QString kProgramTitle = QStringLiteral("Hydrova");

// The maker's name: the settings application of most keys and the default data folder's name.
inline const QString kMakerName = QStringLiteral("calvira");

// "1.00.b": major, minor in two digits, revision as one lower-case letter ("a" for 0).
QString VersionText(int major, int minor, int revision);

// The version text of this build.
QString ProgramVersion();

}  // namespace settings
