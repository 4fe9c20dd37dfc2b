/*
 * Stores a preset's value in the first flag whose name matches, ignoring case; false means no name
 * matched.
 */
#include "reports/ModeFlags.h"

namespace reports {

bool SetModeFlag(const data::Preset& preset, std::initializer_list<std::pair<QString, bool*>> flags) {
    for (const auto& [name, flag] : flags)
        if (preset.Name.compare(name, Qt::CaseInsensitive) == 0) {
            *flag = preset.Value.toBool();
            return true;
        }
    return false;
}

}  // namespace reports
