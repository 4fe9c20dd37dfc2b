/*
 * Tells the window registry how to build the two cadastral windows and where their opening presets
 * go. A preset lands in the CadastreState filter that the window's DataRecordSource reads, so it
 * can be set with no window made.
 */
#include "registry/cadastre/Install.h"

#include "data/ui/WindowRegistry.h"
#include "registry/cadastre/CadastreState.h"
#include "registry/cadastre/frmAnaCategoriaCatastale.h"
#include "registry/cadastre/frmAnaGruppoCatastale.h"

#include <QHash>

namespace registry::cadastre {

namespace {

// Writes a preset into the filter of its name (letter case ignored).
std::function<bool(data::Instance, const data::Preset&)> Into(QHash<QString, QString*> filters) {
    // The map is copied into the returned function, but its pointers must stay valid as long as
    // the registration; they point into static states. Its keys must be lower case, since the
    // preset's name is lowered before the lookup. An unknown name changes nothing and gives false.
    return [filters](data::Instance, const data::Preset& preset) {
        QString* filter = filters.value(preset.Name.toLower());
        if (filter) *filter = preset.Value.toString();
        return filter != nullptr;
    };
}

}  // namespace

void Install() {
    data::WindowRegistry& program = data::Windows();
    program.Register(QStringLiteral("frmAnaGruppoCatastale"),
                     {[](data::Instance) -> QWidget* { return new windows::frmAnaGruppoCatastale; },
                      Into({{QStringLiteral("idgruppocatastale"), &frmAnaGruppoCatastale().IdGruppoCatastale}})});
    program.Register(QStringLiteral("frmAnaCategoriaCatastale"),
                     {[](data::Instance) -> QWidget* { return new windows::frmAnaCategoriaCatastale; },
                      Into({{QStringLiteral("idgruppocatastale"), &frmAnaCategoriaCatastale().IdGruppoCatastale},
                            {QStringLiteral("idcategoriacatastale"), &frmAnaCategoriaCatastale().IdCategoriaCatastale}})});
}

}  // namespace registry::cadastre
