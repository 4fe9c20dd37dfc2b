/*
 * Opens windows by name, using the functions each class registered. Presets travel two ways:
 * ordinary ones go into the class's state before the window is created, because it reads them
 * while loading, and the find criteria go to the window object afterwards. Default and second
 * instances are remembered in the entry through QPointers, so a closed and deleted one counts as
 * not loaded. Modal windows and those made new at each call are not remembered, and Loaded does
 * not find them.
 */
#include "data/ui/WindowRegistry.h"

#include "data/ui/ChildForm.h"
#include "data/ui/DataForm.h"
#include "data/ui/MainForm.h"
#include "data/ui/ModalRun.h"
#include "platform/Installable.h"

#include <QWidget>

#include <memory>
#include <utility>

namespace data {

namespace {

using ProgramWindows = platform::Installable<WindowRegistry>;

int Slot(Instance which) { return which == Instance::Default ? 0 : 1; }

bool IsCriteria(const Preset& preset) {
    return preset.Name.compare(kDataFindFirstCriteria, Qt::CaseInsensitive) == 0;
}

// A child window goes into the main window's client area; anything else is
// shown as a window of its own.
void Show(QWidget& window) {
    if (auto* form = dynamic_cast<ChildForm*>(&window)) {
        frmMain().ShowChild(*form);
        return;
    }
    window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace

void WindowRegistry::Register(const QString& name, WindowClass windowClass) {
    // The lower-case key makes lookups ignore letter case, while the entry keeps the name as
    // given. Replacing an entry also forgets its remembered instances, without closing them.
    entries_.insert(name.toLower(), Entry{name, std::move(windowClass), {}});
    emit Changed();
}

void WindowRegistry::Unregister(const QString& name) {
    if (entries_.remove(name.toLower())) emit Changed();
}

bool WindowRegistry::IsRegistered(const QString& name) const { return entries_.contains(name.toLower()); }

QStringList WindowRegistry::Names() const {
    QStringList names;
    for (const Entry& entry : entries_) names << entry.name;
    // QHash has no fixed order, so the sort is what makes the list stable.
    names.sort(Qt::CaseInsensitive);
    return names;
}

// The pointer leads into the hash, so it holds only until entries_ is next changed.
WindowRegistry::Entry* WindowRegistry::Find(const QString& name) {
    const auto found = entries_.find(name.toLower());
    return found == entries_.end() ? nullptr : &found.value();
}

QWidget* WindowRegistry::Loaded(const QString& name, Instance which) const {
    const auto found = entries_.constFind(name.toLower());
    return found == entries_.cend() ? nullptr : found->instances[Slot(which)].data();
}

QWidget* WindowRegistry::InstanceOf(Entry& entry, Instance which) {
    QPointer<QWidget>& instance = entry.instances[Slot(which)];
    // Creates the window on first use, or again once the earlier one was deleted and the QPointer
    // became null.
    if (!instance) instance = entry.windowClass.Create(which);
    return instance;
}

void WindowRegistry::WriteState(Entry& entry, Instance which, const Presets& presets) const {
    for (const Preset& preset : presets) {
        if (IsCriteria(preset)) continue;
        // A refused preset is only logged; the remaining ones are still written and the window
        // still opens.
        if (!entry.windowClass.SetPreset || !entry.windowClass.SetPreset(which, preset))
            qWarning("The window takes no preset %s", qPrintable(preset.Name));
    }
}

// Reads just the variables the presets are about to overwrite. Names the window does not have are
// left out.
Presets WindowRegistry::StateOf(const Entry& entry, Instance which, const Presets& presets) const {
    Presets state;
    if (!entry.windowClass.GetPreset) return state;
    for (const Preset& preset : presets) {
        if (IsCriteria(preset)) continue;
        if (const std::optional<QVariant> value = entry.windowClass.GetPreset(which, preset.Name))
            state.append({preset.Name, *value});
    }
    return state;
}

void WindowRegistry::WriteCriteria(QWidget& window, const Presets& presets, std::function<void()> putBack) const {
    auto* form = dynamic_cast<DataForm*>(&window);
    if (!form) return;
    for (const Preset& preset : presets) {
        if (!IsCriteria(preset)) continue;
        form->DataFindFirstCriteria = preset.Value.toString();
        // A find still pending from an earlier opener keeps the state that
        // stood before it.
        if (!form->DataFindFirstGivenUp) form->DataFindFirstGivenUp = putBack;
    }
}

// The presets go into the default instance's state even if a default window is open, as the modal
// window reads the same state.
void WindowRegistry::OpenModal(Entry& entry, const Presets& presets, bool reopen) const {
    WriteState(entry, Instance::Default, presets);
    std::unique_ptr<QWidget> window(entry.windowClass.Create(Instance::Default));
    if (auto* modal = dynamic_cast<ModalForm*>(window.get())) modal->ShowModal();
    else RunModal(*window);
    // The window is destroyed before the condominium is opened again, so its destructor has
    // finished by then.
    window.reset();
    if (reopen) frmMain().OpenUltimoCondominio();
}

bool WindowRegistry::Open(const QString& name, OpenKind kind, const Presets& presets) {
    Entry* entry = Find(name);
    if (!entry) return false;
    const Instance which = kind == OpenKind::SecondInstance ? Instance::Second : Instance::Default;
    switch (kind) {
    case OpenKind::OpenOrFocus:
    case OpenKind::SecondInstance:
        // A loaded window is only brought forward and the presets are ignored. Otherwise control
        // falls through and it is opened as in ShowDirect.
        if (QWidget* loaded = entry->instances[Slot(which)]) {
            Show(*loaded);
            return true;
        }
        [[fallthrough]];
    case OpenKind::ShowDirect: {
        // A loaded window keeps the state it stands on, to take it back
        // should its user give the find up (the save question's Annulla).
        const Presets earlier = entry->instances[Slot(which)] ? StateOf(*entry, which, presets) : Presets{};
        std::function<void()> putBack;
        if (!earlier.isEmpty())
            putBack = [set = entry->windowClass.SetPreset, which, earlier] {
                for (const Preset& preset : earlier) set(which, preset);
            };
        // The state first: the window reads it while it loads.
        WriteState(*entry, which, presets);
        QWidget* window = InstanceOf(*entry, which);
        WriteCriteria(*window, presets, std::move(putBack));
        Show(*window);
        return true;
    }
    case OpenKind::Modal:
    case OpenKind::ModalThenOpenUltimoCondominio:
        OpenModal(*entry, presets, kind == OpenKind::ModalThenOpenUltimoCondominio);
        return true;
    case OpenKind::NewEachTime: {
        WriteState(*entry, which, presets);
        QWidget* window = entry->windowClass.Create(which);
        // The class refused a further instance. The result is still true, because false means that
        // the name is not registered.
        if (!window) return true;
        WriteCriteria(*window, presets);
        Show(*window);
        return true;
    }
    }
    return false;
}

WindowRegistry& Windows() { return ProgramWindows::Get(); }

WindowRegistry* SetWindows(WindowRegistry* registry) { return ProgramWindows::Set(registry); }

}  // namespace data
