#pragma once
#include <QString>

namespace data {

// The names of the owners of a unit valid today, largest share first: the
// first only, or all joined by CR LF. Tenants never count. A name is
// "Nominativo", or when that is empty "Cognome" + " " + "Nome". An owner counts
// from the start date to the end date, both days included; a missing date sets
// no limit. An empty unit id gives "" without a query. Errors go to the error
// handler as "GetPrimoProprietario"; on Termina the names gathered so far.
QString GetPrimoProprietario(const QString& IdUnitaImmobiliare, bool Tutti);

}  // namespace data
