/*
 * Registers the frmHydRptRipartizione window with its state type and ties two names to flags of
 * that state through member pointers.
 */
#include "reports/Install.h"

#include "reports/ModeFlags.h"
#include "reports/frmHydRptRipartizione.h"

namespace reports {

void Install() {
    RegisterReport<frmHydRptRipartizione, frmHydRptRipartizioneState>(
        QStringLiteral("frmHydRptRipartizione"),
        {{QStringLiteral("StampaTabulato"), &frmHydRptRipartizioneState::StampaTabulato},
         {QStringLiteral("StampaRicevute"), &frmHydRptRipartizioneState::StampaRicevute}});
}

}  // namespace reports
