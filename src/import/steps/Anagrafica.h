#pragma once
#include <QString>

namespace dao {
class Recordset;
}

namespace imports {
class Aggiunte;
}

// The persons of an imported condominium and their ties to its units, shared
// by both archives. A person is told apart by the name alone within the
// condominium, letter case aside; a person found is not changed, and neither
// is a tie found.
namespace imports {

// The texts of a person's card, each head and continuation joined, trimmed;
// an archive without some of them leaves them blank.
struct Scheda {
    QString Nominativo{};
    QString Titolo{};
    QString Telefono{};
    QString Indirizzo{};
    QString Presso{};
    QString CapComuneProvincia{};
    QString Nota{};
};

// Titolo, Numero telefonico, Indirizzo, Indirizzo presso, the split postcode,
// town and province and Nota of a new person or supplier from the card.
void ScriviScheda(dao::Recordset& rs, const Scheda& scheda);

// Finds or creates the card's person in the condominium and ties it to the
// unit: Tipo "P" (any case) as owner, anything else as tenant, with Residente,
// a share of 100 and the next tie code of the unit. A card whose name is blank
// is nobody: nothing is written. False when left by "Termina". With the
// import's Aggiunte, a lookup under a row the import added asks nothing of
// the database.
bool Importa_PalazzinaScala_ScriviUIAnagrafica(const QString& Tipo, bool Residente, const QString& IdCondominio,
                                               const QString& IdUnitaImmobiliare, const Scheda& scheda,
                                               Aggiunte* aggiunte = nullptr);

}  // namespace imports
