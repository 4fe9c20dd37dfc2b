#pragma once
#include "platform/settings/Store.h"

#include <QList>
#include <QString>

#include <utility>

namespace data {

// A setting written by one of the program's procedures. A write that fails
// leaves the settings file as it was and is shown once, under the procedure's
// name and naming the file, with the answers of any trapped step (Riprova
// writes again). True when the setting is written; the caller then goes on
// as the user asked, with the settings as they are on disk.
bool WriteSetting(const QString& contesto, const QString& key, const QString& value,
                  settings::App app = settings::App::Maker);
// Several settings in one write of the file, all of them or none, as WriteSetting writes one.
bool WriteSettings(const QString& contesto, const QList<std::pair<QString, QString>>& values,
                   settings::App app = settings::App::Maker);

}  // namespace data
