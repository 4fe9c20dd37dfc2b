#pragma once
#include "data/Steps.h"
#include "reports/engine/Calcolo.h"

#include <QString>

// What an apportionment leaves in the database: the reading's earlier results
// deleted, its supplier's tariff frozen, every unit's amount, the type written
// and logged. Ids are bound; nothing here traps but the two procedures that
// the error convention gives a trap of their own, which report whether they
// completed so that the reading can be rolled back.
namespace reports::engine {

// Deletes the reading's log, frozen bands and fees and amounts, in that order,
// one statement a step under the trap of the reading.
bool Ripartizione_EliminaRisultati(const data::Trap& trap, const QString& IdLettura);
// Copies the supplier's bands, then its fees, in Progressivo order, with their
// audit fields, one statement a step under the trap of the reading.
bool Ripartizione_CopiaFasceCanoni(const data::Trap& trap, const QString& IdLettura, const QString& IdFornitore);
// One Hyd_Ripartizione row per unit of every staircase that is not excluded,
// selected or not, found by reading and unit or added.
bool Ripartizione_SalvaImporti(const Calcolo& calcolo);
// The type on the reading (no other field touched), then its caption in the log.
bool Ripartizione_ScriviTipoRipartizione(const QString& IdLettura, TipoRipartizione tipo);

inline const QString kStampaBollette = QStringLiteral("Stampa bollette (ricevuta singola della ripartizione)");

}  // namespace reports::engine
