#pragma once
#include "import/run/Importazione.h"
#include "import/run/Passi.h"
#include "import/steps/Aggiunte.h"

#include <QString>

// The steps of the HYDROVA5 import that write one condominium of the archive:
// the condominium, two placeholder readings of its general meter, then the
// buildings and staircases named by its unit files ARC1<b><s>, each unit with
// its owner, tenant, minimum commitments, water meter, register values at the
// two readings and amount to pay. Each answers whether it completed: false
// when left by "Termina" or when a procedure it called failed, so that the
// run undoes the condominium.
namespace imports::hydrova5 {

// The condominium row from the archive's list record, origin key SysH5Key.
bool Importa_Condominio(Importazione& imp);

// "Lettura precedente", dated the day before today (the installed clock's),
// then "Lettura", dated today, both of the general meter and without time;
// sets IdLetturaPrecedente and IdLettura when both were written.
bool Importa_Lettura(Importazione& imp);

// The unit files of the condominium, in the order of their listing.
bool Importa_PalazzinaScala(Importazione& imp);
// The same over the unit files as FileArchivio holds them, in that order:
// the building of each file's fifth character and the staircase of its sixth,
// found by code (letter case aside) or added, then the file's units.
bool Importa_PalazzinaScala_FileArchivio(Importazione& imp);

// The unit's commitment for the first two bands of the supplier that ask for
// one (by Progressivo, then by key): Impegno1 for the first, Impegno2 for the
// second, each written over the row of that band, meter and unit when there is
// one. Fasce, when given, gets the number of such bands written to (0 to 2):
// a commitment beyond it had no band to go to.
bool Importa_PalazzinaScala_ScriviUIImpegno(const QString& IdUnitaImmobiliare, const QString& IdFornitore,
                                            const QString& IdMisuratoreGenerale, qint16 Impegno1, qint16 Impegno2,
                                            int* Fasce = nullptr, Aggiunte* aggiunte = nullptr);

// The unit meter's register values at the two placeholder readings, each
// written over the row of that meter and reading when there is one.
bool Importa_PalazzinaScala_ScriviUIConsumo(const QString& IdMisuratore, const QString& IdLetturaPrecedente,
                                            const QString& IdLettura, qint16 LetturaPrecedente, qint16 LetturaAttuale,
                                            Aggiunte* aggiunte = nullptr);

// The unit's amount to pay at the current placeholder reading: the amount in
// lire in euro, written over the row of that unit and reading when there is
// one. An amount no amount field holds (see ImportoRegistrabile) fails as the
// field refuses it (3349); Ignora leaves the row without it.
bool Importa_PalazzinaScala_ScriviUIRipartizione(const QString& IdUnitaImmobiliare, const QString& IdLettura,
                                                 float Importo, Aggiunte* aggiunte = nullptr);

// Whether the amount in lire, in euro, is one an amount field holds: not so
// for a value that is no number (NaN), infinite or too large.
bool ImportoRegistrabile(float lire);

// The three writers above, given the import's Aggiunte, add a row under a
// unit or meter the import added without looking for it first.
// The existence check and the HYDROVA5 steps, the water set-up's writers included.
PassiImportazione Passi();

}  // namespace imports::hydrova5
