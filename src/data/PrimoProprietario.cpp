#include "data/PrimoProprietario.h"

#include "data/Conversions.h"
#include "data/DefaultDatabase.h"
#include "data/Steps.h"
#include "data/ValueQueries.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace data {

// Dates are stored without a time of day, so comparing them with today's date
// keeps an owner listed through the last day of the ownership.
const QString kProprietarioAttuale = QStringLiteral(
    "((Ana_Proprietario.Proprietario) = True)"
    " AND ((Ana_Proprietario.[Data di inizio]) <= Date()"
    "  OR (Ana_Proprietario.[Data di inizio]) Is Null)"
    " AND ((Ana_Proprietario.[Data di fine]) >= Date()"
    "  OR (Ana_Proprietario.[Data di fine]) Is Null)");

QString NomeProprietario(dao::Recordset& rs) {
    const QString nominativo = CnvNullInStr(rs.Value(QStringLiteral("Nominativo")));
    if (!nominativo.isEmpty()) return nominativo;
    return CnvNullInStr(rs.Value(QStringLiteral("Cognome"))) + QStringLiteral(" ") +
           CnvNullInStr(rs.Value(QStringLiteral("Nome")));
}

namespace {

QString OwnersQuery(const QString& IdUnitaImmobiliare) {
    return QStringLiteral(
               "SELECT Ana_Proprietario.[Id Unità immobiliare], Ana_Anagrafica.Nominativo, Ana_Anagrafica.Cognome, "
               "Ana_Anagrafica.Nome, Ana_Proprietario.Proprietario, Ana_Proprietario.[Percentuale di possesso], "
               "Ana_Proprietario.[Data di inizio], Ana_Proprietario.[Data di fine]"
               " FROM Ana_Anagrafica INNER JOIN Ana_Proprietario ON Ana_Anagrafica.[Id Anagrafica] = "
               "Ana_Proprietario.[Id Anagrafica]"
               " WHERE (((Ana_Proprietario.[Id Unità immobiliare]) = ") +
           IdUnitaImmobiliare + QStringLiteral(") AND ") + kProprietarioAttuale +
           QStringLiteral(") ORDER BY Ana_Proprietario.[Percentuale di possesso] DESC;");
}

}  // namespace

QString GetPrimoProprietario(const QString& IdUnitaImmobiliare, bool Tutti) {
    if (IdUnitaImmobiliare.isEmpty()) return {};
    QString result;
    std::unique_ptr<dao::Recordset> rs;
    const Trap trap{QStringLiteral("GetPrimoProprietario")};
    if (RunSteps(trap, {[&] { rs = MainDatabase().OpenRecordset(OwnersQuery(IdUnitaImmobiliare)); }}) ==
        StepsEnd::Completed) {
        bool more = true;
        while (more && RunSteps(trap, {[&] { more = !rs->Eof(); },
                                       [&] {
                                           if (!more) return;
                                           if (!result.isEmpty()) result += QStringLiteral("\r\n");
                                           result += NomeProprietario(*rs);
                                           more = Tutti;
                                       },
                                       [&] {
                                           if (more) rs->MoveNext();
                                       }}) == StepsEnd::Completed) {
        }
    }
    CloseRecordset(rs);
    return result;
}

}  // namespace data
