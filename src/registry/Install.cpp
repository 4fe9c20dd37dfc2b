/*
 * Gives the program's window registry a factory for each registry window and, where a window has
 * state to preset, a pair of functions that write and read it by name. The name maps hold plain
 * pointers to strings in the state objects, so those objects must outlive the registered
 * functions. Keys are written in lower case because both functions lower the preset's name before
 * looking it up.
 */
#include "registry/Install.h"

#include "data/ui/WindowRegistry.h"
#include "registry/frmAnaAmministratore.h"
#include "registry/frmAnaAnagrafica.h"
#include "registry/frmAnaCondominio.h"
#include "registry/frmAnaPalazzina.h"
#include "registry/frmAnaScala.h"
#include "registry/frmAnaUnitaImmobiliare.h"
#include "registry/frmAnaUnitaImmobiliareFull.h"
#include "registry/state/CurrentIds.h"
#include "registry/state/RegistryPresets.h"

#include <QHash>

#include <optional>

namespace registry {

namespace {

using Variables = QHash<QString, QString*>;

// Writes a preset into the state variable of its name (letter case ignored).
std::function<bool(data::Instance, const data::Preset&)> Into(Variables variables) {
    // The map is copied into the function, which outlives this call. "IdScala" is looked up as
    // "idscala"; a name not in the map yields a null pointer, so nothing is written and the answer
    // is false.
    return [variables](data::Instance, const data::Preset& preset) {
        QString* variable = variables.value(preset.Name.toLower());
        if (variable) *variable = preset.Value.toString();
        return variable != nullptr;
    };
}

// Reads the state variable a preset names.
std::function<std::optional<QVariant>(data::Instance, const QString&)> From(Variables variables) {
    // No value means the name is unknown here; a known variable that is blank still comes back as
    // a QVariant holding "".
    return [variables](data::Instance, const QString& name) -> std::optional<QVariant> {
        const QString* variable = variables.value(name.toLower());
        if (!variable) return std::nullopt;
        return QVariant(*variable);
    };
}

template <typename Window>
std::function<QWidget*(data::Instance)> Make() {
    // Each call creates another window, without passing it a parent, so Window needs a constructor
    // callable without arguments.
    return [](data::Instance) -> QWidget* { return new Window; };
}

// A window whose presets are the state variables named.
template <typename Window>
data::WindowClass WithState(const Variables& variables) {
    return {Make<Window>(), Into(variables), From(variables)};
}

}  // namespace

void Install() {
    data::WindowRegistry& program = data::Windows();
    program.Register(QStringLiteral("frmAnaAmministratore"),
                     WithState<windows::frmAnaAmministratore>(
                         {{QStringLiteral("idamministratore"), &frmAnaAmministratore().IdAmministratore}}));
    // Registered without preset functions: no state variable is offered by name for this window.
    program.Register(QStringLiteral("frmAnaCondominio"), {Make<windows::frmAnaCondominio>(), {}});
    program.Register(QStringLiteral("frmAnaPalazzina"),
                     WithState<windows::frmAnaPalazzina>(
                         {{QStringLiteral("idpalazzina"), &frmAnaPalazzina().IdPalazzina}}));
    // The same preset name can lead to different state: "idpalazzina" is reached here through
    // frmAnaScala(), above through frmAnaPalazzina().
    program.Register(QStringLiteral("frmAnaScala"),
                     WithState<windows::frmAnaScala>({{QStringLiteral("idpalazzina"), &frmAnaScala().IdPalazzina},
                                                      {QStringLiteral("idscala"), &frmAnaScala().IdScala}}));
    program.Register(QStringLiteral("frmAnaAnagrafica"),
                     WithState<windows::frmAnaAnagrafica>(
                         {{QStringLiteral("idanagrafica"), &frmAnaAnagrafica().IdAnagrafica}}));
    program.Register(QStringLiteral("frmAnaUnitaImmobiliare"),
                     WithState<windows::frmAnaUnitaImmobiliare>(
                         {{QStringLiteral("idpalazzina"), &frmAnaUnitaImmobiliare().IdPalazzina},
                          {QStringLiteral("idscala"), &frmAnaUnitaImmobiliare().IdScala}}));
    program.Register(QStringLiteral("frmAnaUnitaImmobiliareFull"),
                     WithState<windows::frmAnaUnitaImmobiliareFull>(
                         {{QStringLiteral("idscala"), &frmAnaUnitaImmobiliareFull().IdScala},
                          {QStringLiteral("idunitaimmobiliare"), &frmAnaUnitaImmobiliareFull().IdUnitaImmobiliare}}));
}

}  // namespace registry
