/*
 * Adapts the water set-up's writers to the step signature and registers them in the step map. The
 * keys travel through Importazione: the supplier's key is needed by the general meter, and the
 * meter's key by the staircase links, so the steps must run in that order.
 */
#include "import/steps/Acqua.h"

#include "import/run/Importazione.h"
#include "water/setup/writers/SetupWriters.h"

namespace imports {

namespace {

bool Fornitore(Importazione& imp) {
    // A copy, so imp.Fornitore stays as it was whatever the writer does with its argument.
    QString nome = imp.Fornitore;
    QString id;
    if (!water::setup::Importa_Fornitore(nome, imp.IdCondominio, id)) return false;
    imp.IdFornitore = id;
    return true;
}

bool MisuratoreGenerale(Importazione& imp) {
    QString id;
    if (!water::setup::Importa_MisuratoreGenerale(imp.IdCondominio, imp.IdFornitore, id)) return false;
    imp.IdMisuratoreGenerale = id;
    return true;
}

bool MisuratoreGenerale_Scale(Importazione& imp) {
    return water::setup::Importa_MisuratoreGenerale_Scale(imp.IdCondominio, imp.IdMisuratoreGenerale);
}

}  // namespace

void PassiAcqua(PassiImportazione& passi) {
    passi.Passi[Passo::Hyd_Importa_Fornitore] = Fornitore;
    passi.Passi[Passo::Importa_MisuratoreGenerale] = MisuratoreGenerale;
    passi.Passi[Passo::Importa_MisuratoreGenerale_Scale] = MisuratoreGenerale_Scale;
}

}  // namespace imports
