#include "reports/Install.h"

#include "data/ui/WindowRegistry.h"
#include "reports/frmHydRptRipartizione.h"

namespace reports {

void Install() {
    data::Windows().Register(
        QStringLiteral("frmHydRptRipartizione"),
        {[](data::Instance which) -> QWidget* { return new frmHydRptRipartizione(frmHydRptRipartizioneOf(which)); },
         [](data::Instance which, const data::Preset& preset) {
             frmHydRptRipartizioneState& state = frmHydRptRipartizioneOf(which);
             bool* flag = preset.Name.compare(QStringLiteral("StampaTabulato"), Qt::CaseInsensitive) == 0   ? &state.StampaTabulato
                          : preset.Name.compare(QStringLiteral("StampaRicevute"), Qt::CaseInsensitive) == 0 ? &state.StampaRicevute
                                                                                                           : nullptr;
             if (flag) *flag = preset.Value.toBool();
             return flag != nullptr;
         }});
}

}  // namespace reports
