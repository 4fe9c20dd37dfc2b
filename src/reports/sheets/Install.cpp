/*
 * Registers two report windows by name, pairing each form class with its state class and mapping
 * mode names to flags of that state. The flags are member pointers the compiler checks, but the
 * names are plain strings, so renaming a member does not change the name it is registered under.
 */
#include "reports/sheets/Install.h"

#include "reports/ModeFlags.h"
#include "reports/sheets/frmHydRptLetturista.h"
#include "reports/sheets/frmHydRptRiepilogo.h"

namespace reports::sheets {

void Install() {
    RegisterReport<frmHydRptLetturista, frmHydRptLetturistaState>(
        QStringLiteral("frmHydRptLetturista"),
        {{QStringLiteral("StampaTabulato"), &frmHydRptLetturistaState::StampaTabulato},
         {QStringLiteral("StampaRicevute"), &frmHydRptLetturistaState::StampaRicevute}});
    RegisterReport<frmHydRptRiepilogo, frmHydRptRiepilogoState>(
        QStringLiteral("frmHydRptRiepilogo"),
        {{QStringLiteral("RaggruppaPerAnno"), &frmHydRptRiepilogoState::RaggruppaPerAnno},
         {QStringLiteral("RaggruppaASelezione"), &frmHydRptRiepilogoState::RaggruppaASelezione}});
}

}  // namespace reports::sheets
