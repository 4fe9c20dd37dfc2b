/*
 * Saves settings inside a trapped step. The flag turns true only once SaveSettings has returned,
 * so a failed save that the user chose to ignore still gives false.
 */
#include "data/SettingWrite.h"

#include "data/Steps.h"

namespace data {

bool WriteSetting(const QString& contesto, const QString& key, const QString& value, settings::App app) {
    return WriteSettings(contesto, {{key, value}}, app);
}

bool WriteSettings(const QString& contesto, const QList<std::pair<QString, QString>>& values, settings::App app) {
    bool written = false;
    RunSteps({contesto}, {[&] {
                 settings::SaveSettings(values, app);
                 written = true;
             }});
    return written;
}

}  // namespace data
