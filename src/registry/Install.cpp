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

namespace registry {

namespace {

using Variables = QHash<QString, QString*>;

// Writes a preset into the state variable of its name (letter case ignored).
std::function<bool(data::Instance, const data::Preset&)> Into(Variables variables) {
    return [variables](data::Instance, const data::Preset& preset) {
        QString* variable = variables.value(preset.Name.toLower());
        if (variable) *variable = preset.Value.toString();
        return variable != nullptr;
    };
}

template <typename Window>
std::function<QWidget*(data::Instance)> Make() {
    return [](data::Instance) -> QWidget* { return new Window; };
}

}  // namespace

void Install() {
    data::WindowRegistry& program = data::Windows();
    program.Register(QStringLiteral("frmAnaAmministratore"),
                     {Make<windows::frmAnaAmministratore>(),
                      Into({{QStringLiteral("idamministratore"), &frmAnaAmministratore().IdAmministratore}})});
    program.Register(QStringLiteral("frmAnaCondominio"), {Make<windows::frmAnaCondominio>(), {}});
    program.Register(QStringLiteral("frmAnaPalazzina"),
                     {Make<windows::frmAnaPalazzina>(),
                      Into({{QStringLiteral("idpalazzina"), &frmAnaPalazzina().IdPalazzina}})});
    program.Register(QStringLiteral("frmAnaScala"),
                     {Make<windows::frmAnaScala>(), Into({{QStringLiteral("idpalazzina"), &frmAnaScala().IdPalazzina},
                                                          {QStringLiteral("idscala"), &frmAnaScala().IdScala}})});
    program.Register(QStringLiteral("frmAnaAnagrafica"),
                     {Make<windows::frmAnaAnagrafica>(),
                      Into({{QStringLiteral("idanagrafica"), &frmAnaAnagrafica().IdAnagrafica}})});
    program.Register(QStringLiteral("frmAnaUnitaImmobiliare"),
                     {Make<windows::frmAnaUnitaImmobiliare>(),
                      Into({{QStringLiteral("idpalazzina"), &frmAnaUnitaImmobiliare().IdPalazzina},
                            {QStringLiteral("idscala"), &frmAnaUnitaImmobiliare().IdScala}})});
    program.Register(QStringLiteral("frmAnaUnitaImmobiliareFull"),
                     {Make<windows::frmAnaUnitaImmobiliareFull>(),
                      Into({{QStringLiteral("idscala"), &frmAnaUnitaImmobiliareFull().IdScala},
                            {QStringLiteral("idunitaimmobiliare"), &frmAnaUnitaImmobiliareFull().IdUnitaImmobiliare}})});
}

}  // namespace registry
