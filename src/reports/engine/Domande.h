#pragma once
#include "reports/engine/Calcolo.h"

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

// What the apportionment asks before a slip of the data becomes a bill: each
// check looks at what is loaded or computed and gives the question for the
// window to ask, or none when there is nothing to say. Every question ends
// asking whether to go on; No leaves the reading as it was.
namespace reports::engine {

// The bands cannot charge every cubic metre: no band is open-ended (every
// band without a commitment multiplies the total commitment, so consumption
// beyond the last limit is charged nowhere), or no band has a commitment
// while others multiply it (every such limit is 0). "Le fasce del fornitore
// <fornitore> non addebitano tutto il consumo: <motivo>. Continuare la
// ripartizione?", the reasons joined by " e ". None for a reading without
// bands, which the computation refuses on its own.
std::optional<QString> Domanda_Fasce(const QString& fornitore, const std::vector<FasciaCongelata>& fasce);

// A unit with at least one meter in a staircase the general meter serves.
struct UnitaServita {
    QString IdScala;
    QString IdUnitaImmobiliare;
    QString Interno;
    QString Proprietario;
};

// The units none of whose meters the computation lists (each has values at
// other readings but none at this one) take no part in the apportionment:
// "Le seguenti unità non hanno letture e non parteciperanno alla
// ripartizione: ", one line each, then "Continuare la ripartizione?". Units
// come in the order of the staircases, then as given.
std::optional<QString> Domanda_UnitaNonLette(const Calcolo& calcolo, const std::vector<UnitaServita>& unita);

// The amounts just computed that differ, to the cent, from those stored for
// the same units (a unit never stored counts as different), asked before
// they replace them.
std::optional<QString> Domanda_ImportiCambiati(const Calcolo& calcolo, const QHash<QString, double>& memorizzati);

}  // namespace reports::engine
