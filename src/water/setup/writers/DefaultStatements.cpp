/*
 * Fills in rows a supplier or a general meter does not have yet, each time with a single INSERT
 * ... SELECT that leaves out those already matched in the target table. Keys are bound to the ?
 * marks by position, so a key used twice is listed twice. With dbFailOnError a failing statement
 * raises an error and is rolled back, instead of silently skipping rows.
 */
#include "water/setup/writers/DefaultStatements.h"

#include "data/DefaultDatabase.h"
#include "data/KeyParameter.h"
#include "platform/dao/Constants.h"
#include "platform/dao/Database.h"

namespace water::setup {

using data::KeyParameter;

// A default fee counts as present when the supplier has one of the same Canone, whatever its cost,
// so edited costs are not overwritten.
int CopiaCanoniPredefiniti(const QString& IdFornitore) {
    const dao::Variant supplier = KeyParameter(IdFornitore);
    return data::MainDatabase().Execute(
        QStringLiteral("INSERT INTO Hyd_Canone ( Progressivo, [Id Fornitore], Canone, [Costo canone], Nota )"
                       " SELECT d.Progressivo, ? AS IdFornitore, d.Canone, d.[Costo canone], d.Nota"
                       " FROM [Hyd_Canone (default)] AS d"
                       " WHERE NOT EXISTS (SELECT * FROM Hyd_Canone AS c WHERE c.[Id Fornitore] = ? AND c.Canone = d.Canone)"
                       " ORDER BY d.Progressivo;"),
        {supplier, supplier}, dao::dbFailOnError);
}

// Bands are matched by Fascia alone: a supplier that has the first of three default bands gets the
// other two.
int CopiaFascePredefinite(const QString& IdFornitore) {
    const dao::Variant supplier = KeyParameter(IdFornitore);
    return data::MainDatabase().Execute(
        QStringLiteral("INSERT INTO Hyd_Fascia ( [Id Fornitore], Progressivo, Fascia, [Costo fascia],"
                       " [Richiesta di impegno], [Impegno minimo], Coefficiente, Nota )"
                       " SELECT ? AS IdFornitore, d.Progressivo, d.Fascia, d.[Costo fascia], d.[Richiesta di impegno],"
                       " d.[Impegno minimo], d.Coefficiente, d.Nota"
                       " FROM [Hyd_Fascia (default)] AS d"
                       " WHERE NOT EXISTS (SELECT * FROM Hyd_Fascia AS f WHERE f.[Id Fornitore] = ? AND f.Fascia = d.Fascia)"
                       " ORDER BY d.Progressivo;"),
        {supplier, supplier}, dao::dbFailOnError);
}

// With staircases 1, 2 and 3 and a link to 2, it adds 1 and 3. The meter is bound first and third,
// the condominium second; swapping them would still run but link the wrong rows.
int CollegaScaleMancanti(const QString& IdMisuratoreGenerale, const QString& IdCondominio) {
    const dao::Variant meter = KeyParameter(IdMisuratoreGenerale);
    const dao::Variant condominio = KeyParameter(IdCondominio);
    return data::MainDatabase().Execute(
        QStringLiteral("INSERT INTO [Hyd_Misuratore generale/Scala] ( [Id Scala], [Id Misuratore generale] )"
                       " SELECT Ana_Scala.[Id Scala], ? AS IdMisuratoreGenerale"
                       " FROM Ana_Palazzina INNER JOIN Ana_Scala ON Ana_Palazzina.[Id Palazzina] = Ana_Scala.[Id Palazzina]"
                       " WHERE Ana_Palazzina.[Id Condominio] = ?"
                       " AND NOT EXISTS (SELECT * FROM [Hyd_Misuratore generale/Scala] AS l"
                       " WHERE l.[Id Misuratore generale] = ? AND l.[Id Scala] = Ana_Scala.[Id Scala]);"),
        {meter, condominio, meter}, dao::dbFailOnError);
}

}  // namespace water::setup
