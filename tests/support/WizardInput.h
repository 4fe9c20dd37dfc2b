#pragma once
#include "water/readings/WizardCreate.h"

// The new-condominium wizard's input as generated for the staircase rows:
// administrator Rossi, condominium C01 in Via Roma 1, every unit numbered from
// 1 and owned by "Proprietario" and its key and number.
inline water::NewCondominio WizardInput(const std::vector<water::ScalaRow>& scale, const QString& idAmministratore = {}) {
    water::NewCondominio what;
    what.IdAmministratore = idAmministratore;
    what.Cognome = QStringLiteral("Rossi");
    what.Amministratore = QStringLiteral("Rossi");
    what.CodiceCondominio = QStringLiteral("C01");
    what.Condominio = QStringLiteral("Condominio Roma");
    what.Indirizzo = QStringLiteral("Via Roma 1");
    what.Comune = QStringLiteral("Roma");
    what.Provincia = QStringLiteral("RM");
    what.CAP = QStringLiteral("00100");
    what.Stato = QStringLiteral("ITALIA");
    what.Scale = scale;
    for (const water::ScalaRow& scala : scale)
        for (int interno = 1; interno <= scala.UnitaImmobiliari; ++interno) {
            const QString key = scala.Palazzina + scala.Scala;
            what.UnitaImmobiliari.push_back({key, interno, QStringLiteral("Proprietario %1%2").arg(key).arg(interno), {}});
        }
    return what;
}
