#include "reports/Install.h"

#include "reports/ModeFlags.h"
#include "reports/frmHydRptRipartizione.h"

namespace reports {

void Install() {
    data::Windows().Register(
        QStringLiteral("frmHydRptRipartizione"),
        {[](data::Instance which) -> QWidget* { return new frmHydRptRipartizione(frmHydRptRipartizioneOf(which)); },
         [](data::Instance which, const data::Preset& preset) {
             frmHydRptRipartizioneState& state = frmHydRptRipartizioneOf(which);
             return SetModeFlag(preset, {{QStringLiteral("StampaTabulato"), &state.StampaTabulato},
                                         {QStringLiteral("StampaRicevute"), &state.StampaRicevute}});
         }});
}

}  // namespace reports
