/*
 * Assembles the DORVA5 import as a table of functions for the run to call: the shared existence
 * check, this archive's own writers, and the water steps that PassiAcqua adds.
 */
#include "import/steps/Acqua.h"
#include "import/steps/Dorva5.h"

namespace imports::dorva5 {

PassiImportazione Passi() {
    PassiImportazione passi;
    passi.ChkExist_Condominio = imports::ChkExist_Condominio;
    passi.Passi[Passo::Importa_Condominio] = Importa_Condominio;
    passi.Passi[Passo::Importa_Fornitore] = Importa_Fornitore;
    passi.Passi[Passo::Importa_TabellaMillesimale] = Importa_TabellaMillesimale;
    passi.Passi[Passo::Importa_PalazzinaScala] = Importa_PalazzinaScala;
    PassiAcqua(passi);
    return passi;
}

}  // namespace imports::dorva5
