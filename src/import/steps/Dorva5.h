#pragma once
#include "import/run/Importazione.h"
#include "import/run/Passi.h"
#include "import/steps/Aggiunte.h"
#include "import/steps/Condominio.h"

#include <QString>

#include <array>

// The steps of the DORVA5 import that write one condominium of the archive:
// the condominium with its postal account, its suppliers, its millesimal
// tables, then its buildings, staircases and units, each unit with its values,
// owner, tenant and water meter. Each answers whether it completed: false when
// left by "Termina" or when a procedure it called failed, so that the run
// undoes the condominium.
namespace imports::dorva5 {

// INTESCCP: the account number (item 1, as read) and the heading, lines 6 to
// 8 without double quotes, trimmed, the filled ones of 6 and 7 each followed
// by CR LF. No file: both empty.
bool Importa_CondominioCCP(Importazione& imp, ContoPostale& conto);

// The condominium row from the archive's list record and INTESCCP, origin key SysD5Key.
bool Importa_Condominio(Importazione& imp);

// FORNITOR: every supplier found in the registry (by tax code and VAT number,
// or by name when both are blank), or added, and tied to the condominium.
bool Importa_Fornitore(Importazione& imp);

// INTESTA: a table "A" to "T" for every name item that is not blank.
bool Importa_TabellaMillesimale(Importazione& imp);

// The unit's value for every table of the condominium that it lacks; with
// the import's Aggiunte, those of a unit it added are known without a lookup.
bool Importa_PalazzinaScala_ScriviUIMillesimi(const QString& IdCondominio, const QString& IdUnitaImmobiliare,
                                              const std::array<qint32, 20>& Millesimi, Aggiunte* aggiunte = nullptr);

// FRAME and the SCALA- files: buildings, staircases and units; stops adding
// once the run is interrupted.
bool Importa_PalazzinaScala(Importazione& imp);

// The existence check and the DORVA5 steps, the water set-up's writers included.
PassiImportazione Passi();

}  // namespace imports::dorva5
