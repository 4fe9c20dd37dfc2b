#include "tools/Install.h"

#include "data/ui/ScambiaProgressivo.h"
#include "data/ui/WindowRegistry.h"
#include "tools/ToolWindows.h"
#include "tools/Tvw.h"
#include "tools/frmTreeView.h"
#include "tools/frmScambiaProgressivo.h"

#include <QApplication>

namespace tools {

namespace {

// Writes a preset into the reorder window's variable of its name (letter case ignored).
bool ScambiaProgressivoPreset(data::Instance, const data::Preset& preset) {
    data::ScambiaProgressivoState& vars = data::frmScambiaProgressivo();
    const QString name = preset.Name.toLower();
    const QString value = preset.Value.toString();
    if (name == QLatin1String("datarecordsource")) vars.DataRecordSource = value;
    else if (name == QLatin1String("datatablename")) vars.DataTableName = value;
    else if (name == QLatin1String("progfieldname")) vars.ProgFieldName = value;
    else if (name == QLatin1String("rootfieldname")) vars.RootFieldName = value;
    else if (name == QLatin1String("msgincompatibilita") || name == QStringLiteral("msgincompatibilità"))
        vars.MsgIncompatibilita = value;
    else return false;
    return true;
}

bool TreeViewPreset(data::Instance, const data::Preset& preset) {
    if (preset.Name.compare(QStringLiteral("Tvw_IdTreeView"), Qt::CaseInsensitive) != 0) return false;
    Tvw().Tvw_IdTreeView = preset.Value.toString();
    return true;
}

}  // namespace

void RegisterWindows(data::WindowRegistry& registry) {
    registry.Register(data::kScambiaProgressivo,
                      {[](data::Instance) -> QWidget* { return new frmScambiaProgressivo(QApplication::activeWindow()); },
                       ScambiaProgressivoPreset});
    registry.Register(QStringLiteral("frmTreeView"), {[](data::Instance) -> QWidget* { return FormShow(); }, TreeViewPreset});
}

void Install() {
    // Kept for the whole run and never released, so that no window of it
    // outlives the application object at exit.
    data::SetTools(new ToolWindows);
    RegisterWindows(data::Windows());
}

}  // namespace tools
