#pragma once
#include "data/ui/WindowRegistry.h"

#include <QString>
#include <initializer_list>
#include <utility>

namespace reports {

// A report window's mode preset: the value goes to the flag of the preset's
// name (letter case ignored); false for a name the window does not have.
bool SetModeFlag(const data::Preset& preset, std::initializer_list<std::pair<QString, bool*>> flags);

}  // namespace reports
