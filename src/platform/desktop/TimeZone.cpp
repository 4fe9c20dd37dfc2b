#include "platform/desktop/TimeZone.h"

#include <QByteArray>
#include <QtGlobal>

namespace desktop {

// Naming the file the C library reads when no zone is named gives the same
// zone, read the first time and kept: the zone the machine had when the
// program started holds until it ends. Called, as the process's memory
// settings are, by the program's start and the benchmarks' start alone.
void ReadTimeZoneOnce() {
    if (!qEnvironmentVariableIsSet("TZ")) qputenv("TZ", QByteArrayLiteral(":/etc/localtime"));
}

}  // namespace desktop
