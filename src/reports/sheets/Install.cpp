#include "reports/sheets/Install.h"

#include "reports/ModeFlags.h"
#include "reports/sheets/frmHydRptLetturista.h"
#include "reports/sheets/frmHydRptRiepilogo.h"

namespace reports::sheets {

namespace {

void RegisterLetturista() {
    data::Windows().Register(
        QStringLiteral("frmHydRptLetturista"),
        {[](data::Instance which) -> QWidget* { return new frmHydRptLetturista(frmHydRptLetturistaOf(which)); },
         [](data::Instance which, const data::Preset& preset) {
             frmHydRptLetturistaState& state = frmHydRptLetturistaOf(which);
             return SetModeFlag(preset, {{QStringLiteral("StampaTabulato"), &state.StampaTabulato},
                                         {QStringLiteral("StampaRicevute"), &state.StampaRicevute}});
         }});
}

}  // namespace

void Install() {
    RegisterLetturista();
    RegisterRiepilogo();
}

}  // namespace reports::sheets
