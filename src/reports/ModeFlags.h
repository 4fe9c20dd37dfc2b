#pragma once
#include "data/ui/WindowRegistry.h"

#include <QString>
#include <QWidget>
#include <initializer_list>
#include <utility>
#include <vector>

namespace reports {

// The mode flags of a report window's two instances, the default one and the
// kept second one, as the presets of the menus leave them for the next window made.
template <typename State>
State& ModeState(data::Instance instance) {
    static State states[2];
    return states[instance == data::Instance::Second ? 1 : 0];
}

// Registers a report window under its name: each instance is made from its own
// mode state, and a preset sets the flag of its name (letter case ignored);
// a name the window does not have is refused.
template <typename Window, typename State>
void RegisterReport(const QString& name, std::initializer_list<std::pair<QString, bool State::*>> flags) {
    const std::vector<std::pair<QString, bool State::*>> modes(flags);
    data::Windows().Register(
        name, {[](data::Instance which) -> QWidget* { return new Window(ModeState<State>(which)); },
               [modes](data::Instance which, const data::Preset& preset) {
                   for (const auto& [flag, member] : modes)
                       if (preset.Name.compare(flag, Qt::CaseInsensitive) == 0) {
                           ModeState<State>(which).*member = preset.Value.toBool();
                           return true;
                       }
                   return false;
               }});
}

}  // namespace reports
