/*
 * Makes private folders, points the environment at them, and puts the earlier values back at the
 * end.
 */
#include "TempHome.h"

#include <QDir>
#include <cstdlib>

namespace {
const char* const kVars[5] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"};
const char* const kSub[5] = {"", "/.config", "/.local/share", "/.cache", "/run"};
}

TempHome::TempHome() {
    for (int i = 0; i < 5; ++i) {
        saved_[i] = qgetenv(kVars[i]);
        const QString p = dir_.path() + kSub[i];
        QDir().mkpath(p);
        QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(kVars[i], p.toLocal8Bit());
    }
}

TempHome::~TempHome() {
    for (int i = 0; i < 5; ++i) {
        // A variable that was unset was saved as a null array, so it is removed again, not set to
        // empty.
        if (saved_[i].isNull()) qunsetenv(kVars[i]);
        else qputenv(kVars[i], saved_[i]);
    }
}
