/*
 * Finds today's owners of one unit or of a whole staircase and returns their names as text. Both
 * queries are put together from the same columns, join, validity condition and order, and both
 * readers take the name of a row from NomeProprietario. The record set is opened and read in
 * trapped steps, and closed after them however they ended, so names gathered before an error are
 * still returned.
 */
#include "data/PrimoProprietario.h"

#include "data/Conversions.h"
#include "data/Criteria.h"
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
    // With both parts empty this gives a single blank, not empty text, so such an owner still
    // takes a line of its own in the callers' lists.
    return CnvNullInStr(rs.Value(QStringLiteral("Cognome"))) + QStringLiteral(" ") +
           CnvNullInStr(rs.Value(QStringLiteral("Nome")));
}

namespace {

const QString kOwnersColumns = QStringLiteral(
    "SELECT Ana_Proprietario.[Id Unità immobiliare], Ana_Anagrafica.Nominativo, Ana_Anagrafica.Cognome, "
    "Ana_Anagrafica.Nome, Ana_Proprietario.Proprietario, Ana_Proprietario.[Percentuale di possesso], "
    "Ana_Proprietario.[Data di inizio], Ana_Proprietario.[Data di fine]");
const QString kOwnersJoin = QStringLiteral(
    "Ana_Anagrafica INNER JOIN Ana_Proprietario ON Ana_Anagrafica.[Id Anagrafica] = Ana_Proprietario.[Id Anagrafica]");
// Owners of equal share come in the order of their person, so that a unit's
// names read alike whether asked alone or with its staircase.
const QString kOwnersOrder =
    QStringLiteral("Ana_Proprietario.[Percentuale di possesso] DESC, Ana_Proprietario.[Id Anagrafica];");

QString OwnersQuery(const QString& IdUnitaImmobiliare) {
    return kOwnersColumns + QStringLiteral(" FROM ") + kOwnersJoin +
           QStringLiteral(" WHERE (((Ana_Proprietario.[Id Unità immobiliare]) = ") + IdUnitaImmobiliare +
           QStringLiteral(") AND ") + kProprietarioAttuale + QStringLiteral(") ORDER BY ") + kOwnersOrder;
}

// The owners' join goes in brackets because Access SQL wants a join of three tables nested.
// GetCriteriaFilter supplies the operator along with the value, so none is written before it.
// Sorting by unit first keeps the rows of a unit together, with the shared order deciding within
// it.
QString StaircaseOwnersQuery(const QString& IdScala) {
    return kOwnersColumns + QStringLiteral(" FROM (") + kOwnersJoin +
           QStringLiteral(") INNER JOIN [Ana_Unità immobiliare] ON Ana_Proprietario.[Id Unità immobiliare] = "
                          "[Ana_Unità immobiliare].[Id Unità immobiliare]"
                          " WHERE (([Ana_Unità immobiliare].[Id Scala] ") +
           GetCriteriaFilter(dao::Variant(IdScala), dao::dbLong) + QStringLiteral(") AND ") + kProprietarioAttuale +
           QStringLiteral(") ORDER BY Ana_Proprietario.[Id Unità immobiliare], ") + kOwnersOrder;
}

}  // namespace

QString GetPrimoProprietario(const QString& IdUnitaImmobiliare, bool Tutti) {
    if (IdUnitaImmobiliare.isEmpty()) return {};
    QString result;
    dao::RecordsetPtr rs;
    const Trap trap{QStringLiteral("GetPrimoProprietario")};
    if (RunSteps(trap, {[&] { rs = MainDatabase().OpenRecordset(OwnersQuery(IdUnitaImmobiliare)); }}) ==
        StepsEnd::Completed) {
        // The end test, the naming and the move are separate steps sharing this flag, so that
        // running a failed step again repeats that step alone: a MoveNext tried twice does not add
        // the same name twice.
        bool more = true;
        while (more && RunSteps(trap, {[&] { more = !rs->Eof(); },
                                       [&] {
                                           // The steps after the end test run even when no row is
                                           // left, so each checks the flag before it touches the
                                           // record set.
                                           if (!more) return;
                                           if (!result.isEmpty()) result += QStringLiteral("\r\n");
                                           result += NomeProprietario(*rs);
                                           // Without Tutti the flag drops after the first name:
                                           // the move is skipped and the loop ends at its next
                                           // test. As the rows come by falling share, that name is
                                           // the largest owner's.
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

QHash<QString, QString> ProprietariDellaScala(const QString& IdScala) {
    QHash<QString, QString> names;
    dao::RecordsetPtr rs;
    RunSteps(Trap{QStringLiteral("GetPrimoProprietario")},
             {[&] { rs = MainDatabase().OpenRecordset(StaircaseOwnersQuery(IdScala), dao::dbOpenSnapshot); },
              [&] {
                  for (; !rs->Eof(); rs->MoveNext()) {
                      // The first row of a unit creates an empty entry here, so the separator is
                      // added only from the second owner on: "A", then "A", CR LF, "B".
                      QString& unit = names[CnvNullInStr(rs->Value(QStringLiteral("Id Unità immobiliare")))];
                      if (!unit.isEmpty()) unit += QStringLiteral("\r\n");
                      unit += NomeProprietario(*rs);
                  }
              }});
    CloseRecordset(rs);
    return names;
}

}  // namespace data
