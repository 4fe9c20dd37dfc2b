/*
 * Gathers the HYDROVA5 procedures into the table a run works from, and hands the shared
 * condominium writer the list record matching the import's Codice.
 */
#include "import/readers/Hydrova5.h"
#include "import/steps/Acqua.h"
#include "import/steps/Condominio.h"
#include "import/steps/Hydrova5.h"

namespace imports::hydrova5 {

// The archive has no postal account.
bool Importa_Condominio(Importazione& imp) {
    return imports::Importa_Condominio(imp, QStringLiteral("SysH5Key"),
                                       DatiDi(imp.Dati<ArchivioHydrova5>().Condomini, imp.Codice));
}

PassiImportazione Passi() {
    PassiImportazione passi;
    passi.ChkExist_Condominio = imports::ChkExist_Condominio;
    passi.Passi[Passo::Importa_Condominio] = Importa_Condominio;
    passi.Passi[Passo::Importa_Lettura] = Importa_Lettura;
    passi.Passi[Passo::Importa_PalazzinaScala] = Importa_PalazzinaScala;
    // Fills in the water set-up's writers on the same table, beside the three steps set above.
    PassiAcqua(passi);
    return passi;
}

}  // namespace imports::hydrova5
