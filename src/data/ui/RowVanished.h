#pragma once
#include <QString>

namespace data {

// What every list says when the row the user works on was deleted meanwhile
// elsewhere, before it reads its rows again.
inline const QString kRigaNonPiuPresente =
    QStringLiteral("La riga selezionata non esiste più: l'elenco viene ricaricato.");

// What a data window says when the record it shows was deleted meanwhile
// elsewhere (another window's delete and what it takes with it), before it
// reads its records again.
inline const QString kRecordNonPiuPresente =
    QStringLiteral("Il record corrente non esiste più: i dati vengono ricaricati.");

}  // namespace data
