#include "data/SettingWrite.h"

#include "data/Steps.h"

namespace data {

bool WriteSetting(const QString& contesto, const QString& key, const QString& value, settings::App app) {
    bool written = false;
    RunSteps({contesto}, {[&] {
                 settings::SaveSetting(key, value, app);
                 written = true;
             }});
    return written;
}

}  // namespace data
