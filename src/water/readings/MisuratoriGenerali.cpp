#include "water/readings/MisuratoriGenerali.h"

namespace water::readings {

// One join after the other: a join nested in brackets is read as a subquery
// whose shared fields get other names.
QString MisuratoriGenerali_Sql(const QString& condominio) {
    return QStringLiteral("SELECT [Hyd_Misuratore generale].[Id Misuratore generale], [Fornitore] & ' ' & "
                          "IIf(IsNull([Numero utente]),'','UTENZA: ' & [Numero utente] & ' - ') & "
                          "IIf(IsNull([Ambiente]),'',', UBICATO IN ' & [Ambiente]) & "
                          "IIf(IsNull([Matricola]),'',', MATRICOLA: ' & [Matricola]) AS Descrizione"
                          " FROM (([Hyd_Misuratore generale] LEFT JOIN Hyd_Ambiente"
                          " ON Hyd_Ambiente.[Id Ambiente] = [Hyd_Misuratore generale].[Id Ambiente])"
                          " INNER JOIN Hyd_Fornitore ON Hyd_Fornitore.[Id Fornitore] = [Hyd_Misuratore generale].[Id Fornitore])"
                          " INNER JOIN Ana_Fornitore ON Ana_Fornitore.[Id Fornitore] = Hyd_Fornitore.[Id Fornitore]"
                          " WHERE [Hyd_Misuratore generale].[Id Condominio] ") +
           condominio + QStringLiteral(" ORDER BY Ana_Fornitore.Fornitore, [Numero utente], [Ambiente], [Matricola];");
}

}  // namespace water::readings
