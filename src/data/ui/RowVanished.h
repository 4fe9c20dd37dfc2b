#pragma once
#include <QString>

namespace data {

// What every list says when the row the user works on was deleted meanwhile
// elsewhere, before it reads its rows again.
inline const QString kRigaNonPiuPresente =
    QStringLiteral("La riga selezionata non esiste più: l'elenco viene ricaricato.");

}  // namespace data
