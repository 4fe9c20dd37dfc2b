#pragma once
#include "import/run/Archivio.h"

#include <QList>
#include <QString>

#include <functional>
#include <map>

// The steps each archive's import registers and the order in which the run
// calls them for every condominium:
//
//   DORVA5                                  HYDROVA5
//    1 Estensione; check                     1 check
//    2 report rows                           2 report rows
//    3 ChkExist_Condominio deleting, pause   3 ChkExist_Condominio deleting, pause
//    4 check                                 4 check
//    5 Importa_Condominio; bar               5 Importa_Condominio; bar
//    6 check                                 6 Estensione; check
//    7 Importa_Fornitore; bar                7 Hyd_Importa_Fornitore; bar
//    8 check                                 8 check
//    9 Importa_TabellaMillesimale; bar       9 Importa_MisuratoreGenerale; bar
//   10 check                                10 check
//   11 Importa_PalazzinaScala; bar          11 Importa_Lettura; bar
//   12 Hyd_Importa_Fornitore ("ACEA")       12 check
//   13 Importa_MisuratoreGenerale           13 Importa_PalazzinaScala; bar
//   14 Importa_MisuratoreGenerale_Scale     14 check
//                                           15 Importa_MisuratoreGenerale_Scale; bar
//
// Steps 3 to the last are one transaction: a step that fails undoes the whole
// condominium, deletion of the earlier copy included.
namespace imports {

class Importazione;

enum class Passo {
    Importa_Condominio,                // yields IdCondominio
    Importa_Fornitore,                 // DORVA5: the suppliers of the condominium's archive
    Importa_TabellaMillesimale,        // DORVA5
    Importa_Lettura,                   // HYDROVA5: yields IdLetturaPrecedente and IdLettura
    Importa_PalazzinaScala,
    Hyd_Importa_Fornitore,             // the water set-up's, for Importazione::Fornitore: yields IdFornitore
    Importa_MisuratoreGenerale,        // yields IdMisuratoreGenerale
    Importa_MisuratoreGenerale_Scale,
};

// Whether the current administrator holds a condominium of the code.
enum class Esistenza { Assente, Presente, Fallita };

struct PassiImportazione {
    // Elimina false: whether an earlier import of Importazione::Codice exists
    // for the current administrator. Elimina true: deletes it when it does
    // (the run waits afterwards, and fails the condominium when it is still there).
    std::function<Esistenza(Importazione&, bool Elimina)> ChkExist_Condominio;
    // Each step answers whether it completed: false when it was left by
    // "Termina" or a writer it called failed.
    std::map<Passo, std::function<bool(Importazione&)>> Passi;
};

// The steps an archive's run calls, each once, in their order.
QList<Passo> PassiRichiesti(Tipo tipo);
// True when the existence check and every step the archive's run calls are there.
bool Completi(Tipo tipo, const PassiImportazione& passi);
// The name a step is reported under.
QString NomePasso(Passo passo);

}  // namespace imports
