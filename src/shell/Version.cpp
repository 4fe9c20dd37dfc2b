#include "shell/Version.h"

#include "platform/settings/Program.h"

// The version text lives with the settings, where the data layer's error log reads it too.
namespace shell {

QString VersionText(int major, int minor, int revision) {
    return settings::VersionText(major, minor, revision);
}

QString ProgramVersion() {
    return settings::ProgramVersion();
}

}  // namespace shell
