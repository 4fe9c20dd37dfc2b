#pragma once
#include "import/archive/Folders.h"
#include "import/run/Importazione.h"
#include "import/run/Passi.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The condominium row of an import, shared by both archives: the earlier
// import looked for and deleted, and the row written from the archive's list.
// An earlier import is the row of the current administrator whose code equals
// Importazione::Codice, letter case aside; the origin keys play no part in it.
namespace imports {

// The texts of the archive's condominium record, trimmed.
struct DatiCondominio {
    QString Denominazione;
    QString Indirizzo;
    QString CapComuneProvincia;
    QString CodiceFiscale;
};

// The record of the condominium whose trimmed code is the code, by the rule
// its files are found by: an exact match first, letter case aside only when
// there is none, so that folders "CASE1" and "case1" keep their own data.
template <class Condominio>
std::optional<DatiCondominio> DatiDi(const QList<Condominio>& condomini, const QString& codice) {
    const auto c = archive::FindByName(condomini, codice, [](const Condominio& e) { return e.Codice.trimmed(); });
    if (c == condomini.end()) return std::nullopt;
    return DatiCondominio{c->Denominazione.trimmed(), c->Indirizzo.trimmed(), c->CapComuneProvincia.trimmed(),
                          c->CodiceFiscale.trimmed()};
}

// The postal account: its number as read and its heading.
struct ContoPostale {
    QString Numero;
    QString Intestazione;
};
// Reads the condominium's postal account; false when left by "Termina".
using LetturaContoPostale = std::function<bool(Importazione&, ContoPostale&)>;

// Whether the earlier import exists; with Elimina it is deleted, with all that
// hangs on it, when it does. Fallita when the search or the deletion was left
// by "Termina": nothing is then known of the condominium.
Esistenza ChkExist_Condominio(Importazione& imp, bool Elimina);

// Writes the condominium row (a row of the condominium found is edited) and
// sets Importazione::IdCondominio, only when it completed. The code goes to
// Codice condominio and to the archive's origin-key field; the record, when
// there is one, gives name, address, the tax code when valid and the split
// postcode, town and province; the postal account, for an archive that has
// one, its number and heading (blank as Null).
bool Importa_Condominio(Importazione& imp, const QString& CampoOrigine, const std::optional<DatiCondominio>& dati,
                        const LetturaContoPostale& contoPostale = {});

}  // namespace imports
