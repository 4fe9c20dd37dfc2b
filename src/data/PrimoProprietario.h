#pragma once
#include <QHash>
#include <QString>

namespace dao {
class Recordset;
}

namespace data {

// The names of the owners of a unit valid today, largest share first: the
// first only, or all joined by CR LF. Tenants never count. A name is
// "Nominativo", or when that is empty "Cognome" + " " + "Nome". An owner counts
// from the start date to the end date, both days included; a missing date sets
// no limit. An empty unit id gives "" without a query. Errors go to the error
// handler as "GetPrimoProprietario"; on Termina the names gathered so far.
QString GetPrimoProprietario(const QString& IdUnitaImmobiliare, bool Tutti);

// The same names, all of them, for every unit of staircase IdScala at once,
// keyed by unit id (a unit without owners is missing), in one query instead
// of one per unit. Errors go to the error handler as "GetPrimoProprietario".
QHash<QString, QString> ProprietariDellaScala(const QString& IdScala);

// The condition that keeps the rows of Ana_Proprietario of owners valid today,
// for the readers of many units' owners at once.
extern const QString kProprietarioAttuale;
// The name of the owner on the current row of a record set holding
// "Nominativo", "Cognome" and "Nome".
QString NomeProprietario(dao::Recordset& rs);

}  // namespace data
